// The main window and the service session: it signs on in the slow part of
// its start-up, and its members forward to the session.
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "common/QuorosFixture.h"
#include "helpers/VcSession.h"
#include "mainwindow/frmMain.h"
#include "mock/AccountSecretStoreFake.h"
#include "platform/AccountSecrets.h"
#include "state/Globals.h"

class tst_MainWindowSession : public QObject
{
  Q_OBJECT

private slots:
  void init() { fixture = std::make_unique<QuorosFixture>(); }
  void cleanup() { fixture.reset(); }

  void mainWindowSignsOnAtStart()
  {
    Platform::setAccountSecrets(std::make_unique<AccountSecretStoreFake>());
    frmMain *window = frmMain::instance();
    QVERIFY(window->tmrLogin->isActive());
    QCOMPARE(window->tmrLogin->interval(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(Globals::bGlbVcConnected, TestSupport::kWaitMs);
    QCOMPARE(window->oVcTokenTime(), VcSession::instance().oVcTokenTime);
    QCOMPARE(window->ErrorParser("reset by peer"), QStringLiteral("Connection Error."));
    QVERIFY(!Globals::bGlbVcConnected);
    window->tmrLogin_Action();
    QTRY_VERIFY_WITH_TIMEOUT(Globals::bGlbVcConnected, TestSupport::kWaitMs);
  }

private:
  std::unique_ptr<QuorosFixture> fixture;
};

QUOR_TEST_MAIN(tst_MainWindowSession)
#include "tst_MainWindowSession.moc"
