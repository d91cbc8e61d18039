#include "common/TestMain.h"
#include "common/TestWait.h"

#include "common/QuorosFixture.h"

#include "shared/BuiltInDefaults.h"
#include "helpers/HelperArgs.h"
#include "state/SessionState.h"
#include "helpers/clsMyShellMain.h"
#include "mock/AccountSecretStoreFake.h"
#include "platform/AccountSecrets.h"
#include "helpers/VcAccount.h"
#include "mock/PreferencesStoreFake.h"
#include "state/KxPrefs.h"

#include <QPointer>
#include <QSignalSpy>

#include <QCryptographicHash>

#include <algorithm>
#include <optional>

namespace {

// Whether the argument vector is a "login" request.
bool IsLogin(const QStringList &args)
{
  return args.value(0) == QLatin1String("login");
}

// A helpers' folder whose quoros is a shell script, in use while it lives.
class ScriptedLoginHelper
{
public:
  // Not executable, it is there but cannot start.
  explicit ScriptedLoginHelper(const QByteArray &body, bool executable = true)
    : folder("QUORLIGHT_HELPERS", QFile::encodeName(dir.path()))
  {
    QFile script(dir.filePath(QStringLiteral("quoros")));
    if (script.open(QIODevice::WriteOnly))
      script.write("#!/bin/sh\n" + body + "\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                          | (executable ? QFileDevice::ExeOwner : QFileDevice::Permissions()));
  }

private:
  QTemporaryDir dir;
  ScopedEnv folder;
};

} // namespace

class tst_VcSession : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase()
  {
    connect(SessionState::instance(), &SessionState::SignedOn, this, [this] { drivers << QStringLiteral("signed on"); });
  }

  void init()
  {
    fixture = std::make_unique<QuorosFixture>();
    drivers.clear();
  }

  void cleanup()
  {
    // The row's log-ins end, and are gone, before its helper goes: one still
    // starting (the next tick, launched at a row's end) would otherwise find
    // no script and tell so on its standard error, into the next row's
    // debug log.
    QVERIFY(EndLogIns());
    scripted.reset();
    fixture.reset();
  }

  // Signed on with or without an account: token, quota, user, sign-on text,
  // and the news that the session is there (the pages' queue drivers run on it).
  void signOn_data()
  {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("uploads");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<qint64>("quota");
    QTest::newRow("anonymous") << "" << "Anonymous User" << "0" << false << qint64(20);
    QTest::newRow("account") << "alice" << "Alice" << "3" << true << qint64(200);
  }

  void signOn()
  {
    QFETCH(QString, user);
    QFETCH(QString, nickname);
    QFETCH(QString, uploads);
    QFETCH(bool, loggedIn);
    QFETCH(qint64, quota);
    Globals::sGlbVcUsername = user;
    Globals::sGlbVcPassword = user.isEmpty() ? QString() : VcAccount::PasswordDigest("open sesame");
    VcSession::instance().ShellLaunchLogin(false);
    QCOMPARE(Globals::sGlbSignonStatus, QStringLiteral("Connecting..."));
    QTRY_VERIFY_WITH_TIMEOUT(Globals::bGlbVcConnected, TestSupport::kWaitMs);
    QVERIFY(!Globals::sGlbVcToken.isEmpty());
    QCOMPARE(Globals::iGlbDownlQuota, quota);
    QCOMPARE(Globals::oGlbVcUserInfo->UserNickName, nickname);
    QCOMPARE(Globals::oGlbVcUserInfo->UploadCnt, uploads);
    QCOMPARE(Globals::oGlbVcUserInfo->bIsLoggedIn, loggedIn);
    QCOMPARE(Globals::oGlbVcUserInfo->IDUser, loggedIn ? QStringLiteral("1042") : QString());
    QCOMPARE(Globals::sGlbSignonStatus, nickname);
    QCOMPARE(drivers, QStringList{"signed on"});
    QVERIFY(VcSession::instance().oVcTokenTime.isValid());
    QVERIFY(clsMyShellMain::MyShellArray.isEmpty());
  }

  // A refused account is sent again at every tick, one log-in at a time,
  // with the refusal in the sign-on text, until the account changes.
  void wrongPasswordIsTriedAgainAtEveryTick()
  {
    Globals::sGlbVcUsername = QStringLiteral("alice");
    Globals::sGlbVcPassword = VcAccount::PasswordDigest("wrong");
    for (int tick = 1; tick <= 2; ++tick) {
      VcSession::instance().ShellLaunchLogin(false);
      VcSession::instance().ShellLaunchLogin(false);  // a tick while it runs
      QCOMPARE(clsMyShellMain::MyShellArray.size(), 1);
      QTRY_VERIFY_WITH_TIMEOUT(clsMyShellMain::MyShellArray.isEmpty(), TestSupport::kWaitMs);
      QCOMPARE(fixture->Requests().size(), tick);
      QCOMPARE(Globals::sGlbSignonStatus, QStringLiteral("Authentication Failure."));
      QVERIFY(!Globals::bGlbVcConnected);
    }

    Globals::sGlbVcPassword = VcAccount::PasswordDigest("open sesame");  // account changed
    VcSession::instance().ShellLaunchLogin(false);
    QTRY_VERIFY_WITH_TIMEOUT(Globals::bGlbVcConnected, TestSupport::kWaitMs);
    QCOMPARE(Globals::sGlbSignonStatus, QStringLiteral("Alice"));
  }

  // Every offline row of the error table takes the session offline with its
  // message; once the service answers again, the next tick signs on (a
  // refused account too, once the service accepts it).
  void errorTakesSessionOffline_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString connection = QStringLiteral("Connection Error.");
    QTest::newRow("maintenance") << "Vc seems to be down" << "Vellumcatalog doing Maintenance. Waiting...";
    QTest::newRow("shut down") << "connection is shut down" << connection;
    QTest::newRow("503") << "bad status code - 503" << connection;
    QTest::newRow("host") << "no such host" << connection;
    QTest::newRow("peer") << "reset by peer" << connection;
    QTest::newRow("eof") << "EOF" << connection;
    QTest::newRow("unknown") << "Unknown Error while communicating with Vc." << connection;
    QTest::newRow("info") << "Couldn't retrieve info." << connection;
    QTest::newRow("status") << "bad status code" << connection;
    QTest::newRow("respone") << "Invalid respone code: 500" << connection;
    QTest::newRow("timeout") << "timeout" << "Connection Timeout Error.";
    QTest::newRow("timed out") << "operation timed out" << "Connection Timeout Error.";
    QTest::newRow("unauthorized") << "401 Unauthorized" << "Authentication Failure.";
  }

  void errorTakesSessionOffline()
  {
    QFETCH(QString, text);
    QFETCH(QString, message);
    QVERIFY(QuorosFixture::SignOn());
    {
      ScopedEnv error("QUOROS_ERROR_LOGIN", text.toUtf8());
      VcSession::instance().ShellLaunchLogin(true);
      QTRY_VERIFY_WITH_TIMEOUT(!Globals::bGlbVcConnected, TestSupport::kWaitMs);
    }
    QCOMPARE(Globals::sGlbLoginError, message);
    QCOMPARE(Globals::sGlbSignonStatus, message);
    QTRY_VERIFY_WITH_TIMEOUT(clsMyShellMain::MyShellArray.isEmpty(), TestSupport::kWaitMs);

    VcSession::instance().ShellLaunchLogin(false);  // the next tick
    QCOMPARE(clsMyShellMain::MyShellArray.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(Globals::bGlbVcConnected, TestSupport::kWaitMs);
  }

  // A log-in helper that answers no record, through the real runner: an
  // answer of blanks and line ends only clears the log-in error (no debug
  // entry, no record); one that wrote nothing, crashed or not, changes
  // nothing; one that cannot start is told by the run's own error record,
  // which becomes the log-in error but never a debug entry. None signs on,
  // and the next tick tries again.
  void answerWithoutRecords_data()
  {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("loginError");
    QTest::addColumn<QString>("signon");
    const QString kept = QStringLiteral("Connection Error.");
    QTest::newRow("blanks and line ends") << QByteArray("printf ' \\n\\n \\t'") << true << QString() << kept;
    QTest::newRow("one line end") << QByteArray("printf '\\n'") << true << QString() << kept;
    QTest::newRow("nothing") << QByteArray("exit 0") << true << kept << kept;
    QTest::newRow("crashed without a word") << QByteArray("kill -SEGV $$") << true << kept << kept;
    const QString notFound = QStringLiteral("External Application Not Found.");
    QTest::newRow("cannot start") << QByteArray("echo 'login{|}t{|}5'") << false << notFound << notFound;
  }

  void answerWithoutRecords()
  {
    QFETCH(QByteArray, script);
    QFETCH(bool, starts);
    QFETCH(QString, loginError);
    QFETCH(QString, signon);
    scripted.emplace(script, starts);
    DebugLog::SetOn(true);
    const QString error = QStringLiteral("Connection Error.");
    Globals::sGlbLoginError = error;
    VcSession::instance().ShellLaunchLogin(false);
    QCOMPARE(Globals::sGlbSignonStatus, error);
    QCOMPARE(clsMyShellMain::MyShellArray.size(), 1);
    // The run leaves the list just before its answer is applied.
    QTRY_VERIFY_WITH_TIMEOUT(clsMyShellMain::MyShellArray.isEmpty(), TestSupport::kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Globals::sGlbLoginError, loginError, TestSupport::kWaitMs);
    QCOMPARE(Globals::sGlbSignonStatus, signon);
    QVERIFY(!Globals::bGlbVcConnected);
    QCOMPARE(drivers, QStringList());
    QCOMPARE(DebugLog::Text().count(QLatin1String(DebugLog::kRule)), 1);  // the request's entry alone
    VcSession::instance().ShellLaunchLogin(false);  // the next tick
    QCOMPARE(clsMyShellMain::MyShellArray.size(), 1);
  }

  // A fresh session is left alone for 1800 s; one second later the tick
  // takes it offline at once and signs on again.
  void tokenAgesPast1800Seconds()
  {
    QVERIFY(QuorosFixture::SignOn());
    const QDateTime signedOn = VcSession::instance().oVcTokenTime;
    const qsizetype sent = fixture->Requests().size();
    QDateTime now = signedOn.addSecs(1800);
    VcSession::instance().fnNow = [&now] { return now; };

    VcSession::instance().ShellLaunchLogin(false);
    QVERIFY(Globals::bGlbVcConnected);
    QVERIFY(clsMyShellMain::MyShellArray.isEmpty());

    now = signedOn.addSecs(1801);
    VcSession::instance().ShellLaunchLogin(false);
    QVERIFY(!Globals::bGlbVcConnected);
    QCOMPARE(Globals::sGlbSignonStatus, QStringLiteral("Connecting..."));
    QTRY_VERIFY_WITH_TIMEOUT(Globals::bGlbVcConnected, TestSupport::kWaitMs);
    QCOMPARE(VcSession::instance().oVcTokenTime, now);
    QCOMPARE(fixture->Requests().size(), sent + 1);
    QVERIFY(IsLogin(fixture->Requests().last()));

    Globals::sGlbVcToken.clear();  // connected without a token: always renewed
    VcSession::instance().ShellLaunchLogin(false);
    QCOMPARE(clsMyShellMain::MyShellArray.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!Globals::sGlbVcToken.isEmpty(), TestSupport::kWaitMs);
    QVERIFY(Globals::bGlbVcConnected);
  }

  // An unforced log-in waits for the one still running; a forced one does
  // not wait, and keeps the session signed on until its answer.
  void oneUnforcedLogInAtATime()
  {
    QVERIFY(QuorosFixture::SignOn());
    ScopedEnv slow("QUOROS_DELAY_MS", "1500");
    VcSession::instance().ShellLaunchLogin(true);
    QVERIFY(Globals::bGlbVcConnected);
    Globals::bGlbVcConnected = false;  // an error elsewhere took it offline
    VcSession::instance().ShellLaunchLogin(false);
    VcSession::instance().ShellLaunchLogin(false);
    QCOMPARE(clsMyShellMain::MyShellArray.size(), 1);
    VcSession::instance().ShellLaunchLogin(true);
    QCOMPARE(clsMyShellMain::MyShellArray.size(), 2);
    // A log-in that runs past the patience no longer holds up the next one.
    const auto clock = VcSession::instance().fnNow;
    const QDateTime later = clock().addSecs(VcSession::kLoginPatienceSeconds);
    VcSession::instance().fnNow = [later] { return later; };
    VcSession::instance().ShellLaunchLogin(false);
    VcSession::instance().fnNow = clock;
    QCOMPARE(clsMyShellMain::MyShellArray.size(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(clsMyShellMain::MyShellArray.isEmpty(), TestSupport::kWaitMs);
    QVERIFY(Globals::bGlbVcConnected);
  }

  // The records of a log-in answer, applied directly.
  void loginRecords_data()
  {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<qint64>("quota");
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<int>("passes");
    QTest::newRow("negative quota") << "login{|}t{|}-5" << qint64(0) << "Anonymous User" << 1;
    QTest::newRow("fraction") << "login{|}t{|}12.9" << qint64(12) << "Anonymous User" << 1;
    QTest::newRow("empty quota") << "login{|}t{|}" << qint64(0) << "Anonymous User" << 1;
    QTest::newRow("quota too large: malformed") << "login{|}t{|}99999999999999999999" << qint64(0) << "Anonymous User" << 1;
    QTest::newRow("capitals, tag first") << "tag{|}x\nLOGIN{|}t{|}5" << qint64(5) << "Anonymous User" << 1;
    QTest::newRow("empty user id") << "login{|}t{|}5{|}{|}Bob{|}r{|}9{|}eng{|}1{|}en" << qint64(5) << "Anonymous User" << 1;
    QTest::newRow("account") << "login{|}t{|}5{|}77{|}Bob{|}r{|}9{|}eng{|}1{|}en" << qint64(5) << "Bob" << 1;
    QTest::newRow("two records") << "login{|}t{|}5\nlogin{|}u{|}6" << qint64(6) << "Anonymous User" << 2;
    QTest::newRow("blank answer") << " \n\n " << qint64(0) << "N/A" << 0;
  }

  void loginRecords()
  {
    QFETCH(QString, answer);
    QFETCH(qint64, quota);
    QFETCH(QString, nickname);
    QFETCH(int, passes);
    Globals::sGlbLoginError = QStringLiteral("old");
    Globals::oGlbVcUserInfo->UserRank = QStringLiteral("kept");
    VcSession::instance().ShellCompleted(answer, 1, QString(), answer);
    QCOMPARE(Globals::sGlbLoginError, QString());
    QCOMPARE(Globals::iGlbDownlQuota, quota);
    QCOMPARE(Globals::oGlbVcUserInfo->UserNickName, nickname);
    QCOMPARE(bool(Globals::bGlbVcConnected), passes > 0);
    QCOMPARE(drivers.size(), passes);
    QCOMPARE(Globals::oGlbVcUserInfo->UserRank, nickname == "Bob" ? QStringLiteral("r") : QStringLiteral("kept"));
  }

  // The sign-on text: the nickname while connected, else the log-in error
  // on one line, else the connecting text.
  void signonText()
  {
    Globals::oGlbVcUserInfo->UserNickName = QStringLiteral("Alice");
    Globals::sGlbLoginError = QStringLiteral("first\nsecond\r\nthird");
    VcSession::instance().SetSignonStatus();
    QCOMPARE(Globals::sGlbSignonStatus, QStringLiteral("first second third"));
    Globals::bGlbVcConnected = true;
    VcSession::instance().SetSignonStatus();
    QCOMPARE(Globals::sGlbSignonStatus, QStringLiteral("Alice"));
    Globals::bGlbVcConnected = false;
    Globals::sGlbLoginError.clear();
    VcSession::instance().SetSignonStatus();
    QCOMPARE(Globals::sGlbSignonStatus, QStringLiteral("Connecting..."));
  }

  // The "login" request's arguments, in order.
  void loginArguments_data()
  {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("digest");
    QTest::addColumn<bool>("override");
    QTest::addColumn<QStringList>("tail");
    QTest::newRow("no account") << "" << "" << false << QStringList{};
    QTest::newRow("no account, override") << "" << "" << true << QStringList{"-j", "http://dev.test/xml-rpc"};
    QTest::newRow("empty digest") << "alice" << "" << false << QStringList{"-u", "alice", "-p", ""};
    QTest::newRow("override first") << "alice" << "ABC" << true
                                    << QStringList{"-j", "http://dev.test/xml-rpc", "-u", "alice", "-p", "ABC"};
  }

  void loginArguments()
  {
    QFETCH(QString, user);
    QFETCH(QString, digest);
    QFETCH(bool, override);
    QFETCH(QStringList, tail);
    Globals::sGlbVcUsername = user;
    Globals::sGlbVcPassword = digest;
    Globals::bGlbHostOverride = override;
    Globals::sGlbHostOverride = QStringLiteral("http://dev.test/xml-rpc");
    const QString check = QString::fromLatin1(
      QCryptographicHash::hash(QByteArray(BuiltInDefaults::kQuorosCheckText) + user.toUtf8(), QCryptographicHash::Md5)
        .toHex());
    QCOMPARE(HelperArgs::Login(), (QStringList{"login", "-d", "{|}", check, "-s"} + tail));
  }

  // With a keyring that answers late, no log-in with the account goes out
  // before the password's digest is there, forced or not, while the sign-on
  // text says that the session is being connected; once the keyring has
  // answered, the log-in carries it. A keyring that never answers counts as
  // not found after the patience, and the sign-on text says so.
  void loginWaitsForTheKeyring_data()
  {
    QTest::addColumn<bool>("answers");
    QTest::newRow("the keyring answers late") << true;
    QTest::newRow("the keyring never answers") << false;
  }

  void loginWaitsForTheKeyring()
  {
    QFETCH(bool, answers);
    const QString digest = VcAccount::PasswordDigest(QStringLiteral("demo"));
    auto *keyring = new AccountSecretStoreFake;
    keyring->secrets.insert(QStringLiteral("demo"), digest);
    keyring->bHold = true;
    Platform::setAccountSecrets(std::unique_ptr<AccountSecretStore>(keyring));
    Globals::oGlbPrefs = std::make_shared<KxPrefs>(true, new PreferencesStoreFake);
    Globals::oGlbPrefs->SaveKey(QString::fromLatin1(VcAccount::kUsernameKey), QStringLiteral("demo"));
    const int patience = std::exchange(VcAccount::iKeyringPatienceMs, answers ? 600000 : 300);
    QSignalSpy loaded(SessionState::instance(), &SessionState::AccountLoaded);

    Globals::bGlbVcConnected = false;
    Globals::sGlbLoginError.clear();
    Globals::sGlbSignonStatus.clear();
    QSignalSpy signon(SessionState::instance(), &SessionState::SignonStatusChanged);
    VcAccount::Load();
    QCOMPARE(Globals::sGlbVcUsername, QStringLiteral("demo"));
    QVERIFY(VcAccount::IsLoading());
    VcSession::instance().ShellLaunchLogin(false);  // the start-up's log-in
    QCOMPARE(Globals::sGlbSignonStatus, QStringLiteral("Connecting..."));
    QVERIFY(!signon.isEmpty());  // the status bar is asked to show it
    VcSession::instance().ShellLaunchLogin(true);
    QVERIFY(clsMyShellMain::MyShellArray.isEmpty());
    QCOMPARE(Globals::sGlbSignonStatus, QStringLiteral("Connecting..."));

    if (answers)
      keyring->AnswerHeld();
    QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, TestSupport::kWaitMs);
    QVERIFY(!VcAccount::IsLoading());
    QCOMPARE(Globals::sGlbVcPassword, answers ? digest : QString());
    QCOMPARE(Globals::sGlbLoginError.isEmpty(), answers);
    VcSession::instance().ShellLaunchLogin(true);
    QCOMPARE(clsMyShellMain::MyShellArray.size(), 1);
    QCOMPARE(HelperArgs::Login().contains(digest), answers);

    VcAccount::iKeyringPatienceMs = patience;
    keyring->AnswerHeld();  // a late answer after the patience changes nothing
    QCOMPARE(loaded.count(), 1);
    Globals::oGlbPrefs.reset();
  }

private:
  // Ends the log-ins still running; true once every one of them is gone,
  // its end heard and its standard error read.
  static bool EndLogIns()
  {
    QList<QPointer<clsMyShellMain>> runs;
    for (clsMyShellMain *run : std::as_const(clsMyShellMain::MyShellArray))
      runs << run;
    clsMyShellMain::KillAll();
    const auto gone = [&runs] {
      return std::all_of(runs.cbegin(), runs.cend(), [](const QPointer<clsMyShellMain> &run) { return run.isNull(); });
    };
    return QTest::qWaitFor(gone, TestSupport::kWaitMs);
  }

  std::unique_ptr<QuorosFixture> fixture;
  // The row's helpers' folder with its script, while the row's runs may use it.
  std::optional<ScriptedLoginHelper> scripted;
  QStringList drivers;
};

QUOR_TEST_MAIN(tst_VcSession)
#include "tst_VcSession.moc"
