// An application that times every event it delivers on the main thread:
// the slowest handlers are what the event loop waits on, and the benchmarks
// print them beside their longest stall.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

class TimedApplication : public QApplication
{
public:
  using QApplication::QApplication;

  bool notify(QObject *receiver, QEvent *event) override
  {
    const int type = event->type();
    QByteArray what = receiver->metaObject()->className();
    if (receiver->parent())
      what += QByteArray(" of ") + receiver->parent()->metaObject()->className();
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = ThreadCpuMs();
    const bool handled = QApplication::notify(receiver, event);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (bMeasuring && ms >= 20.0 && QThread::currentThread() == thread())
      oSlow.push_back({ms, ThreadCpuMs() - cpuBefore, oSince.elapsed() - qint64(ms), type, what});
    return handled;
  }

  static double ThreadCpuMs()
  {
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return used.tv_sec * 1e3 + used.tv_nsec / 1e6;
  }

  struct Slow
  {
    double ms;
    double cpuMs;
    qint64 at;  // milliseconds into the run
    int type;
    QByteArray receiver;
  };
  void StartMeasuring()
  {
    oSince.start();
    bMeasuring = true;
  }
  bool bMeasuring = false;
  QElapsedTimer oSince;
  std::vector<Slow> oSlow;

  void PrintSlowest(int most) const
  {
    std::vector<Slow> slow = oSlow;
    std::sort(slow.begin(), slow.end(), [](const Slow &a, const Slow &b) { return a.ms > b.ms; });
    for (int i = 0; i < int(slow.size()) && i < most; ++i)
      std::printf("  slow event: %.1f ms (%.1f ms of processor) at %lld ms, type %d to %s\n", slow[i].ms,
                  slow[i].cpuMs, slow[i].at, slow[i].type, slow[i].receiver.constData());
  }
};

