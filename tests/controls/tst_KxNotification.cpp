#include "common/TestMain.h"

#include "util/KxNotification.h"
#include "mock/DesktopNotifierFake.h"

#include <QElapsedTimer>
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
  void showsFirstAfter100msThen1500msApart()
  {
    Queue q;
    QElapsedTimer clock;
    clock.start();
    q.n.Show("T1", "S1", "M1", "Purr");
    q.n.Show("T2", "S2", "M2", "Pop");
    q.n.Show("T3", "S3", "M3", "Submarine");
    QTRY_COMPARE_WITH_TIMEOUT(q.fake->oShown.size(), 1, 10000);
    const qint64 first = clock.elapsed();
    QVERIFY2(first >= 95 && first < 1000, qPrintable(QString::number(first)));

    QTRY_COMPARE_WITH_TIMEOUT(q.fake->oShown.size(), 3, 20000);
    const auto &shown = q.fake->oShown;
    QCOMPARE(shown[0].oNotification.sTitle, QStringLiteral("T1"));
    QCOMPARE(shown[1].oNotification.sSubtitle, QStringLiteral("S2"));
    QCOMPARE(shown[2].oNotification.sMessage, QStringLiteral("M3"));
    for (int i = 1; i < 3; ++i) {
      const qint64 gap = shown[i].iAtMs - shown[i - 1].iAtMs;
      QVERIFY2(gap >= 1400 && gap < 3000, qPrintable(QString::number(gap)));
    }

    // A request while the queue runs at its long period waits for the next
    // tick instead of starting over with the short delay.
    QVERIFY(q.n.IsRunning());
    q.n.Show("T4", "", "", "");
    QTRY_COMPARE_WITH_TIMEOUT(q.fake->oShown.size(), 4, 20000);
    const qint64 gap = shown[3].iAtMs - shown[2].iAtMs;
    QVERIFY2(gap >= 1400 && gap < 3000, qPrintable(QString::number(gap)));

    // One more tick finds the queue empty and switches the timer off.
    QVERIFY(q.n.IsRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!q.n.IsRunning(), 20000);
    QCOMPARE(q.fake->oShown.size(), 4);

    // The next request starts over with the short delay.
    clock.restart();
    q.n.Show("T5", "", "", "");
    QTRY_COMPARE_WITH_TIMEOUT(q.fake->oShown.size(), 5, 10000);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
  }

  void disabledDropsTheQueue()
  {
    Queue q;
    q.n.bEnabled = false;
    q.n.Show("T", "S", "M", "Pop");
    q.n.Show("T", "S", "M", "Pop");
    QVERIFY(q.n.IsRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!q.n.IsRunning(), 10000);
    QCOMPARE(q.n.WaitingCount(), 0);
    QVERIFY(q.fake->oShown.isEmpty());

    // Switched on again, the next request is shown.
    q.n.bEnabled = true;
    q.n.Show("again", "", "", "");
    QTRY_COMPARE_WITH_TIMEOUT(q.fake->oShown.size(), 1, 10000);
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
    QTRY_COMPARE_WITH_TIMEOUT(q.fake->oShown.size(), 1, 10000);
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
    QTRY_COMPARE_WITH_TIMEOUT(q.fake->oShown.size(), 2, 20000);
    QCOMPARE(q.fake->oShown[1].oNotification.sTitle, QStringLiteral("shown"));
  }

  void showFromAWorkerThread()
  {
    Queue q;
    std::unique_ptr<QThread> worker(QThread::create([&q] {
      q.n.Show("from worker", "File Already Exists", "", "Pop");
    }));
    worker->start();
    QVERIFY(worker->wait(10000));
    QTRY_COMPARE_WITH_TIMEOUT(q.fake->oShown.size(), 1, 10000);
    QCOMPARE(q.fake->oShown[0].oNotification.sTitle, QStringLiteral("from worker"));
  }
};

QUOR_TEST_MAIN(tst_KxNotification)
#include "tst_KxNotification.moc"
