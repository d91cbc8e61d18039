// The stand-in service helper's command lines: which argument vectors it
// takes, the check value, the log-in, session tokens, answer form and the
// test controls.
#include "QuorosHarness.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include <QScopeGuard>

#include <unistd.h>

using namespace QuorosHarness;

namespace {

// The plot holds the default delimiter and a line end. fieldsNeverHoldDelimiterOrLineEnd expects
// both to come back as spaces.
const QString kPlot = QStringLiteral("A plot with {|} inside\nand a second line");

// One account (ann with password secret), Heat with kPlot, and two subtitles in English and
// German. Both subtitles are tied to the started video's hash, so a list with every language gives
// two records.
QJsonObject protocolCatalogue(const QString &videoHash)
{
  return {{QStringLiteral("anonymousQuota"), 20},
          {QStringLiteral("accounts"), QJsonArray{account(QStringLiteral("ann"), QStringLiteral("secret"))}},
          {QStringLiteral("titles"),
           QJsonArray{QJsonObject{{QStringLiteral("imdb"), QStringLiteral("0113277")},
                                  {QStringLiteral("kind"), QStringLiteral("movie")},
                                  {QStringLiteral("title"), QStringLiteral("Heat")},
                                  {QStringLiteral("year"), QStringLiteral("1995")},
                                  {QStringLiteral("plot"), kPlot}}}},
          {QStringLiteral("subtitles"),
           QJsonArray{subtitle(QStringLiteral("501"), QStringLiteral("0113277"), QStringLiteral("eng"), {videoHash},
                               srt({QStringLiteral("We are the ones who know it.")})),
                      subtitle(QStringLiteral("502"), QStringLiteral("0113277"), QStringLiteral("ger"), {videoHash},
                               srt({QStringLiteral("Wir sind die, die es wissen.")}))}}};
}

} // namespace

// All tests here share one Fixture and its anonymous token. Tests that need extra environment
// variables copy env() and use the free run() instead of the fixture's.
class TestQuorosProtocol : public QObject
{
  Q_OBJECT

  Fixture *m_fixture = nullptr;
  QString m_video;
  QString m_token;

private slots:
  void initTestCase()
  {
    m_fixture = new Fixture;
    m_video = m_fixture->start(QStringLiteral("videos/Heat.1995.mkv"), &protocolCatalogue);
    m_token = m_fixture->token();
    // An empty token would make every request that uses -t fail, so the suite stops here at once.
    QVERIFY(!m_token.isEmpty());
  }

  void cleanupTestCase() { delete m_fixture; }

  void badCommandLine_data()
  {
    // Each row must end with "Error Code 5", error row 15 and a nonzero exit code.
    QTest::addColumn<QStringList>("args");
    const QString v = QStringLiteral("/movies/Heat.1995.mkv");
    // Most rows start from this valid getbest request and break one thing in it. The path need not
    // exist, since the fault is in the arguments.
    const QStringList getbest = videoRequest(QStringLiteral("getbest"), v, QStringLiteral("token"));
    // Removes the first argument equal to what.
    auto without = [](QStringList args, const QString &what) {
      const qsizetype at = args.indexOf(what);
      args.removeAt(at);
      return args;
    };
    QTest::newRow("no request") << QStringList();
    QTest::newRow("unknown request") << QStringList{QStringLiteral("fetch"), QStringLiteral("-d"), D, check(QString()),
                                                    QStringLiteral("-s")};
    // The check value is computed over a different path than the request's video.
    QTest::newRow("check over another path")
      << QStringList(getbest).replaceInStrings(check(v), check(QStringLiteral("/movies/Other.mkv")));
    QTest::newRow("check value missing") << without(getbest, check(v));
    QTest::newRow("-s missing") << without(getbest, QStringLiteral("-s"));
    // Removes the first empty argument, which is the empty language list, so the option before it
    // loses its value.
    QTest::newRow("empty language list dropped") << without(getbest, QString());
    QTest::newRow("unknown option") << getbest + QStringList{QStringLiteral("-x")};
    // Even an option without a value must not appear twice.
    QTest::newRow("option twice") << getbest + QStringList{QStringLiteral("-s")};
    QTest::newRow("-u without -p") << getbest + QStringList{QStringLiteral("-u"), QStringLiteral("ann")};
    QTest::newRow("second check value") << getbest + QStringList{check(v)};
    // The delimiter may not be empty.
    QTest::newRow("empty delimiter") << QStringList{QStringLiteral("login"), QStringLiteral("-d"), QString(),
                                                    check(QString()), QStringLiteral("-s")};
    // "list" with no video path and no options.
    QTest::newRow("video path missing") << QStringList{QStringLiteral("list")};
    // "get" is checked over the subtitle id, not over the video after "-g".
    QTest::newRow("get checked over -g") << getRequest(QStringLiteral("501"), QStringLiteral("/tmp/x.srt"), m_token)
                                                .replaceInStrings(check(QStringLiteral("501")), check(QStringLiteral("key")));
    // get refuses -u and -p, even with the right password for ann.
    QTest::newRow("get with separate account") << getRequest(QStringLiteral("501"), QStringLiteral("/tmp/x.srt"), m_token)
                                                    + QStringList{QStringLiteral("-u"), QStringLiteral("ann"),
                                                                  QStringLiteral("-p"), md5Upper("secret")};
    // "tryupload" is checked over the subtitle, not over the video.
    QTest::newRow("tryupload checked over video")
      << QStringList{QStringLiteral("tryupload"), v, QStringLiteral("/s.srt"), QStringLiteral("-d"), D,
                     QStringLiteral("-t"), m_token, check(v), QStringLiteral("-s")};
    // upload needs -l; the other parts, including its check over the subtitle path, are in order
    // here.
    QTest::newRow("upload without -l")
      << QStringList{QStringLiteral("upload"), v, QStringLiteral("/s.srt"), QStringLiteral("-i"), QStringLiteral("0113277"),
                     QStringLiteral("-d"), D, check(QStringLiteral("/s.srt")), QStringLiteral("-s")};
    // A -h choice outside the accepted values is refused.
    QTest::newRow("hearing-impaired choice 3") << getbest + QStringList{QStringLiteral("-h"), QStringLiteral("3")};
    // start takes a bare program name; a name with a path is refused.
    QTest::newRow("start with a path") << QStringList{QStringLiteral("start"), QStringLiteral("../bin/quorlight")};
    // start takes exactly one argument after the word.
    QTest::newRow("start with extra argument")
      << QStringList{QStringLiteral("start"), QStringLiteral("quorlight"), QStringLiteral("-s")};
  }

  void badCommandLine()
  {
    QFETCH(QStringList, args);
    const Answer answer = m_fixture->run(args);
    // The raw output is shown as the failure message, so a wrong answer appears in the test log.
    QVERIFY2(answer.error().startsWith(QLatin1String("Error Code 5")), answer.out.constData());
    QCOMPARE(errorRow(answer.error()), 15);
    QVERIFY(answer.exitCode != 0);
  }

  // The same list request as the builder's vector, shuffled and with empty -l and -j values, must
  // give byte-identical output.
  void optionsInAnyOrderAndEmptyArguments()
  {
    const QStringList builderOrder = videoRequest(QStringLiteral("list"), m_video, m_token, QString())
                                     + QStringList{QStringLiteral("-j"), QString()};
    // Option order is free: -s and the check value sit mid-vector and -g comes last. The check is
    // still computed over m_video.
    const QStringList shuffled{QStringLiteral("list"), m_video, QStringLiteral("-s"), QStringLiteral("-j"), QString(),
                               QStringLiteral("-l"), QString(), check(m_video), QStringLiteral("-t"), m_token,
                               QStringLiteral("-d"), D, QStringLiteral("-g"), m_video};
    const Answer first = m_fixture->run(builderOrder);
    const Answer second = m_fixture->run(shuffled);
    QCOMPARE(first.records().size(), 2); // an empty language list means every language
    // The raw bytes are compared, not the parsed records, so even delimiters and line ends must
    // match.
    QCOMPARE(second.out, first.out);
    QCOMPARE(first.exitCode, 0);
  }

  void login_data()
  {
    QTest::addColumn<QStringList>("account");
    QTest::addColumn<int>("fields");
    QTest::addColumn<QString>("error");
    QTest::newRow("anonymous") << QStringList() << 3 << QString();
    QTest::newRow("good password") << QStringList{QStringLiteral("ann"), md5Upper("secret")} << 10 << QString();
    // User names match without regard to case.
    QTest::newRow("user name in capitals") << QStringList{QStringLiteral("ANN"), md5Upper("secret")} << 10 << QString();
    // Passwords are sent as md5Upper hashes. A password differing in one letter's case hashes
    // differently and is refused.
    QTest::newRow("wrong password") << QStringList{QStringLiteral("ann"), md5Upper("Secret")} << 2
                                    << QStringLiteral("401 Unauthorized");
    QTest::newRow("empty password") << QStringList{QStringLiteral("ann"), QString()} << 2
                                    << QStringLiteral("401 Unauthorized");
    QTest::newRow("unknown user") << QStringList{QStringLiteral("bob"), md5Upper("secret")} << 2
                                  << QStringLiteral("401 Unauthorized");
  }

  void login()
  {
    QFETCH(QStringList, account);
    QFETCH(int, fields);
    QFETCH(QString, error);
    // The check value is computed over the user name; account.value(0) gives an empty string for
    // the anonymous row.
    QStringList args{QStringLiteral("login"), QStringLiteral("-d"), D, check(account.value(0)), QStringLiteral("-s")};
    if (!account.isEmpty())
      args << QStringLiteral("-u") << account.at(0) << QStringLiteral("-p") << account.at(1);
    const Answer answer = m_fixture->run(args);
    const QStringList record = answer.first();
    QCOMPARE(answer.records().size(), 1);
    QCOMPARE(record.size(), fields);
    if (!error.isEmpty()) {
      QCOMPARE(answer.error(), error);
      // "401 Unauthorized" corresponds to error row 14.
      QCOMPARE(errorRow(error), 14);
      return;
    }
    QCOMPARE(record.at(0), QStringLiteral("login"));
    QVERIFY(!record.at(1).isEmpty());
    // Field 2 must read as a positive number.
    QVERIFY(record.at(2).toInt() > 0);
    if (fields == 10) {
      // Fields 3 onward of an account log-in come from what account() put into the catalogue for
      // ann.
      QCOMPARE(record.mid(3), (QStringList{QStringLiteral("42"), QStringLiteral("ann N."), QStringLiteral("trusted"),
                                           QStringLiteral("3"), QStringLiteral("eng,ger"), QStringLiteral("7"),
                                           QStringLiteral("en")}));
    }
  }

  void sessionToken_data()
  {
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("accepted");
    // A real token for ann from a fresh log-in. The forged token differs from it only in the last
    // character, which becomes '1' if it was '0' and '0' otherwise (for example "…7f" becomes
    // "…70").
    const QString good = m_fixture->login(QStringLiteral("ann"), QStringLiteral("secret"));
    QString forged = good;
    forged[forged.size() - 1] = forged.endsWith(QLatin1Char('0')) ? QLatin1Char('1') : QLatin1Char('0');
    QTest::newRow("from login") << good << true;
    QTest::newRow("anonymous") << m_token << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("forged") << forged << false;
    QTest::newRow("made up") << QStringLiteral("abc") << false;
  }

  void sessionToken()
  {
    QFETCH(QString, token);
    QFETCH(bool, accepted);
    const Answer answer = m_fixture->run(metaRequest(QStringLiteral("0113277"), token));
    // A rejected token gives an error record instead of the meta record.
    QCOMPARE(answer.first().value(0), accepted ? QStringLiteral("meta") : QStringLiteral("error"));
    if (!accepted)
      QCOMPARE(answer.error(), QStringLiteral("401 Unauthorized"));
  }

  void checkTextFromEnvironment()
  {
    // QUOROS_CHECK_TEXT changes the text that check values are computed with. A check made with
    // the default text is refused, and one made with the new text is accepted.
    QProcessEnvironment env = m_fixture->env();
    env.insert(QStringLiteral("QUOROS_CHECK_TEXT"), QStringLiteral("another text"));
    const QStringList head{QStringLiteral("login"), QStringLiteral("-d"), D};
    QCOMPARE(run(head + QStringList{check(QString()), QStringLiteral("-s")}, env).error(),
             QStringLiteral("Error Code 5: bad check value"));
    QCOMPARE(run(head + QStringList{check(QString(), QStringLiteral("another text")), QStringLiteral("-s")}, env)
               .first()
               .value(0),
             QStringLiteral("login"));
  }

  void fieldsNeverHoldDelimiterOrLineEnd()
  {
    // The second delimiter is unlike the one in the plot, yet the plot field comes back the same,
    // so the default delimiter is replaced even when a different one is in use.
    for (const QString &delimiter : {D, QStringLiteral("#;#")}) {
      QStringList args = metaRequest(QStringLiteral("0113277"), m_token);
      // Replaces the value after -d, leaving the rest of the request unchanged.
      args[args.indexOf(D)] = delimiter;
      const Answer answer = m_fixture->run(args);
      const QStringList lines = QString::fromUtf8(answer.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      QCOMPARE(lines.size(), 1);
      // The answer ends with one line end and holds no carriage return anywhere.
      QVERIFY(answer.out.endsWith('\n') && !answer.out.contains('\r'));
      const QStringList fields = lines.first().split(delimiter);
      QCOMPARE(fields.size(), 27);
      QCOMPARE(fields.at(14), QStringLiteral("A plot with   inside and a second line"));
      QCOMPARE(fields.at(23), QStringLiteral("0113277"));
    }
  }

  void forcedError_data()
  {
    // A QUOROS_ERROR_ variable named after a request word makes that request answer with one error
    // record holding the variable's text.
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("text");
    QTest::newRow("login") << QStringLiteral("QUOROS_ERROR_LOGIN")
                           << QStringList{QStringLiteral("login"), QStringLiteral("-d"), D, check(QString()),
                                          QStringLiteral("-s")}
                           << QStringLiteral("seems to be down");
    QTest::newRow("getbest") << QStringLiteral("QUOROS_ERROR_GETBEST")
                             << videoRequest(QStringLiteral("getbest"), m_video, m_token)
                             << QStringLiteral("bad status code - 503");
    // The id form of list is affected just like the video form.
    QTest::newRow("list by id") << QStringLiteral("QUOROS_ERROR_LIST")
                                << QStringList{QStringLiteral("list"), QStringLiteral("-i"), QStringLiteral("113277"),
                                               QStringLiteral("-d"), D, QStringLiteral("-t"), m_token,
                                               check(QStringLiteral("113277")), QStringLiteral("-l"), QString(),
                                               QStringLiteral("-s")}
                                << QStringLiteral("operation timed out");
  }

  void forcedError()
  {
    QFETCH(QString, variable);
    QFETCH(QStringList, args);
    QFETCH(QString, text);
    QProcessEnvironment env = m_fixture->env();
    env.insert(variable, text);
    const Answer answer = run(args, env);
    // The forced text replaces the whole answer: exactly one record, "error" and the text.
    QCOMPARE(answer.records(), (QList<QStringList>{{QStringLiteral("error"), text}}));
    // Another request word is not touched.
    QCOMPARE(run(metaRequest(QStringLiteral("0113277"), m_token), env).first().value(0), QStringLiteral("meta"));
  }

  void delayAndRecording()
  {
    QProcessEnvironment env = m_fixture->env();
    const QString recordFile = m_fixture->path(QStringLiteral("requests.jsonl"));
    // Delays are given per request word; meta has none and login takes at least 800 ms.
    // QUOROS_RECORD names a file that gets one JSON line per request.
    env.insert(QStringLiteral("QUOROS_DELAY_MS"), QStringLiteral("meta=0,login=800"));
    env.insert(QStringLiteral("QUOROS_RECORD"), recordFile);
    // The recorded line also carries this variable's value, which is checked below.
    env.insert(QStringLiteral("KRVBX"), QStringLiteral("Vellum Catalog - Quorlight v3.3.1"));
    const QStringList login{QStringLiteral("login"), QStringLiteral("-d"), D, check(QString()), QStringLiteral("-s")};
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(run(login, env).first().value(0), QStringLiteral("login"));
    // Only a lower bound is checked, so a slow machine cannot fail this step.
    QVERIFY(clock.elapsed() >= 800);
    const QStringList meta = metaRequest(QStringLiteral("0113277"), m_token);
    QCOMPARE(run(meta, env).first().value(0), QStringLiteral("meta"));

    QFile file(recordFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Two requests give two lines, plus the empty piece after the final line end.
    QCOMPARE(lines.size(), 3);
    const QJsonObject first = QJsonDocument::fromJson(lines.at(0)).object();
    QCOMPARE(first.value(QStringLiteral("argv")).toVariant().toStringList(), login);
    QCOMPARE(first.value(QStringLiteral("KRVBX")).toString(), QStringLiteral("Vellum Catalog - Quorlight v3.3.1"));
    QCOMPARE(QJsonDocument::fromJson(lines.at(1)).object().value(QStringLiteral("argv")).toVariant().toStringList(),
             meta);
  }

  // A held request answers once its file exists; another word is not held.
  void holdUntilTheFileExists()
  {
    QProcessEnvironment env = m_fixture->env();
    const QString release = m_fixture->path(QStringLiteral("release-meta"));
    // QUOROS_HOLD_META names a file whose absence holds meta answers; the log-in below must still
    // answer at once.
    env.insert(QStringLiteral("QUOROS_HOLD_META"), release);
    const QStringList login{QStringLiteral("login"), QStringLiteral("-d"), D, check(QString()), QStringLiteral("-s")};
    QCOMPARE(run(login, env).first().value(0), QStringLiteral("login"));

    QProcess process;
    process.setProcessEnvironment(env);
    // Started directly with QProcess, so the test can watch the request before it answers.
    process.start(helper(), metaRequest(QStringLiteral("0113277"), m_token));
    QVERIFY(process.waitForStarted(TestSupport::kWaitMs));
    // A short look only: it proves the answer does not come by itself.
    QVERIFY(!process.waitForFinished(300));
    // Creating the file, even empty, releases the held answer.
    m_fixture->writeFile(release, "");
    QVERIFY(process.waitForFinished(TestSupport::kWaitMs));
    // The held answer is a normal meta record with the default delimiter.
    QVERIFY(process.readAllStandardOutput().startsWith("meta{|}"));
  }

  // The helper starts the application from the parent of its own folder.
  void startRelaunchesTheApplication()
  {
    // Builds app/Helpers/quoros with the application script beside the Helpers folder, in app/.
    const QString helpers = m_fixture->path(QStringLiteral("app/Helpers"));
    QVERIFY(QDir().mkpath(helpers));
    QVERIFY(QFile::copy(helper(), helpers + QStringLiteral("/quoros")));
    const QString marker = m_fixture->path(QStringLiteral("app/started"));
    // The script writes the path it was started with into the marker file.
    m_fixture->writeFile(m_fixture->path(QStringLiteral("app/fakeapp")),
                         "#!/bin/sh\necho \"$0\" > \"" + marker.toUtf8() + "\"\n");
    // Without the execute bit the helper could not start the script.
    QFile::setPermissions(m_fixture->path(QStringLiteral("app/fakeapp")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess process;
    process.start(helpers + QStringLiteral("/quoros"), {QStringLiteral("start"), QStringLiteral("fakeapp")});
    QVERIFY(process.waitForFinished(TestSupport::kWaitMs));
    QCOMPARE(process.exitCode(), 0);
    // A successful start prints nothing.
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    // The marker can appear after the helper has exited, so the check polls until the wait ends.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), TestSupport::kWaitMs);

    // A program that is not there gives an error record starting with Error Code 5 and a nonzero
    // exit.
    process.start(helpers + QStringLiteral("/quoros"), {QStringLiteral("start"), QStringLiteral("missingapp")});
    QVERIFY(process.waitForFinished(TestSupport::kWaitMs));
    QVERIFY(process.exitCode() != 0);
    QVERIFY(process.readAllStandardOutput().startsWith("error{|}Error Code 5"));
  }

  // The relaunch waits for the user's own copy of the application to end,
  // never for another user's copy of it on the same machine.
  void startWaitsOnlyForTheUsersOwnCopy_data()
  {
    QTest::addColumn<bool>("otherUser");
    QTest::newRow("the user's own copy runs: waited for") << false;
    QTest::newRow("another user's copy runs: not waited for") << true;
  }

  void startWaitsOnlyForTheUsersOwnCopy()
  {
    QFETCH(bool, otherUser);
    // Switching to another user needs root, so that row is skipped for other users.
    if (otherUser && ::getuid() != 0)
      QSKIP("only root can run a copy of the application as another user");
    const QString shell = QStringLiteral("/bin/bash");
    if (!QFileInfo(shell).isExecutable())
      QSKIP("no bash to stand for the application");
    // Each row has its own folder, so its copy, marker and release files never meet the other
    // row's.
    const QString app = m_fixture->path(otherUser ? QStringLiteral("shared") : QStringLiteral("own"));
    const QString helpers = app + QStringLiteral("/Helpers");
    QVERIFY(QDir().mkpath(helpers));
    QVERIFY(QFile::copy(helper(), helpers + QStringLiteral("/quoros")));
    // The application is a shell of its own, so that its running copies run
    // this very executable; started without arguments, it runs the start-up
    // file its environment names, which leaves the marker.
    const QString program = app + QStringLiteral("/fakeapp");
    // The application is a copy of bash.
    QVERIFY(QFile::copy(shell, program));
    // The other user reaches the program: every folder on the way that
    // keeps others out (this test's own temporary ones) lets them pass.
    for (QDir folder(app); !folder.isRoot(); folder.cdUp()) {
      const QFile::Permissions now = QFile::permissions(folder.path());
      // Only folders that deny others execute permission are changed; group and other execute bits
      // are added to what is there.
      if (!now.testFlag(QFile::ExeOther))
        QVERIFY(QFile::setPermissions(folder.path(), now | QFile::ExeGroup | QFile::ExeOther));
    }
    const QString marker = app + QStringLiteral("/started");
    const QString release = app + QStringLiteral("/release");
    const QString startup = app + QStringLiteral("/startup.sh");
    // BASH_ENV below is set only in the environment of the start request, so the waiting copy
    // never runs this file and never writes the marker.
    m_fixture->writeFile(startup, "echo started > '" + marker.toUtf8() + "'\n");

    // A copy that runs until the release file appears.
    QProcess copy;
    // The modifier runs in the child before exec. It sets the group first, since a process that
    // has dropped root cannot change its group any more. If either call fails, the child exits
    // with 126.
    if (otherUser)
      copy.setChildProcessModifier([] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
          ::_exit(126);
      });
    // With -c, the argument after the script becomes $0, so the loop waits for the release file.
    copy.start(program, {QStringLiteral("-c"), QStringLiteral("while [ ! -e \"$0\" ]; do sleep 0.1; done"), release});
    QVERIFY2(copy.waitForStarted(TestSupport::kWaitMs), qPrintable(copy.errorString()));
    // Writing the release file on every way out, failed checks included, stops the copy from
    // outliving the test.
    auto released = qScopeGuard([&] {
      m_fixture->writeFile(release, "");
      copy.waitForFinished(TestSupport::kWaitMs);
    });

    QProcess start;
    // The system environment is used, not the fixture's, with a wait far longer than the test's
    // own waits. Any start seen here therefore comes from the copy ending and not from the wait
    // running out.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BASH_ENV"), startup);
    environment.insert(QStringLiteral("QUOROS_START_WAIT_MS"), QStringLiteral("600000"));  // beyond the test
    start.setProcessEnvironment(environment);
    start.start(helpers + QStringLiteral("/quoros"), {QStringLiteral("start"), QStringLiteral("fakeapp")});
    // The helper itself returns at once with code 0; the waiting and relaunch go on after it has
    // exited.
    QVERIFY(start.waitForFinished(TestSupport::kWaitMs));
    QCOMPARE(start.exitCode(), 0);
    if (otherUser) {
      QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), TestSupport::kWaitMs);
      // The other user's copy still runs, so the start did not wait for it.
      QCOMPARE(copy.state(), QProcess::Running);  // started beside the other user's copy
      return;
    }
    QVERIFY(!QFileInfo::exists(marker));  // not while the copy runs
    // Releasing the user's own copy lets the waiting relaunch go ahead and write the marker.
    m_fixture->writeFile(release, "");
    QVERIFY(copy.waitForFinished(TestSupport::kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), TestSupport::kWaitMs);
  }
};

QUOR_TEST_MAIN(TestQuorosProtocol)
#include "tst_quoros_protocol.moc"
