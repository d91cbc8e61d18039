// The preferences window in the real main window, against the stand-in
// service helper: opened from the toolbar, the worker delay reaching every
// page, an account typed and signed on with its digest, every choice back
// after a restart (the password only as a hint, never in the preferences),
// the status bar's opener, a quit that takes over a typed account, and the
// relaunch in another language.
#include "common/MainWindowFixture.h"
#include "common/QuorosFixture.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "helpers/VcAccount.h"
#include "i18n/AppLanguage.h"
#include "mainwindow/MainToolbarPreferencesButton.h"
#include "mainwindow/NSToolbarMain.h"
#include "mainwindow/StatusTextCanvas.h"
#include "mainwindow/TrayPresence.h"
#include "mainwindow/cntStatusBar.h"
#include "mainwindow/frmMain.h"
#include "mock/AccountSecretStoreFake.h"
#include "mock/PreferencesStoreFake.h"
#include "controls/KxAutoSizeButton.h"
#include "preferences/PrefsToolBar.h"
#include "preferences/frmPreferences.h"
#include "services/DesktopOpen.h"
#include "state/KxPrefs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Clicks the toolbar's preferences button and returns the window's single instance, so the click
// must already have created and shown it when mouseClick returns.
frmPreferences *OpenFromToolbar(frmMain *window)
{
  QTest::mouseClick(window->oMainToolbar->BtPreferences, Qt::LeftButton);
  return frmPreferences::instance();
}

// The QPointer turns null only when the window object is deleted, so the key has to end in
// deletion, not just hiding; the wait fails after TestSupport::kWaitMs.
void CloseWith(frmPreferences *prefs, QWidget *focus, Qt::Key key)
{
  QPointer<frmPreferences> gone = prefs;
  QTest::keyClick(focus, key);
  QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), TestSupport::kWaitMs);
}

// Each recorded request is an argument list with its command first. A match needs "login" there
// and both the user and the digest anywhere among the arguments, so {"login", "alice", digest}
// matches, while an empty list of requests gives false.
bool HasLogin(const QList<QStringList> &requests, const QString &user, const QString &digest)
{
  for (const QStringList &args : requests) {
    if (args.value(0) == QLatin1String("login") && args.contains(user) && args.contains(digest))
      return true;
  }
  return false;
}

} // namespace

class TestPreferencesRoad : public QObject
{
  Q_OBJECT

  MainWindowFixture f;

private slots:
  void initTestCase()
  {
    f.Install();
    // Web addresses go to a function that does nothing, so no test starts a browser.
    DesktopOpen::fnOpenUrl = [](const QUrl &) {};
  }

  void cleanup()
  {
    // Deleting the single preferences window lets the next test build a fresh one instead of
    // finding this test's pages and fields.
    if (frmPreferences::hasInstance())
      delete frmPreferences::instance();
    f.Close();
  }

  void roadOfANewUser()
  {
    QuorosFixture quoros;
    f.SetStored();
    // Sets the remembered page to 0, which the first opening is checked to show.
    Globals::iGlbPreferencePanel = 0;
    frmMain *window = f.Open();
    window->show();

    frmPreferences *prefs = OpenFromToolbar(window);
    QVERIFY(prefs->isVisible());
    QCOMPARE(prefs->Panel()->currentIndex(), 0);
    QCOMPARE(prefs->PageHeight(), 472);

    // One slider value reaches every page's info timer and page 1's upload timer: 250 gives "250
    // ms" and an interval of 250 on each.
    prefs->sldrGenRequestDelay()->setValue(250);
    QCOMPARE(prefs->lblGenRequestDelayMs()->text(), QStringLiteral("250 ms"));
    for (int page = 0; page < kPanelPages; ++page)
      QCOMPARE(f.Fake(page)->tmrProcessGetInfo()->interval(), 250);
    QCOMPARE(f.Fake(1)->tmrProcessUploads()->interval(), 250);

    // Switches to the page holding the two groups of radio buttons before they are clicked.
    prefs->frmPreferencesToolBar()->TBSaveSettings->trigger();
    prefs->rbSSAllOrFirst(0)->click();
    prefs->rbSSHI(1)->click();

    prefs->frmPreferencesToolBar()->TBVc->trigger();
    // The account page is shorter than the first page's 472.
    QCOMPARE(prefs->PageHeight(), 228);
    QTest::keyClicks(prefs->txtVcUsername(), QStringLiteral("alice"));
    QTest::keyClicks(prefs->txtVcPassword(), QStringLiteral("open sesame"));
    // Computed from the same text that is typed, so the login request and the secret store can be
    // matched against it.
    const QString digest = VcAccount::PasswordDigest(QStringLiteral("open sesame"));
    // Return in the password field closes the window. The sign-on that follows is seen only in the
    // helper's requests and the connected flag.
    CloseWith(prefs, prefs->txtVcPassword(), Qt::Key_Return);

    QTRY_VERIFY_WITH_TIMEOUT(HasLogin(quoros.Requests(), QStringLiteral("alice"), digest), TestSupport::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Globals::bGlbVcConnected, TestSupport::kWaitMs);
    // The secret store holds exactly one value, and it is the digest, not the typed password.
    QCOMPARE(f.Secrets().secrets.values(), QStringList{digest});

    // Quit and start again: the choices are back, the password only hinted.
    f.Close();
    // The whole preferences store is serialised to JSON so that a plain byte search shows neither
    // the digest nor the password was saved there.
    const QByteArray stored = QJsonDocument(f.Store().values).toJson();
    QVERIFY(!stored.contains(digest.toUtf8()));
    QVERIFY(!stored.contains("open sesame"));
    QuorosFixture::ResetSession();
    window = f.Open();
    // After the restart the digest comes back from the secret store, not from the preferences.
    QTRY_COMPARE_WITH_TIMEOUT(Globals::sGlbVcPassword, digest, TestSupport::kWaitMs);
    prefs = frmPreferences::instance();
    prefs->Show();
    // Page 4 is the account page chosen last in the first session, so the remembered page was
    // saved too.
    QCOMPARE(prefs->Panel()->currentIndex(), 4);
    QCOMPARE(prefs->txtVcUsername()->text(), QStringLiteral("alice"));
    QCOMPARE(prefs->txtVcPassword()->placeholderText(), QStringLiteral("Hidden"));
    QCOMPARE(prefs->sldrGenRequestDelay()->value(), 250);
    QVERIFY(prefs->rbSSAllOrFirst(0)->isChecked());
    QVERIFY(prefs->rbSSHI(1)->isChecked());
  }

  // An account left behind keeps no secret, whether another account took
  // its place or Reset All emptied the account.
  void oldAccountKeepsNoSecret_data()
  {
    QTest::addColumn<bool>("reset");
    QTest::newRow("another account") << false;
    QTest::newRow("Reset All") << true;
  }

  void oldAccountKeepsNoSecret()
  {
    QFETCH(bool, reset);
    QuorosFixture quoros;
    const QString oldDigest = VcAccount::PasswordDigest(QStringLiteral("bob's secret"));
    f.SetStored(QJsonObject{{QStringLiteral("sVcUsername"), QStringLiteral("bob")}});
    // Bob starts with a stored name and his digest in the secret store, so the second window signs
    // on with it before the change.
    f.Secrets().secrets = {{QStringLiteral("bob"), oldDigest}};
    frmMain *window = f.Open();
    window->show();
    QTRY_COMPARE_WITH_TIMEOUT(Globals::sGlbVcPassword, oldDigest, TestSupport::kWaitMs);

    frmPreferences *prefs = OpenFromToolbar(window);
    if (reset) {
      prefs->frmPreferencesToolBar()->TBGeneral->trigger();
      QPointer<frmPreferences> gone = prefs;
      // Restore Defaults closes and deletes the window, so the same null-pointer wait as CloseWith
      // applies.
      QTest::mouseClick(prefs->btnGenRestoreDefaults(), Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), TestSupport::kWaitMs);
    } else {
      prefs->frmPreferencesToolBar()->TBVc->trigger();
      // Selecting "bob" first makes the typed name replace it instead of being appended to it.
      prefs->txtVcUsername()->selectAll();
      QTest::keyClicks(prefs->txtVcUsername(), QStringLiteral("alice"));
      QTest::keyClicks(prefs->txtVcPassword(), QStringLiteral("open sesame"));
      CloseWith(prefs, prefs->txtVcPassword(), Qt::Key_Return);
    }
    f.Close();

    // On failure the message lists the secret store's recorded calls, to show which removal was
    // missed.
    QVERIFY2(!f.Secrets().secrets.contains(QStringLiteral("bob")), qPrintable(f.Secrets().calls.join(", ")));
    const QStringList left = f.Secrets().secrets.keys();
    QCOMPARE(left, reset ? QStringList() : QStringList{"alice"});
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("sVcUsername"), QStringLiteral("x")),
             reset ? QString() : QStringLiteral("alice"));
  }

  // Quitting while the preferences window is open takes over what was typed
  // on the account page, as closing the window would.
  void quitTakesOverTheTypedAccount_data()
  {
    QTest::addColumn<bool>("fromTheTray");
    QTest::newRow("File menu's Quit") << false;
    QTest::newRow("tray's Quit") << true;
  }

  void quitTakesOverTheTypedAccount()
  {
    QFETCH(bool, fromTheTray);
    f.SetStored();
    frmMain *window = f.Open();
    window->show();
    frmPreferences *prefs = OpenFromToolbar(window);
    prefs->frmPreferencesToolBar()->TBVc->trigger();
    QTest::keyClicks(prefs->txtVcUsername(), QStringLiteral("alice"));
    QTest::keyClicks(prefs->txtVcPassword(), QStringLiteral("open sesame"));
    QPointer<frmPreferences> gone = prefs;
    // Only quits from this test are counted; {0} means exactly one quit, with code 0.
    f.quits.clear();
    if (fromTheTray)
      window->Tray()->QuitAction()->trigger();
    else
      window->FileQuit()->trigger();
    QCOMPARE(f.quits, QList<int>{0});
    // These checks run straight after the trigger, with no wait, so the typed account is taken
    // over during the quit itself. Only the window's deletion is awaited.
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("sVcUsername"), QString()), QStringLiteral("alice"));
    QCOMPARE(f.Secrets().secrets.value(QStringLiteral("alice")),
             VcAccount::PasswordDigest(QStringLiteral("open sesame")));
    QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), TestSupport::kWaitMs);
  }

  // A click on the status bar's sign-on text opens the account page this
  // once; the page the user last chose is the one the next opening shows.
  void statusBarOpensTheAccountPageOnce()
  {
    f.SetStored();
    Globals::iGlbPreferencePanel = 2;
    frmMain *window = f.Open();
    Globals::sGlbSignonStatus = QStringLiteral("Alice");
    Globals::bGlbVcConnected = true;
    // The guard clears the sign-on globals even when a failed check returns early, so they never
    // leak into later tests.
    const auto signedOff = qScopeGuard([] {
      Globals::bGlbVcConnected = false;
      Globals::sGlbSignonStatus.clear();
    });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    StatusTextCanvas *text = window->cntStatusBar1()->cvsStatusBar();
    // Grabbing paints the canvas now, which sets whether the sign-on text shows and the sizes used
    // for the click point.
    text->grab();
    QVERIFY(text->bSignOnStatusShown);
    // Aims at the middle of the clickable sign-on width, left of the padlock. With a width of 900,
    // no padlock and a click size of 60, the point's x is 870.
    const QPoint onSignon(text->width() - text->iLockWidth - text->iSignonStatusClickSize / 2, text->height() / 2);
    QTest::mouseMove(text, onSignon);
    QTRY_VERIFY_WITH_TIMEOUT(text->bMouseIsOverSignon, TestSupport::kWaitMs);
    QTest::mouseClick(text, Qt::LeftButton, {}, onSignon);
    QTRY_VERIFY_WITH_TIMEOUT(frmPreferences::hasInstance() && frmPreferences::instance()->isVisible(),
                             TestSupport::kWaitMs);
    QCOMPARE(frmPreferences::instance()->Panel()->currentIndex(), 4);
    QCOMPARE(frmPreferences::instance()->PageHeight(), 228);
    // Opening from the status bar leaves the remembered page at 2, so the next plain Show goes
    // back to page 2.
    QCOMPARE(Globals::iGlbPreferencePanel, 2);
    QPointer<frmPreferences> gone = frmPreferences::instance();
    gone->close();
    QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), TestSupport::kWaitMs);
    // The earlier window was deleted, so this builds a new instance.
    frmPreferences::instance()->Show();
    QCOMPARE(frmPreferences::instance()->Panel()->currentIndex(), 2);
  }

  void relaunchReachesTheServiceHelper()
  {
    // A copy of the service helper in a folder of its own, beside which no
    // application lies: its "start" is recorded and starts nothing.
    QuorosFixture quoros;
    QTemporaryDir app;
    QVERIFY(QDir(app.path()).mkpath(QStringLiteral("Helpers")));
    QVERIFY(QFile::copy(qEnvironmentVariable("QUORLIGHT_HELPERS") + QStringLiteral("/quoros"),
                        app.filePath(QStringLiteral("Helpers/quoros"))));
    // Keeps the old helper folder to restore after the check; the helper is then looked up in the
    // temporary copy.
    const QByteArray helpers = qgetenv("QUORLIGHT_HELPERS");
    qputenv("QUORLIGHT_HELPERS", app.filePath(QStringLiteral("Helpers")).toLocal8Bit());

    f.SetStored();
    frmMain *window = f.Open();
    window->show();
    Globals::sGlbLanguageSystem = "en";
    Globals::sGlbLanguageApp = "en";
    // Answers yes to the relaunch question without a dialog. It is cleared right after the
    // language change, so no other test inherits it.
    frmPreferences::fnAskRelaunch = [](const QString &) { return true; };
    frmPreferences *prefs = frmPreferences::instance();
    prefs->Show();
    const int german = prefs->popAppLanguage()->findData(QStringLiteral("de"));
    // findData gives -1 when "de" is missing, and the check also rules out the first entry.
    QVERIFY(german > 0);
    f.quits.clear();
    prefs->popAppLanguage()->setCurrentIndex(german);
    frmPreferences::fnAskRelaunch = nullptr;

    // The copied helper records a "start" request with the relaunch name instead of starting
    // anything.
    QTRY_VERIFY_WITH_TIMEOUT(quoros.Requests().contains(QStringList({"start", frmMain::RelaunchName()})),
                             TestSupport::kWaitMs);
    qputenv("QUORLIGHT_HELPERS", helpers);
    // The chosen language is saved as a one-entry list, and the relaunch quits the window exactly
    // once, with code 0.
    QCOMPARE(f.Prefs().LoadKey(QString::fromLatin1(AppLanguage::kAppleLanguagesKey), QStringList()),
             QStringList{"de"});
    QCOMPARE(f.quits, QList<int>{0});
  }
};

QUOR_TEST_MAIN(TestPreferencesRoad)
#include "tst_PreferencesRoad.moc"
