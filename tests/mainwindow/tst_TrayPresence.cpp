// A hidden Quorlight stays within reach: with a tray, closing the window
// shows the tray icon, whose Show brings the window back and whose Quit
// quits; without a tray, closing the window quits as Quit does.
#include "common/TestMain.h"

#include "common/MainWindowFixture.h"
#include "mainwindow/TrayPresence.h"
#include "mainwindow/frmMain.h"
#include "state/Globals.h"

#include <QAction>

class tst_TrayPresence : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase() { f.Install(); }

  void init()
  {
    f.SetStored();
    f.quits.clear();
    Globals::bGlbIsClosing = false;
  }

  void cleanup()
  {
    TrayPresence::fnAvailable = {};
    f.Close();
    Globals::bGlbIsClosing = false;
  }

  // With a tray: the window hides with the application's other windows, the
  // icon tells what runs, and its Show brings back the window in front, the
  // windows hidden with it, and puts the icon away.
  void closingWithATrayShowsTheIcon()
  {
    TrayPresence::fnAvailable = [] { return true; };
    frmMain *window = f.Open();
    window->show();
    QWidget other;  // another window of the application, open
    other.show();
    QWidget closed;  // one the user had closed
    QVERIFY(!window->Tray()->IsShown());
    QVERIFY(!window->close());
    QVERIFY(!window->isVisible());
    QVERIFY(!other.isVisible());
    QVERIFY(window->Tray()->IsShown());
    QVERIFY2(window->Tray()->Tooltip().endsWith(QStringLiteral("nothing running")),
             qPrintable(window->Tray()->Tooltip()));
    QVERIFY(!Globals::bGlbIsClosing);
    window->Tray()->ShowAction()->trigger();
    QVERIFY(window->isVisible());
    QVERIFY(other.isVisible());
    QVERIFY(!closed.isVisible());
    QTRY_VERIFY(window->isActiveWindow());
    QVERIFY(!window->Tray()->IsShown());
    QVERIFY(f.quits.isEmpty());
  }

  // The icon's Quit quits the application.
  void trayQuitQuits()
  {
    TrayPresence::fnAvailable = [] { return true; };
    frmMain *window = f.Open();
    window->show();
    QVERIFY(!window->close());
    window->Tray()->QuitAction()->trigger();
    QVERIFY(Globals::bGlbIsClosing);
    QCOMPARE(f.quits, QList<int>{0});
  }

  // Without a tray nothing would show a hidden application: closing quits.
  void closingWithoutATrayQuits()
  {
    TrayPresence::fnAvailable = [] { return false; };
    frmMain *window = f.Open();
    window->show();
    QVERIFY(window->close());
    QVERIFY(!window->Tray()->IsShown());
    QVERIFY(Globals::bGlbIsClosing);
    QCOMPARE(f.quits, QList<int>{0});
  }

  void summaryTellsWhatRuns_data()
  {
    QTest::addColumn<qint64>("helpers");
    QTest::addColumn<qint64>("conversions");
    QTest::addColumn<QString>("summary");
    QTest::newRow("idle") << qint64(0) << qint64(0) << "Quorlight: nothing running";
    QTest::newRow("one request") << qint64(1) << qint64(0) << "Quorlight: 1 request running";
    QTest::newRow("conversions and requests") << qint64(5) << qint64(2)
                                              << "Quorlight: 2 videos converting, 3 requests running";
    QTest::newRow("one conversion") << qint64(1) << qint64(1) << "Quorlight: 1 video converting";
  }

  void summaryTellsWhatRuns()
  {
    QFETCH(qint64, helpers);
    QFETCH(qint64, conversions);
    QFETCH(QString, summary);
    QCOMPARE(TrayPresence::Summary(QStringLiteral("Quorlight"), helpers, conversions), summary);
  }

private:
  MainWindowFixture f;
};

QUOR_TEST_MAIN(tst_TrayPresence)
#include "tst_TrayPresence.moc"
