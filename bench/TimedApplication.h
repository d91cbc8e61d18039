// An application that times every event it delivers on the main thread:
// the slowest handlers are what the event loop waits on, and the benchmarks
// print them beside their longest stall.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QPair>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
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
    const Switches before = ThreadSwitches();
    const bool onMain = QThread::currentThread() == thread();
    iDepth += onMain;
    const bool handled = QApplication::notify(receiver, event);
    iDepth -= onMain;
    const double ms = clock.nsecsElapsed() / 1e6;
    if (bMeasuring && onMain && type == 12 && qEnvironmentVariableIsSet("BENCH_PAINTS")) {
      Share &share = oShares[qMakePair(-12, what + " " + receiver->objectName().toUtf8())];
      share.count += 1;
      share.cpuMs += ThreadCpuMs() - cpuBefore;
    }
    if (bMeasuring && onMain && iDepth == 0) {
      Share &share = oShares[qMakePair(type, what)];
      share.count += 1;
      share.cpuMs += ThreadCpuMs() - cpuBefore;
    }
    if (bMeasuring && ms >= 20.0 && onMain) {
      const Switches after = ThreadSwitches();
      oSlow.push_back({ms, ThreadCpuMs() - cpuBefore, oSince.elapsed() - qint64(ms), type, what,
                       after.waited - before.waited, after.preempted - before.preempted});
    }
    return handled;
  }

  static double ThreadCpuMs()
  {
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return used.tv_sec * 1e3 + used.tv_nsec / 1e6;
  }

  // How often the thread gave the processor up: waiting for something
  // (a blocking call) or taken off it by the scheduler.
  struct Switches
  {
    long waited = 0;
    long preempted = 0;
  };
  static Switches ThreadSwitches()
  {
    rusage used{};
    getrusage(RUSAGE_THREAD, &used);
    return {used.ru_nvcsw, used.ru_nivcsw};
  }

  struct Slow
  {
    double ms;
    double cpuMs;
    qint64 at;  // milliseconds into the run
    int type;
    QByteArray receiver;
    long waited;
    long preempted;
  };
  void StartMeasuring()
  {
    oSince.start();
    bMeasuring = true;
  }
  bool bMeasuring = false;
  QElapsedTimer oSince;
  std::vector<Slow> oSlow;

  // The main thread's processor time by kind of event and receiver,
  // outermost deliveries only (what they cause inside is theirs).
  struct Share
  {
    int count = 0;
    double cpuMs = 0;
  };
  QHash<QPair<int, QByteArray>, Share> oShares;
  int iDepth = 0;

  void PrintShares(int most) const
  {
    std::vector<std::pair<QPair<int, QByteArray>, Share>> shares;
    for (auto it = oShares.cbegin(); it != oShares.cend(); ++it)
      shares.emplace_back(it.key(), it.value());
    std::sort(shares.begin(), shares.end(),
              [](const auto &a, const auto &b) { return a.second.cpuMs > b.second.cpuMs; });
    for (int i = 0; i < int(shares.size()) && i < most; ++i)
      std::printf("  processor: %.0f ms in %d events (%.2f ms each), type %d to %s\n", shares[i].second.cpuMs,
                  shares[i].second.count, shares[i].second.cpuMs / shares[i].second.count, shares[i].first.first,
                  shares[i].first.second.constData());
  }

  void PrintSlowest(int most) const
  {
    std::vector<Slow> slow = oSlow;
    std::sort(slow.begin(), slow.end(), [](const Slow &a, const Slow &b) { return a.ms > b.ms; });
    for (int i = 0; i < int(slow.size()) && i < most; ++i)
      std::printf("  slow event: %.1f ms (%.1f ms of processor; waited %ld, preempted %ld times) at %lld ms, "
                  "type %d to %s\n",
                  slow[i].ms, slow[i].cpuMs, slow[i].waited, slow[i].preempted, slow[i].at, slow[i].type,
                  slow[i].receiver.constData());
  }
};

