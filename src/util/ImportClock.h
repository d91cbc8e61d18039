// The clock of a page's "Scanning Files (n)" heading, asked once for every
// entry an import counts, on the main thread or on the walk's worker: the
// heading is first due a second after the first entry counted, then at most
// once per interval. The mark it keeps holds from one import to the next;
// only a page's Clear All may take it back to 0.
//
//   auto clock = std::make_shared<ImportClock>();
//   if (clock->Due()) ...show the count...
#pragma once

#include <functional>
#include <mutex>

class ImportClock
{
public:
  // The headings' interval, in microseconds.
  static constexpr double kIntervalUs = 500000;
  // Microseconds of a monotonic clock.
  using Now = std::function<double()>;

  ImportClock();

  // One entry counted: whether the heading is due now. The first entry arms
  // the clock; a true answer moves the mark to now.
  bool Due(double intervalUs = kIntervalUs);
  // Back to unarmed: the next entry counted arms the clock afresh.
  void Reset();
  // The time of the last heading shown, or the armed start; 0 when unarmed.
  double Mark() const;
  // Another time source (tests); it is read on the walk's worker too.
  void SetNow(Now now);

private:
  mutable std::mutex m_lock;
  double m_markUs = 0;
  Now m_now;
};
