// The shared state at process start and the computed signed-on flag.
#include "common/TestMain.h"

#include "state/Globals.h"
#include "state/SessionState.h"

class TestGlobals : public QObject
{
  Q_OBJECT

private slots:
  void startValues()
  {
    // Until InitColors runs, every colour global holds black (0,0,0). The next slot calls
    // InitColors, so this check depends on QtTest running slots in the order they are declared.
    const QColor black(0, 0, 0);
    for (const QColor *c : {&Globals::cGlbColorWhite, &Globals::cGlbColorBlue, &Globals::cGlbColorRed,
                            &Globals::cGlbColorDefaultBackGround, &Globals::cGlbColorAlternateRow})
      QCOMPARE(*c, black);
    QVERIFY(!Globals::bGlbVcConnected);
    QVERIFY(!Globals::oGlbVcUserInfo);
    QVERIFY(!Globals::oGlbPrefs);
    QVERIFY(Globals::dicGlbMetaData.isEmpty());
    QVERIFY(Globals::dicGlbCoverArt.isEmpty());
    QVERIFY(Globals::iGlbSubPreviewTopLeftWidthHeight.isEmpty());
    QVERIFY(Globals::sGlbDelimiter.isEmpty());
    QCOMPARE(Globals::iGlbMaxWorkers, qint64(0));
    QVERIFY(Globals::fiGlbTempFolder.isEmpty());
  }

  void coloursAfterInit()
  {
    // InitColors fills in the palette, and three of its colours are checked as samples.
    Globals::InitColors();
    QCOMPARE(Globals::cGlbColorWhite, QColor(255, 255, 255));
    QCOMPARE(Globals::cGlbColorRed, QColor(255, 90, 90));
    QCOMPARE(Globals::cGlbColorAlternateRow, QColor(246, 246, 246));
  }

  // Every assignment is announced (the log-in indicator repaints), also one
  // that changes nothing.
  void signedOnFlagRepaintsOnEveryAssignment()
  {
    int repaints = 0;
    bool seenDuringRepaint = false;
    const QMetaObject::Connection watch =
      connect(SessionState::instance(), &SessionState::ConnectedAssigned, this, [&](bool connected) {
        ++repaints;
        // Records whether the global already reads true when the signal fires, which shows that
        // the value is stored before it is announced.
        seenDuringRepaint = Globals::bGlbVcConnected && connected;
      });
    Globals::bGlbVcConnected = true;
    QVERIFY(seenDuringRepaint);
    // Assigning the same value again still emits, so the count reaches 2.
    Globals::bGlbVcConnected = true;
    QCOMPARE(repaints, 2);
    Globals::bGlbVcConnected = false;
    QCOMPARE(repaints, 3);
    QVERIFY(!Globals::bGlbVcConnected);
    // After the false assignment, mbGlbVcConnected reads false as well.
    QVERIFY(!Globals::mbGlbVcConnected);
    // Once the watcher is disconnected, assignments still store their value, but nothing counts
    // them any more.
    disconnect(watch);
    Globals::bGlbVcConnected = true;
    QVERIFY(Globals::bGlbVcConnected);
  }
};

QUOR_TEST_MAIN(TestGlobals)
#include "tst_globals.moc"
