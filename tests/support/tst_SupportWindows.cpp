// The support windows the main window needs: the version check against a
// local web server and its update question, the debug log window and its
// switch, and the About window.
#include "common/LocalHttpServer.h"
#include "common/MainWindowFixture.h"
#include "common/TestMain.h"
#include "common/TestWait.h"
#include "mock/UrlOpenerFake.h"

#include "app/App.h"
#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "helpers/DebugLog.h"
#include "mainwindow/frmMain.h"
#include "platform/DesktopServices.h"
#include "services/WebHosts.h"
#include "preferences/frmPreferences.h"
#include "support/clsMyHttpVersionCheck.h"
#include "support/frmDebug.h"
#include "support/frmInfo.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Returns the first visible message box named dlgNewVersion among the main window's children, or
// null. Hidden leftover boxes are skipped.
QMessageBox *updateQuestion()
{
  for (QMessageBox *box : frmMain::instance()->findChildren<QMessageBox *>(QStringLiteral("dlgNewVersion"))) {
    if (box->isVisible())
      return box;
  }
  return nullptr;
}

int checksUnderway()
{
  // The number of version checks still under way, used to wait until a check has finished.
  return clsMyHttpVersionCheck::PendingCount();
}

} // namespace

class TestSupportWindows : public QObject
{
  Q_OBJECT
  MainWindowFixture f;
  LocalHttpServer m_server;
  // The body, status and delay that the server's route answers with; tests set them before
  // starting a check.
  QByteArray m_document;
  int m_status = 200;
  int m_delayMs = 0;
  UrlOpenerFake *m_opened = nullptr;

  // Finds a message-box button by its exact text, or returns null.
  QAbstractButton *button(QMessageBox *box, const QString &text)
  {
    for (QAbstractButton *b : box->buttons()) {
      if (b->text() == text)
        return b;
    }
    return nullptr;
  }

  void runCheck()
  {
    // Starts a check against the main window's due time, then waits until none is pending so the
    // outcome can be inspected.
    clsMyHttpVersionCheck::Check(frmMain::instance(), frmMain::instance()->dNextVersionCheck);
    QTRY_COMPARE_WITH_TIMEOUT(checksUnderway(), 0, TestSupport::kWaitMs);
  }

private slots:
  void initTestCase()
  {
    f.Install();
    // A raw pointer to the URL opener is kept after ownership passes to Platform, so tests can
    // read which addresses were opened.
    auto opener = std::make_unique<UrlOpenerFake>();
    m_opened = opener.get();
    Platform::setUrlOpener(std::move(opener));
    App::instance()->InitIdentity();
    QVERIFY(m_server.listen());
    // The route reads the members at request time, so values a test sets apply to the next
    // request.
    m_server.route(QStringLiteral("/versionchk.json"), [this](const LocalHttpServer::Request &) {
      LocalHttpServer::Response answer;
      answer.contentType = "application/json";
      answer.body = m_document;
      answer.status = m_status;
      answer.delayMs = m_delayMs;
      return answer;
    });
    f.Open();
  }

  void init()
  {
    // Each test points the check at the local server, turns checks on and makes one due 10 seconds
    // ago. It also resets the document to the running version, the status to 200, the delay to
    // zero and the limits to their defaults.
    Globals::sGlbVersionCheckJsonFile = m_server.url(QStringLiteral("/versionchk.json")).toString();
    Globals::bGlbCheckForUpdates = true;
    frmMain::instance()->dNextVersionCheck = clsMyHttpVersionCheck::NowSeconds() - 10;
    m_document = R"({"version": "3.3.1", "build": 667})";
    m_status = 200;
    m_delayMs = 0;
    clsMyHttpVersionCheck::oLimits = clsMyHttpVersionCheck::kLimits;
  }

  void cleanup()
  {
    // Rejecting any open update question keeps it from carrying over into the next test.
    if (QMessageBox *question = updateQuestion())
      question->reject();
    QTRY_VERIFY(updateQuestion() == nullptr);
  }

  // What one answer of the version host decides: whether the update
  // question comes, and whether the next check moves a day on (an answer)
  // or stays due (no answer: the next start asks again). The running
  // version is 3.3.1, build 667.
  void versionCheckDecision_data()
  {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("timesOut");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("movesOn");
    // The notes field alone is 64 KiB, so the whole body goes over the 64 KiB limit.
    const QByteArray big = "{\"version\": \"3.5.0\", \"build\": 900, \"notes\": \""
                           + QByteArray(64 * 1024, 'n') + "\"}";
    // A numeric build decides the question: 700 > 667 asks, 667 does not, and 600 does not even
    // with version 3.4.0. Without a usable numeric build, the dotted version decides: 3.3.2 asks,
    // while 3.3.1 and 3.2.9 do not. Any answer received moves the check on, even an unusable one;
    // oversize, an error status and a time-out leave it due.
    QTest::newRow("newer build") << QByteArray(R"({"version": "3.3.1", "build": 700})") << 200 << false << true << true;
    QTest::newRow("same build") << QByteArray(R"({"version": "3.3.1", "build": 667})") << 200 << false << false << true;
    QTest::newRow("older build, higher version")
      << QByteArray(R"({"version": "3.4.0", "build": 600})") << 200 << false << false << true;
    QTest::newRow("no build, newer version") << QByteArray(R"({"version": "3.3.2"})") << 200 << false << true << true;
    QTest::newRow("no usable build, same version")
      << QByteArray(R"({"version": "3.3.1", "build": "700"})") << 200 << false << false << true;
    QTest::newRow("no build, older version") << QByteArray(R"({"version": "3.2.9"})") << 200 << false << false << true;
    QTest::newRow("version not dotted numbers")
      << QByteArray(R"({"version": "3.4-beta", "build": 900})") << 200 << false << false << true;
    QTest::newRow("not JSON") << QByteArray("<html>Not Found</html>") << 200 << false << false << true;
    QTest::newRow("JSON, not an object") << QByteArray(R"(["3.4.0"])") << 200 << false << false << true;
    QTest::newRow("over 64 KiB") << big << 200 << false << false << false;
    QTest::newRow("error status") << QByteArray(R"({"version": "3.5.0", "build": 900})") << 503 << false << false
                                  << false;
    QTest::newRow("time-out") << QByteArray(R"({"version": "3.5.0", "build": 900})") << 200 << true << false << false;
  }

  void versionCheckDecision()
  {
    QFETCH(QByteArray, document);
    QFETCH(int, status);
    QFETCH(bool, timesOut);
    QFETCH(bool, asks);
    QFETCH(bool, movesOn);
    m_document = document;
    m_status = status;
    if (timesOut) {
      // The test stands in for the 15 s: a host slower than the limit.
      clsMyHttpVersionCheck::oLimits.iTimeoutMs = 300;
      clsMyHttpVersionCheck::oLimits.iDeadlineMs = 300;
      m_delayMs = 3000;
    }
    const double due = frmMain::instance()->dNextVersionCheck;
    const int before = m_server.requestCount(QStringLiteral("/versionchk.json"));
    runCheck();
    QCOMPARE(m_server.requestCount(QStringLiteral("/versionchk.json")) - before, 1);
    // Moving on means about a day (86400 s) from now; 60 s of slack allows for the time the test
    // takes.
    const double expected = movesOn ? clsMyHttpVersionCheck::NowSeconds() + 86400 : due;
    QVERIFY2(qAbs(frmMain::instance()->dNextVersionCheck - expected) < 60,
             qPrintable(QString::number(frmMain::instance()->dNextVersionCheck - expected)));
    if (asks)
      QTRY_VERIFY_WITH_TIMEOUT(updateQuestion() != nullptr, TestSupport::kWaitMs);
    else
      QVERIFY(updateQuestion() == nullptr);
  }

  // "Show Me..." opens the makers' fixed download page, whatever addresses
  // the document names; its notes are shown as plain text, cut.
  void showMeOpensOnlyTheFixedAddress()
  {
    // The document names its own url and download addresses, plus HTML notes padded with 600 extra
    // characters.
    m_document = R"({"version": "3.4.0", "build": 701, "url": "http://evil.test/get",
                     "download": "file:///etc/passwd", "notes": "<a href='http://evil.test/'>Get it</a> )"
                 + QByteArray(600, 'n') + "\"}";
    m_opened->opened.clear();
    runCheck();
    QTRY_VERIFY_WITH_TIMEOUT(updateQuestion() != nullptr, TestSupport::kWaitMs);
    QMessageBox *question = updateQuestion();
    QCOMPARE(question->text(), QStringLiteral("There is a new Quorlight Version available.\n"
                                              "Do you want to get the New Version now?"));
    const QString info = question->informativeText();
    QVERIFY(info.startsWith(QStringLiteral("You are currently using Version 3.3.1. Version 3.4.0 is available.\n\n"
                                           "<a href='http://evil.test/'>Get it</a> nnn")));
    // The notes, from the start of the HTML to the end of the text, are cut to kMaxNotesChars
    // characters.
    QCOMPARE(info.size() - info.indexOf(QStringLiteral("<a href")), clsMyHttpVersionCheck::kMaxNotesChars);
    auto *label = question->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel"));
    QVERIFY(label);
    // Plain-text format shows the markup in the notes literally rather than as a link.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(button(question, QStringLiteral("No, not now.")));
    button(question, QStringLiteral("Show Me..."))->click();
    QTRY_VERIFY(updateQuestion() == nullptr);
    // Only the fixed sGlbVersionCheckUrl is opened; none of the addresses named in the document
    // are.
    QCOMPARE(m_opened->opened, QList<QUrl>{QUrl(Globals::sGlbVersionCheckUrl)});
  }

  void checkRunsOnlyWhenOnAndDue_data()
  {
    QTest::addColumn<bool>("checksOn");
    QTest::addColumn<double>("dueIn");
    QTest::addColumn<bool>("sends");
    // dueIn counts seconds from now: -10 is overdue and 3600 is an hour ahead.
    QTest::newRow("on and due") << true << -10.0 << true;
    QTest::newRow("on, due tomorrow") << true << 3600.0 << false;
    QTest::newRow("off and due") << false << -10.0 << false;
  }

  void checkRunsOnlyWhenOnAndDue()
  {
    QFETCH(bool, checksOn);
    QFETCH(double, dueIn);
    QFETCH(bool, sends);
    Globals::bGlbCheckForUpdates = checksOn;
    const double next = clsMyHttpVersionCheck::NowSeconds() + dueIn;
    frmMain::instance()->dNextVersionCheck = next;
    const int before = m_server.requestCount(QStringLiteral("/versionchk.json"));
    clsMyHttpVersionCheck::Check(frmMain::instance(), frmMain::instance()->dNextVersionCheck);
    // The count is read right after Check returns, so a check that was sent is already pending.
    QCOMPARE(checksUnderway(), sends ? 1 : 0);
    QTRY_COMPARE_WITH_TIMEOUT(checksUnderway(), 0, TestSupport::kWaitMs);
    QCOMPARE(m_server.requestCount(QStringLiteral("/versionchk.json")) - before, sends ? 1 : 0);
    if (!sends) {
      // A check that is not sent leaves the due time exactly as it was set.
      QCOMPARE(frmMain::instance()->dNextVersionCheck, next);
      return;
    }
    // The request carries the application's user agent string.
    QCOMPARE(m_server.requests().last().headers.value("user-agent"), Globals::sGlbUserAgent.toUtf8());
    QVERIFY(qAbs(frmMain::instance()->dNextVersionCheck - (clsMyHttpVersionCheck::NowSeconds() + 86400)) < 60);
    QVERIFY(updateQuestion() == nullptr);
  }

  void newerVersionAsksAfterClosingThePreferences()
  {
    m_document = R"({"version": "3.5.0", "build": 800})";
    m_opened->opened.clear();
    frmPreferences::instance()->Show();
    clsMyHttpVersionCheck::Check(frmMain::instance(), frmMain::instance()->dNextVersionCheck);
    QTRY_VERIFY_WITH_TIMEOUT(updateQuestion() != nullptr, TestSupport::kWaitMs);
    QMessageBox *question = updateQuestion();
    // By the time the question shows, the preferences window is gone or hidden, and the question
    // is window-modal.
    QVERIFY(!frmPreferences::hasInstance() || !frmPreferences::instance()->isVisible());
    QVERIFY(question->informativeText().contains(QStringLiteral("Version 3.3.1. Version 3.5.0 is available.")));
    QCOMPARE(question->windowModality(), Qt::WindowModal);
    button(question, QStringLiteral("No, not now."))->click();
    QTRY_VERIFY(updateQuestion() == nullptr);
    QVERIFY(m_opened->opened.isEmpty());
  }

  void debugWindowSwitchesTheLog()
  {
    // setBDebug keeps the checkbox in step with the flag; clicking the checkbox switches the log
    // itself.
    frmDebug::setBDebug(true);
    frmDebug *window = frmDebug::instance();
    QVERIFY(window->cbDebug->isChecked());
    frmDebug::setBDebug(false);
    QVERIFY(!window->cbDebug->isChecked());
    QVERIFY(!frmDebug::bDebug());

    // Text appended while the log is off is dropped, so the window shows only the line appended
    // after switching on.
    frmDebug::AppendDebugText(QStringLiteral("while off\n"));
    window->cbDebug->click();
    QVERIFY(frmDebug::bDebug());
    frmDebug::AppendDebugText(QStringLiteral("Request: quoros login\n"));
    window->ShowWithin(frmMain::instance());
    QVERIFY(window->isVisible());
    QCOMPARE(window->txtDebug->toPlainText(), QStringLiteral("Request: quoros login\n"));
    // Clear empties both the kept text and the view.
    window->btnClear->click();
    QVERIFY(frmDebug::sDebugText().isEmpty());
    QVERIFY(window->txtDebug->toPlainText().isEmpty());
    window->cbDebug->click();
    // Unchecking the box also turns DebugLog off.
    QVERIFY(!DebugLog::IsOn());
    window->close();
  }

  void aboutWindowShowsTheVersion()
  {
    frmMain *main = frmMain::instance();
    main->FileAbout()->trigger();
    frmInfo *about = frmInfo::instance();
    QVERIFY(about->isVisible());
    // Opened from the menu, the window has a fixed 520x291 size, no frame, and is not modal.
    QCOMPARE(about->size(), QSize(520, 291));
    QCOMPARE(about->minimumSize(), about->maximumSize());
    QVERIFY(about->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(about->windowModality(), Qt::NonModal);
    QCOMPARE(about->lblVersion->text(), Globals::sGlbAppNameAndVersionAndBuild);
    QVERIFY(about->lblVersion->text().contains(QStringLiteral("v3.3.1 (667)")));
    QCOMPARE(about->lblFromTheMakersOf->objectName(), QStringLiteral("lblFromTheMakersOf"));
    QVERIFY(about->lblFromTheMakersOf->text().contains(QStringLiteral(">From the makers of Vellumcatalog</a>")));
    QCOMPARE(about->lblCredits->textFormat(), Qt::PlainText);
    // The credits must name each of these libraries.
    for (const char *library : {"Qt", "ICU", "uchardet", "QtKeychain", "libcanberra", "FFmpeg"})
      QVERIFY2(about->lblCredits->text().contains(QLatin1String(library)), library);
    about->btnOk->click();
    QVERIFY(!about->isVisible());
    // Opened through the preferences helper, the window becomes window-modal, with the main window
    // as its parent.
    frmPreferences::fnShowAboutWithin();
    QVERIFY(about->isVisible());
    QCOMPARE(about->windowModality(), Qt::WindowModal);
    QCOMPARE(about->parentWidget(), main);
    about->close();
  }

  void aboutWindowClosesWithKeys_data()
  {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
  }

  void aboutWindowClosesWithKeys()
  {
    QFETCH(int, key);
    frmInfo *about = frmInfo::instance();
    about->Show();
    QVERIFY(about->isVisible());
    QTest::keyClick(about, Qt::Key(key));
    QVERIFY(!about->isVisible());
  }

  // The makers' line opens the service's home page through the desktop.
  void aboutLinksOpenTheirSites()
  {
    frmInfo *about = frmInfo::instance();
    about->Show();
    m_opened->opened.clear();
    const QString text = about->lblFromTheMakersOf->text();
    // Extracts the href value: start skips the six characters of href=" and the next quote ends
    // the value.
    const qsizetype start = text.indexOf(QLatin1String("href=\"")) + 6;
    emit about->lblFromTheMakersOf->linkActivated(text.mid(start, text.indexOf(QLatin1Char('"'), start) - start));
    QCOMPARE(m_opened->opened, QList<QUrl>{WebHosts::ServiceSiteUrl()});
    about->close();
  }

  // As a user meets it: the version document's setting names the local
  // host, which offers build 700. The question comes at start-up, "Show
  // Me..." opens the download page, and a second start the same day asks the
  // host nothing.
  void startUpAsksOncePerDay()
  {
    m_document = R"({"version": "3.3.1", "build": 700})";
    // The address setting and a due time in the past are written to the preferences, so opening
    // the main window reads them.
    f.Prefs().SaveKey(QString::fromLatin1(WebHosts::kVersionCheckAddressKey),
                      m_server.url(QStringLiteral("/versionchk.json")).toString());
    f.Prefs().SaveKey(QStringLiteral("iNextVersionCheck"), clsMyHttpVersionCheck::NowSeconds() - 10);
    const int before = m_server.requestCount(QStringLiteral("/versionchk.json"));
    f.Open(true);
    // Opening the main window runs the start-up check, which sends one request and asks the
    // question.
    QTRY_VERIFY_WITH_TIMEOUT(updateQuestion() != nullptr, TestSupport::kWaitMs);
    QCOMPARE(m_server.requestCount(QStringLiteral("/versionchk.json")) - before, 1);
    m_opened->opened.clear();
    button(updateQuestion(), QStringLiteral("Show Me..."))->click();
    QCOMPARE(m_opened->opened, QList<QUrl>{QUrl(Globals::sGlbVersionCheckUrl)});
    f.Close();
    frmMain *second = f.Open(true);
    // The second open reads the due time that the first answer moved a day on, so no request is
    // sent. Waiting for the About action's text gives start-up time to run before the counts are
    // checked.
    QTRY_COMPARE_WITH_TIMEOUT(second->FileAbout()->text(), QStringLiteral("About..."), TestSupport::kWaitMs);
    QCOMPARE(checksUnderway(), 0);
    QCOMPARE(m_server.requestCount(QStringLiteral("/versionchk.json")) - before, 1);
    QVERIFY(updateQuestion() == nullptr);
  }
};

QUOR_TEST_MAIN(TestSupportWindows)
#include "tst_SupportWindows.moc"
