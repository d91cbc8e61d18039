// What the benchmarks of the pages share about the main event loop: waiting
// for a condition while the loop runs, and the longest stall of the loop.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <functional>

#include <ctime>

// Runs the loop as the application's own would run it: asleep until
// something happens, the condition looked at every 10 ms. (processEvents
// with a time limit drops WaitForMoreEvents and spins, and the spinning took
// the main thread's processor from the work that the benchmarks measure.)
inline bool WaitFor(const std::function<bool()> &done, int timeoutMs)
{
  if (done())
    return true;
  QElapsedTimer clock;
  clock.start();
  QEventLoop loop;
  QTimer look;
  look.setInterval(10);
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    if (done() || clock.elapsed() >= timeoutMs)
      loop.quit();
  });
  look.start();
  loop.exec();
  return done();
}

// The longest gap between two ticks of a 2 ms timer, less the period.
class StallMeter : public QObject
{
public:
  StallMeter()
  {
    oTimer.setInterval(2);
    oTimer.setTimerType(Qt::PreciseTimer);
    connect(&oTimer, &QTimer::timeout, this, [this] {
      const qint64 now = oClock.nsecsElapsed();
      const qint64 cpu = ThreadCpuNs();
      if (now - iLast > iLongest) {
        iLongest = now - iLast;
        iLongestEnd = now;
        iLongestCpu = cpu - iLastCpu;
      }
      iLast = now;
      iLastCpu = cpu;
    });
  }
  void Start()
  {
    iLongest = 0;
    oClock.start();
    iLast = 0;
    iLastCpu = ThreadCpuNs();
    oTimer.start();
  }
  // Where the longest stall ended (milliseconds into the run), and how much
  // of it the main thread spent on the processor: the rest it waited, or
  // the machine did not run it.
  double LongestEndMs() const { return iLongestEnd / 1e6; }
  double LongestCpuMs() const { return iLongestCpu / 1e6; }
  double StopMs()
  {
    oTimer.stop();
    return qMax<qint64>(0, iLongest - 2000000) / 1e6;
  }

private:
  QTimer oTimer;
  QElapsedTimer oClock;
  qint64 iLast = 0;
  qint64 iLongest = 0;
  qint64 iLongestEnd = 0;
  qint64 iLastCpu = 0;
  qint64 iLongestCpu = 0;

  static qint64 ThreadCpuNs()
  {
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return qint64(used.tv_sec) * 1000000000 + used.tv_nsec;
  }
};
