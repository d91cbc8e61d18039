#include "common/TestMain.h"
#include "common/TestWait.h"

#include "util/SingleActionTimer.h"

#include <QThread>

#include <memory>

namespace {

// A target that writes down every call it receives and on which thread.
class Recorder : public QObject
{
public:
  explicit Recorder(QString name) : sName(std::move(name)) {}

  void Tick() { note(sName + ":tick"); }
  void Note(const QVariant &v) { note(sName + ":" + v.toString()); }
  void Done() { bDone = true; }
  void Shared(std::shared_ptr<int> p) { pReceived = p; }
  void Again()
  {
    note(sName + ":again");
    if (++iAgain == 1) {
      SingleActionTimer::CancelCall(this, &Recorder::Again);
      SingleActionTimer::CallLater(20, this, &Recorder::Again);
      iPendingInside = SingleActionTimer::PendingCalls(this, &Recorder::Again);
    }
  }

  QString sName;
  QStringList oLog;
  QList<QThread *> oThreads;
  bool bDone = false;
  int iAgain = 0;
  int iPendingInside = -1;
  std::shared_ptr<int> pReceived;
  int *pHits = nullptr;

private:
  void note(const QString &s)
  {
    if (pHits)
      ++*pHits;
    oLog << s;
    oThreads << QThread::currentThread();
  }
};

// Runs fn on a fresh thread and waits until that thread has finished.
void onWorker(const std::function<void()> &fn)
{
  std::unique_ptr<QThread> worker(QThread::create(fn));
  worker->start();
  QVERIFY(worker->wait(TestSupport::kWaitMs));
}

// Waits until a call scheduled after everything else has run, so that any
// call that should have been dropped would have run by then. The starts that
// workers posted are delivered first: their timers then count from before
// the fence's, however late the main thread gets to them.
void settle(qint64 ms = 120)
{
  QCoreApplication::sendPostedEvents();
  Recorder fence(QStringLiteral("fence"));
  SingleActionTimer::CallLater(ms, &fence, &Recorder::Done);
  QTRY_VERIFY_WITH_TIMEOUT(fence.bDone, TestSupport::kWaitMs);
}

} // namespace

class tst_SingleActionTimer : public QObject
{
  Q_OBJECT

private slots:
  void cleanup()
  {
    settle();
    QCOMPARE(SingleActionTimer::PendingMethods(), 0);
  }

  void runsInOrderOfDueTime()
  {
    Recorder r(QStringLiteral("r"));
    SingleActionTimer::CallLater(50, &r, &Recorder::Note, QVariant(QStringLiteral("a")));
    SingleActionTimer::CallLater(10, &r, &Recorder::Note, QVariant(QStringLiteral("b")));
    SingleActionTimer::CallLater(50, &r, &Recorder::Note, QVariant(QStringLiteral("c")));
    SingleActionTimer::CallLater(10, &r, &Recorder::Tick);
    SingleActionTimer::CallLater(10, &r, &Recorder::Tick);
    SingleActionTimer::CallLater(50, &r, &Recorder::Note, QVariant(QStringLiteral("d")));
    QCOMPARE(SingleActionTimer::PendingCalls(&r, &Recorder::Note), 4);
    QTRY_COMPARE_WITH_TIMEOUT(r.oLog.size(), 6, TestSupport::kWaitMs);
    QCOMPARE(r.oLog, QStringList({"r:b", "r:tick", "r:tick", "r:a", "r:c", "r:d"}));
    for (QThread *t : std::as_const(r.oThreads))
      QCOMPARE(t, qApp->thread());
  }

  void cancelDropsEveryPendingCallOfTheMethod()
  {
    Recorder r(QStringLiteral("r")), other(QStringLiteral("o"));
    for (const char *v : {"1", "2", "3"})
      SingleActionTimer::CallLater(30, &r, &Recorder::Note, QVariant(v));
    SingleActionTimer::CallLater(30, &other, &Recorder::Note, QVariant("kept"));
    SingleActionTimer::CallLater(30, &r, &Recorder::Tick);
    SingleActionTimer::CancelCall(&r, &Recorder::Note);
    QCOMPARE(SingleActionTimer::PendingCalls(&r, &Recorder::Note), 0);
    QCOMPARE(SingleActionTimer::PendingCalls(nullptr, &Recorder::Note), 1);
    settle();
    QCOMPARE(r.oLog, QStringList({"r:tick"}));
    QCOMPARE(other.oLog, QStringList({"o:kept"}));
  }

  void cancelWithoutTargetDropsAllTargets()
  {
    Recorder a(QStringLiteral("a")), b(QStringLiteral("b"));
    SingleActionTimer::CallLater(30, &a, &Recorder::Tick);
    SingleActionTimer::CallLater(30, &b, &Recorder::Tick);
    SingleActionTimer::CancelCall(&Recorder::Tick);
    settle();
    QVERIFY(a.oLog.isEmpty());
    QVERIFY(b.oLog.isEmpty());
  }

  void cancelThenScheduleRunsOnce()
  {
    Recorder r(QStringLiteral("r"));
    for (int i = 0; i < 5; ++i) {
      SingleActionTimer::CancelCall(&r, &Recorder::Tick);
      SingleActionTimer::CallLater(20, &r, &Recorder::Tick);
    }
    QCOMPARE(SingleActionTimer::PendingCalls(&r, &Recorder::Tick), 1);
    settle();
    QCOMPARE(r.oLog, QStringList({"r:tick"}));
  }

  void methodMayCancelAndRescheduleItself()
  {
    Recorder r(QStringLiteral("r"));
    SingleActionTimer::CallLater(10, &r, &Recorder::Again);
    QTRY_COMPARE_WITH_TIMEOUT(r.iAgain, 2, TestSupport::kWaitMs);
    QCOMPARE(r.iPendingInside, 1);
    QCOMPARE(r.oLog, QStringList({"r:again", "r:again"}));
  }

  void workerThreadCallsRunOnMainThread()
  {
    Recorder r(QStringLiteral("r"));
    onWorker([&r] {
      SingleActionTimer::CallLater(10, &r, &Recorder::Tick);
      SingleActionTimer::CallLater(10, &r, &Recorder::Note, QVariant(7));
    });
    QTRY_COMPARE_WITH_TIMEOUT(r.oLog.size(), 2, TestSupport::kWaitMs);
    QCOMPARE(r.oLog, QStringList({"r:tick", "r:7"}));
    QCOMPARE(r.oThreads, QList<QThread *>({qApp->thread(), qApp->thread()}));
  }

  void cancelDropsCallsScheduledByAWorker()
  {
    Recorder r(QStringLiteral("r"));
    // Scheduled on a worker just before: its start has not reached the main
    // thread yet when the main thread cancels.
    onWorker([&r] { SingleActionTimer::CallLater(10, &r, &Recorder::Tick); });
    SingleActionTimer::CancelCall(&r, &Recorder::Tick);
    // Scheduled on the main thread and cancelled from a worker.
    SingleActionTimer::CallLater(40, &r, &Recorder::Note, QVariant("x"));
    onWorker([&r] { SingleActionTimer::CancelCall(&r, &Recorder::Note); });
    // Scheduled and cancelled on the same worker.
    onWorker([&r] {
      SingleActionTimer::CallLater(10, &r, &Recorder::Note, QVariant("y"));
      SingleActionTimer::CancelCall(&r, &Recorder::Note);
    });
    settle();
    QVERIFY2(r.oLog.isEmpty(), qPrintable(r.oLog.join(',')));
  }

  void destroyedTargetIsNotCalled()
  {
    int hits = 0;
    auto *r = new Recorder(QStringLiteral("gone"));
    r->pHits = &hits;
    SingleActionTimer::CallLater(20, r, &Recorder::Tick);
    onWorker([r] { SingleActionTimer::CallLater(20, r, &Recorder::Note, QVariant(1)); });
    delete r;
    settle();
    QCOMPARE(hits, 0);
  }

  void valueKeepsItsIdentity()
  {
    Recorder r(QStringLiteral("r"));
    auto shared = std::make_shared<int>(42);
    SingleActionTimer::CallLater(10, &r, &Recorder::Shared, shared);
    QTRY_VERIFY_WITH_TIMEOUT(r.pReceived != nullptr, TestSupport::kWaitMs);
    QCOMPARE(r.pReceived.get(), shared.get());
  }
};

QUOR_TEST_MAIN(tst_SingleActionTimer)
#include "tst_SingleActionTimer.moc"
