// The crash text and the handling of an unhandled exception.
#include "common/TestMain.h"

#include "app/App.h"
#include "state/Exceptions.h"
#include "state/Globals.h"
#include "mainwindow/frmMain.h"
#include "support/frmCrashReport.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <stdexcept>

// Tests how a crash is put into words and handled: App::CrashText lays out the report's lines,
// App::DescribeException turns a thrown value into a CrashInfo, and Event_UnhandledException shows
// frmCrashReport and quits. The metatype declarations let AppVersion and CrashInfo serve as data
// columns. App::QuitHandler is swapped in once, so quit requests are recorded in m_quits instead
// of ending the test process. Event_UnhandledException returns only after the report is answered,
// so each press of Quit must be queued before the call and runs inside the report's own event
// loop.
Q_DECLARE_METATYPE(AppVersion)
Q_DECLARE_METATYPE(CrashInfo)

class TestCrashText : public QObject
{
  Q_OBJECT

  QList<int> m_quits;

  // Presses Quit in the crash window as soon as it shows.
  static void pressQuitWhenShown()
  {
    // A zero-delay timer fires only once an event loop turns, here the report's own loop, so the
    // click lands after the window has shown.
    QTimer::singleShot(0, [] { frmCrashReport::instance()->btnQuit->click(); });
  }

private slots:
  void initTestCase()
  {
    // Each quit request is kept with its exit code, so later tests can check that the report asked
    // to quit and with which code.
    App::QuitHandler = [this](int code) { m_quits.append(code); };
  }

  void lines_data()
  {
    QTest::addColumn<AppVersion>("version");
    QTest::addColumn<CrashInfo>("info");
    QTest::addColumn<QStringList>("lines");
    // As the expected rows show, the version line is "v" and the first four numbers, and the fifth
    // number becomes the "StageC:" line.
    const AppVersion v = App::Version;
    QTest::newRow("class name only")
      << v << CrashInfo{0, {}, QStringLiteral("NilObjectException"), {}, {}}
      << QStringList{"v3.3.1.667", "StageC: 3", "OS: Debian", "0", "NilObjectException"};
    // The line order is version, stage, OS, error number, message, class name, reason, then the
    // stack frames, and any empty field adds no line.
    QTest::newRow("no empty line for an empty message")
      << v << CrashInfo{0, {}, QStringLiteral("E"), QStringLiteral("because"), {}}
      << QStringList{"v3.3.1.667", "StageC: 3", "OS: Debian", "0", "E", "because"};
    QTest::newRow("everything, stack last")
      << v << CrashInfo{42, QStringLiteral("boom"), QStringLiteral("E"), QStringLiteral("why"), {"f1", "f2"}}
      << QStringList{"v3.3.1.667", "StageC: 3", "OS: Debian", "42", "boom", "E", "why", "f1", "f2"};
    // A default CrashInfo adds nothing after the error number, so only the four fixed lines
    // remain, and a zero third number is still printed.
    QTest::newRow("bug version 0 keeps four numbers")
      << AppVersion{3, 3, 0, 667, 3} << CrashInfo{}
      << QStringList{"v3.3.0.667", "StageC: 3", "OS: Debian", "0"};
  }

  void lines()
  {
    QFETCH(AppVersion, version);
    QFETCH(CrashInfo, info);
    QFETCH(QStringList, lines);
    const QString text = App::CrashText(version, QStringLiteral("Debian"), info);
    QCOMPARE(text.split(QLatin1Char('\n')), lines);
    // Without a trailing line end, the last split element is the last field and not an empty
    // string.
    QVERIFY(!text.endsWith(QLatin1Char('\n')));
  }

  void whatAnExceptionTells()
  {
    // The project's own exceptions carry a number, a message, a reason and a captured stack.
    const CrashInfo own = App::DescribeException(std::make_exception_ptr(
      NilObjectException(QStringLiteral("no poster"), 7, QStringLiteral("cache empty"))));
    QCOMPARE(own.ErrorNumber, qint64(7));
    QCOMPARE(own.Message, QStringLiteral("no poster"));
    QCOMPARE(own.ClassName, QStringLiteral("NilObjectException"));
    QCOMPARE(own.Reason, QStringLiteral("cache empty"));
    QVERIFY(!own.Stack.isEmpty());

    // A standard exception gives what() as the message and its type name as the class name, but no
    // stack.
    const CrashInfo standard = App::DescribeException(std::make_exception_ptr(std::runtime_error("disk full")));
    QCOMPARE(standard.Message, QStringLiteral("disk full"));
    QCOMPARE(standard.ClassName, QStringLiteral("std::runtime_error"));
    QVERIFY(standard.Stack.isEmpty());

    // A thrown value that is not an exception still gets a class name, the name of its type.
    QCOMPARE(App::DescribeException(std::make_exception_ptr(42)).ClassName, QStringLiteral("int"));
  }

  void noExceptionIsNotHandled()
  {
    App::instance()->sCrashStack = QStringLiteral("earlier");
    // A null exception pointer is refused: no closing flag is set, the earlier crash text is kept
    // and nothing quits.
    QCOMPARE(App::instance()->Event_UnhandledException(nullptr), false);
    QVERIFY(!Globals::bGlbIsClosing);
    QCOMPARE(App::instance()->sCrashStack, QStringLiteral("earlier"));
    QVERIFY(m_quits.isEmpty());
  }

  void unhandledExceptionShowsTheReportAndQuits()
  {
    // The main window is shown so the test can check that the crash hides it.
    frmMain::instance()->show();
    pressQuitWhenShown();
    QVERIFY(App::instance()->Event_UnhandledException(std::make_exception_ptr(std::logic_error("bad state"))));
    QVERIFY(Globals::bGlbIsClosing);
    QVERIFY(!frmMain::instance()->isVisible());
    QVERIFY(!m_quits.isEmpty());
    QCOMPARE(m_quits.last(), 0);
    const QStringList lines = App::instance()->sCrashStack.split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("v3.3.1.667"));
    QVERIFY(lines.value(2).startsWith(QStringLiteral("OS: ")));
    // Standard exceptions have error number 0, so after the three header lines come "0", the
    // message and the class name.
    QCOMPARE(lines.mid(3), (QStringList{"0", "bad state", "std::logic_error"}));

    // A second crash rebuilds the text from its first line.
    pressQuitWhenShown();
    QVERIFY(App::instance()->Event_UnhandledException(std::make_exception_ptr(std::runtime_error("again"))));
    // The crash text is replaced, not appended to, so only one stage line survives a second crash.
    QCOMPARE(App::instance()->sCrashStack.count(QStringLiteral("StageC:")), 1);
    QVERIFY(App::instance()->sCrashStack.contains(QStringLiteral("again")));
    QVERIFY(Globals::bGlbIsClosing);
  }

  // A crash while the report of an earlier one is open leaves that window
  // open, showing the new crash's text, and nothing quits until the user
  // answers it there.
  void crashWhileTheReportIsOpenKeepsTheReport()
  {
    frmMain::instance()->show();
    // Quits recorded by the previous test are dropped, so only this test's answer counts.
    m_quits.clear();
    bool secondHandled = false;
    bool openAfterSecond = false;
    // It starts non-empty so that, if the timer never ran, the isEmpty check below fails.
    QList<int> quitsAfterSecond{-1};
    QString shownAfterSecond;
    // This runs inside the first crash's report loop, so the second crash arrives while the report
    // is still open.
    QTimer::singleShot(0, [&] {
      frmCrashReport *report = frmCrashReport::instance();
      secondHandled =
        App::instance()->Event_UnhandledException(std::make_exception_ptr(std::runtime_error("second")));
      openAfterSecond = report->isVisible();
      quitsAfterSecond = m_quits;
      shownAfterSecond = report->findChild<QPlainTextEdit *>()->toPlainText();
      // Quit is pressed only after the second crash has been handled, which ends the first call at
      // 243.
      QTimer::singleShot(0, report->btnQuit, &QPushButton::click);
    });
    QVERIFY(App::instance()->Event_UnhandledException(std::make_exception_ptr(std::logic_error("first"))));
    QVERIFY(secondHandled);
    QVERIFY(openAfterSecond);
    QVERIFY(quitsAfterSecond.isEmpty());
    const QString text = App::instance()->sCrashStack;
    QCOMPARE(text.count(QStringLiteral("StageC:")), 1);
    // The stored text is that of the second crash, which replaced the first, as the report window
    // showed it.
    QCOMPARE(text.split(QLatin1Char('\n')).mid(3), (QStringList{"0", "second", "std::runtime_error"}));
    QCOMPARE(shownAfterSecond, text);
    // The user's answer in the report ends the application.
    QVERIFY(!m_quits.isEmpty());
    QVERIFY(!frmMain::instance()->isVisible());
  }
};

QUOR_TEST_MAIN(TestCrashText)
#include "tst_crashtext.moc"
