// The import headings' clock.
#include "util/ImportProgress.h"

#include <QElapsedTimer>

namespace ImportProgress {

double NowUs()
{
  // The timer starts on first use, so all times are measured from that call.
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return double(clock.nsecsElapsed()) / 1000.0;
}

bool Due(double &lastUs, double intervalUs, const std::function<double()> &now)
{
  // Arms the mark so that the first true answer comes one second later: with a 500000 µs interval,
  // the mark is set to now + 500000.
  if (lastUs == 0)
    lastUs = now() + 1000000 - intervalUs;
  if (now() - lastUs <= intervalUs)
    return false;
  lastUs = now();
  return true;
}

} // namespace ImportProgress
