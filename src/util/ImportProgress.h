// The clock of the "Scanning Files (n)" headings that the queues show while
// an import counts its entries: a heading is rewritten at most once per
// interval, and the first time only a second after the first entry counted.
#pragma once

#include <functional>

namespace ImportProgress {

// Microseconds of a monotonic clock.
double NowUs();

// Whether the heading is due now. lastUs is the page's time of the last
// rewrite (0 before the first), which this moves on when it answers true;
// now reads the clock.
bool Due(double &lastUs, double intervalUs, const std::function<double()> &now = NowUs);

} // namespace ImportProgress
