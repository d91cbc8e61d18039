#include "common/TestMain.h"
#include "common/TestWait.h"

#include "util/KxNotification.h"
#include "mock/DesktopNotifierFake.h"

#include <QTimer>
#include <QThread>

namespace {

struct Queue
{
  std::shared_ptr<DesktopNotifierFake> fake = std::make_shared<DesktopNotifierFake>();
  KxNotification n{fake};
};

} // namespace

class tst_KxNotification : public QObject
{
  Q_OBJECT

private slots:
  // The first of a burst is shown 100 ms after the request, each further one
  // 1500 ms after the one before. The test works the ticks itself and reads
  // the periods off the timer, so a busy machine cannot stretch them.
  void showsFirstAfter100msThen1500msApart()
  {
    Queue q;
    q.n.Show("T1", "S1", "M1", "Purr");
    q.n.Show("T2", "S2", "M2", "Pop");
    q.n.Show("T3", "S3", "M3", "Submarine");
    QVERIFY(q.n.IsRunning());
    QCOMPARE(q.n.tmrQueue()->interval(), 100);
    QVERIFY(q.fake->oShown.isEmpty());
    for (int shown = 1; shown <= 3; ++shown) {
      q.n.oTimerAction();
      QCOMPARE(q.fake->oShown.size(), shown);
      QVERIFY(q.n.IsRunning());
      QCOMPARE(q.n.tmrQueue()->interval(), 1500);
    }
    const auto &shown = q.fake->oShown;
    QCOMPARE(shown[0].oNotification.sTitle, QStringLiteral("T1"));
    QCOMPARE(shown[1].oNotification.sSubtitle, QStringLiteral("S2"));
    QCOMPARE(shown[2].oNotification.sMessage, QStringLiteral("M3"));

    // A request while the queue runs at its long period waits for the next
    // tick instead of starting over with the short delay.
    q.n.Show("T4", "", "", "");
    QVERIFY(q.n.IsRunning());
    QCOMPARE(q.n.tmrQueue()->interval(), 1500);
    QCOMPARE(q.fake->oShown.size(), 3);
    q.n.oTimerAction();
    QCOMPARE(q.fake->oShown.size(), 4);
    QCOMPARE(shown[3].oNotification.sTitle, QStringLiteral("T4"));

    // One more tick finds the queue empty and switches the timer off.
    QVERIFY(q.n.IsRunning());
    q.n.oTimerAction();
    QVERIFY(!q.n.IsRunning());
    QCOMPARE(q.fake->oShown.size(), 4);

    // The next request starts over with the short delay, and the timer
    // itself shows it.
    q.n.Show("T5", "", "", "");
    QVERIFY(q.n.IsRunning());
    QCOMPARE(q.n.tmrQueue()->interval(), 100);
    QTRY_COMPARE_WITH_TIMEOUT(q.fake->oShown.size(), 5, TestSupport::kWaitMs);
    QCOMPARE(shown[4].oNotification.sTitle, QStringLiteral("T5"));
  }

  // A tick before any request finds the queue empty: nothing is shown and
  // the queue stays idle.
  void tickBeforeAnyRequestShowsNothing()
  {
    Queue q;
    q.n.oTimerAction();
    QVERIFY(!q.n.IsRunning());
    QVERIFY(q.fake->oShown.isEmpty());
    q.n.Show("first", "", "", "");
    QTRY_COMPARE_WITH_TIMEOUT(q.fake->oShown.size(), 1, TestSupport::kWaitMs);
  }

  void disabledDropsTheQueue()
  {
    Queue q;
    q.n.bEnabled = false;
    q.n.Show("T", "S", "M", "Pop");
    q.n.Show("T", "S", "M", "Pop");
    QVERIFY(q.n.IsRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!q.n.IsRunning(), TestSupport::kWaitMs);
    QCOMPARE(q.n.WaitingCount(), 0);
    QVERIFY(q.fake->oShown.isEmpty());

    // Switched on again, the next request is shown.
    q.n.bEnabled = true;
    q.n.Show("again", "", "", "");
    QTRY_COMPARE_WITH_TIMEOUT(q.fake->oShown.size(), 1, TestSupport::kWaitMs);
    QCOMPARE(q.fake->oShown[0].oNotification.sTitle, QStringLiteral("again"));
  }

  void soundFollowsTheSwitch_data()
  {
    QTest::addColumn<bool>("bSound");
    QTest::addColumn<QString>("soundName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sound on") << true << "Submarine" << "Submarine";
    QTest::newRow("sound off") << false << "Submarine" << "";
    QTest::newRow("no sound name") << true << "" << "";
  }

  void soundFollowsTheSwitch()
  {
    QFETCH(bool, bSound);
    QFETCH(QString, soundName);
    QFETCH(QString, expected);
    Queue q;
    q.n.bSound = bSound;
    // Texts from outside are passed on untouched, quotes and all.
    q.n.Show("Error", "", "say \"hi\" \\ <b>", soundName);
    QTRY_COMPARE_WITH_TIMEOUT(q.fake->oShown.size(), 1, TestSupport::kWaitMs);
    const DesktopNotification &shown = q.fake->oShown[0].oNotification;
    QCOMPARE(shown.sSoundName, expected);
    QCOMPARE(shown.sTitle, QStringLiteral("Error"));
    QCOMPARE(shown.sSubtitle, QString());
    QCOMPARE(shown.sMessage, QStringLiteral("say \"hi\" \\ <b>"));
  }

  void failureLosesOnlyThatNotification()
  {
    Queue q;
    q.fake->bFailNext = true;
    q.n.Show("lost", "", "", "");
    q.n.Show("shown", "", "", "");
    QTRY_COMPARE_WITH_TIMEOUT(q.fake->oShown.size(), 2, TestSupport::kWaitMs);
    QCOMPARE(q.fake->oShown[1].oNotification.sTitle, QStringLiteral("shown"));
  }

  void showFromAWorkerThread()
  {
    Queue q;
    std::unique_ptr<QThread> worker(QThread::create([&q] {
      q.n.Show("from worker", "File Already Exists", "", "Pop");
    }));
    worker->start();
    QVERIFY(worker->wait(TestSupport::kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(q.fake->oShown.size(), 1, TestSupport::kWaitMs);
    QCOMPARE(q.fake->oShown[0].oNotification.sTitle, QStringLiteral("from worker"));
  }
};

QUOR_TEST_MAIN(tst_KxNotification)
#include "tst_KxNotification.moc"
