// The support windows the main window needs: the version check against a
// local web server and its update question, the debug log window and its
// switch, and the About window.
#include "common/LocalHttpServer.h"
#include "common/MainWindowFixture.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "app/App.h"
#include "state/Globals.h"
#include "helpers/DebugLog.h"
#include "mainwindow/frmMain.h"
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
  return clsMyHttpVersionCheck::PendingCount();
}

} // namespace

class TestSupportWindows : public QObject
{
  Q_OBJECT
  MainWindowFixture f;
  LocalHttpServer m_server;
  QByteArray m_document;

private slots:
  void initTestCase()
  {
    f.Install();
    App::instance()->InitIdentity();
    QVERIFY(m_server.listen());
    m_server.route(QStringLiteral("/versionchk.json"), [this](const LocalHttpServer::Request &) {
      LocalHttpServer::Response answer;
      answer.contentType = "application/json";
      answer.body = m_document;
      return answer;
    });
    f.Open();
  }

  void init()
  {
    Globals::sGlbVersionCheckJsonFile = m_server.url(QStringLiteral("/versionchk.json")).toString();
    Globals::bGlbCheckForUpdates = true;
    frmMain::instance()->dNextVersionCheck = clsMyHttpVersionCheck::NowSeconds() - 10;
    m_document = R"({"version": "3.3.1", "build": 667})";
  }

  void offers_data()
  {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("newer");
    QTest::newRow("later version") << QByteArray(R"({"version": "3.4"})") << true << true;
    QTest::newRow("later bug-fix") << QByteArray(R"({"version": "3.3.2", "build": 1})") << true << true;
    QTest::newRow("same version, later build") << QByteArray(R"({"version": "3.3.1", "build": 700})") << true << true;
    QTest::newRow("the running one") << QByteArray(R"({"version": "3.3.1", "build": 667})") << true << false;
    QTest::newRow("earlier, later build") << QByteArray(R"({"version": "3.2.9", "build": 900})") << true << false;
    QTest::newRow("version as a number") << QByteArray(R"({"version": 4})") << false << false;
    QTest::newRow("not a version") << QByteArray(R"({"version": "soon"})") << false << false;
    QTest::newRow("no document") << QByteArray("<html>Not Found</html>") << false << false;
  }

  void offers()
  {
    QFETCH(QByteArray, document);
    QFETCH(bool, valid);
    QFETCH(bool, newer);
    const auto offer = clsMyHttpVersionCheck::ParseDocument(document);
    QCOMPARE(offer.has_value(), valid);
    if (offer)
      QCOMPARE(clsMyHttpVersionCheck::IsNewer(*offer, QStringLiteral("3.3.1"), 667), newer);
  }

  void checkRunsOnlyWhenOnAndDue_data()
  {
    QTest::addColumn<bool>("checksOn");
    QTest::addColumn<double>("dueIn");
    QTest::addColumn<bool>("sends");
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
    QCOMPARE(checksUnderway(), sends ? 1 : 0);
    QTRY_COMPARE_WITH_TIMEOUT(checksUnderway(), 0, TestSupport::kWaitMs);
    QCOMPARE(m_server.requestCount(QStringLiteral("/versionchk.json")) - before, sends ? 1 : 0);
    if (!sends) {
      QCOMPARE(frmMain::instance()->dNextVersionCheck, next);
      return;
    }
    QCOMPARE(m_server.requests().last().headers.value("user-agent"), Globals::sGlbUserAgent.toUtf8());
    QVERIFY(qAbs(frmMain::instance()->dNextVersionCheck - (clsMyHttpVersionCheck::NowSeconds() + 86400)) < 60);
    QVERIFY(updateQuestion() == nullptr);
  }

  void newerVersionAsksAfterClosingThePreferences()
  {
    m_document = R"({"version": "3.5.0", "build": 800})";
    frmPreferences::instance()->Show();
    clsMyHttpVersionCheck::Check(frmMain::instance(), frmMain::instance()->dNextVersionCheck);
    QTRY_VERIFY_WITH_TIMEOUT(updateQuestion() != nullptr, TestSupport::kWaitMs);
    QMessageBox *question = updateQuestion();
    QVERIFY(!frmPreferences::hasInstance() || !frmPreferences::instance()->isVisible());
    QVERIFY(question->informativeText().contains(QStringLiteral("Version 3.3.1. Version 3.5.0 is available.")));
    QCOMPARE(question->windowModality(), Qt::WindowModal);
    for (QAbstractButton *button : question->buttons()) {
      if (button->text() == QStringLiteral("No, not now."))
        button->click();
    }
    QTRY_VERIFY(updateQuestion() == nullptr);
  }

  void noAnswerLeavesTheCheckDue_data()
  {
    QTest::addColumn<QString>("failure");
    QTest::newRow("no connection") << "refused";
    QTest::newRow("document past the size limit") << "large";
    // A byte every 50 ms keeps the transfer going, the deadline ends it.
    QTest::newRow("trickle past the deadline") << "trickle";
  }

  // A fetch that brings no whole answer leaves the check due.
  void noAnswerLeavesTheCheckDue()
  {
    QFETCH(QString, failure);
    const WebFetch::Limits limits = clsMyHttpVersionCheck::oLimits;
    if (failure == QLatin1String("refused")) {
      Globals::sGlbVersionCheckJsonFile = QStringLiteral("http://127.0.0.1:9/versionchk.json");
    } else if (failure == QLatin1String("large")) {
      m_document = "{\"version\": \"3.5.0\", \"padding\": \"" + QByteArray(limits.iMaxBytes, ' ') + "\"}";
    } else {
      clsMyHttpVersionCheck::oLimits.iDeadlineMs = 1000;
      LocalHttpServer::Response trickle;
      trickle.body = QByteArray(R"({"version": "3.5.0"})").leftJustified(200, ' ');
      trickle.dripMs = 50;
      m_server.route(QStringLiteral("/trickle.json"), trickle);
      Globals::sGlbVersionCheckJsonFile = m_server.url(QStringLiteral("/trickle.json")).toString();
    }
    const double next = frmMain::instance()->dNextVersionCheck;
    clsMyHttpVersionCheck::Check(frmMain::instance(), frmMain::instance()->dNextVersionCheck);
    QCOMPARE(checksUnderway(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(checksUnderway(), 0, TestSupport::kWaitMs);
    clsMyHttpVersionCheck::oLimits = limits;
    QCOMPARE(frmMain::instance()->dNextVersionCheck, next);
    QVERIFY(updateQuestion() == nullptr);
  }

  void debugWindowSwitchesTheLog()
  {
    frmDebug::setBDebug(true);
    frmDebug *window = frmDebug::instance();
    QVERIFY(window->cbDebug->isChecked());
    frmDebug::setBDebug(false);
    QVERIFY(!window->cbDebug->isChecked());
    QVERIFY(!frmDebug::bDebug());

    frmDebug::AppendDebugText(QStringLiteral("while off\n"));
    window->cbDebug->click();
    QVERIFY(frmDebug::bDebug());
    frmDebug::AppendDebugText(QStringLiteral("Request: quoros login\n"));
    window->ShowWithin(frmMain::instance());
    QVERIFY(window->isVisible());
    QCOMPARE(window->txtDebug->toPlainText(), QStringLiteral("Request: quoros login\n"));
    window->btnClear->click();
    QVERIFY(frmDebug::sDebugText().isEmpty());
    QVERIFY(window->txtDebug->toPlainText().isEmpty());
    window->cbDebug->click();
    QVERIFY(!DebugLog::IsOn());
    window->close();
  }

  void aboutWindowShowsTheVersion()
  {
    frmMain *main = frmMain::instance();
    main->FileAbout()->trigger();
    frmInfo *about = frmInfo::instance();
    QVERIFY(about->isVisible());
    QCOMPARE(about->size(), QSize(520, 291));
    QVERIFY(about->lblVersion->text().contains(QStringLiteral("v3.3.1 (667)")));
    about->btnOK->click();
    QVERIFY(!about->isVisible());
    frmPreferences::fnShowAboutWithin();
    QVERIFY(about->isVisible());
    QCOMPARE(about->windowModality(), Qt::WindowModal);
    QCOMPARE(about->parentWidget(), main);
    about->close();
  }
};

QUOR_TEST_MAIN(TestSupportWindows)
#include "tst_SupportWindows.moc"
