// The shell launcher against real child processes: the stand-in helper for
// what reaches it and what comes back, and small system programs linked into
// a private helpers' folder for silence, crashes and output that comes in
// pieces (fed through a FIFO that the test writes into).
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "common/QuorosFixture.h"
#include "jobs/ShellLauncher.h"

#include "helpers/DebugLog.h"
#include "helpers/ErrorParser.h"
#include "helpers/HelperAnswer.h"
#include "util/MethodsTools.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the callbacks of one run received.
struct Received
{
  QList<QByteArray> chunks;
  QList<QByteArray> outputs;
  QList<QByteArray> written;
  QList<qint64> pids;

  HelperLauncher::Callbacks Callbacks()
  {
    return {[this](const QByteArray &chunk) { chunks << chunk; },
            [this](const QByteArray &output, const QByteArray &own, qint64 pid) {
              outputs << output;
              written << own;
              pids << pid;
            }};
  }
};

// A request of that helper, waited on unless said otherwise.
JobRequest Request(const QString &helper, const QStringList &args, bool stream = false, bool waited = true)
{
  JobRequest request{helper, args, {}, stream};
  request.bAnswerIfSilent = waited;
  return request;
}

// Whether the process has gone (and been reaped) from the system.
bool Gone(qint64 pid)
{
  return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

// The message of the error record an answer carries; empty when none.
QString ErrorMessage(const QByteArray &output)
{
  for (const QString &line : HelperAnswer::Lines(HelperAnswer::Text(output))) {
    const QStringList fields = HelperAnswer::Fields(line);
    if (HelperAnswer::IsKind(fields, u"error"))
      return ErrorParser::Judge(fields.value(1)).sMessage;
  }
  return QString();
}

// A private helpers' folder whose helpers are links to system programs.
class LinkedHelpers
{
public:
  LinkedHelpers() : folder("QUORLIGHT_HELPERS", dir.path().toUtf8()) {}

  bool Link(const QString &helper, const QString &program)
  {
    const QString target = QStandardPaths::findExecutable(program);
    return !target.isEmpty() && QFile::link(target, dir.filePath(helper));
  }

  QTemporaryDir dir;

private:
  ScopedEnv folder;
};

} // namespace

class tst_ShellLauncher : public QObject
{
  Q_OBJECT

private slots:
  void init() { fixture = std::make_unique<QuorosFixture>(); }
  void cleanup()
  {
    MethodsTools::SetMissingHelperHandler({});
    fixture.reset();
  }

  // The arguments reach the helper unchanged (no shell sees them), the run
  // is logged with its secrets hidden, and its whole answer comes once with
  // its process id; a run that did not ask for pieces gets none.
  void runHandsOnItsWholeAnswer()
  {
    Globals::sGlbVcToken = QStringLiteral("token-7f3a");
    DebugLog::NoteSecrets();  // as the session does when it stores a token
    DebugLog::SetOn(true);
    const QString marker = fixture->dir.filePath("pwned");
    const QString path = fixture->dir.filePath(QStringLiteral("it's \"my\" $(touch %1) `touch %1` ünïcode.srt").arg(marker));
    const QStringList args{QStringLiteral("ldetect"), path, QStringLiteral("-g"), QString(), QStringLiteral("-t"),
                           Globals::sGlbVcToken, QStringLiteral("-s")};
    ShellLauncher launcher;
    Received received;
    const quint64 run = launcher.Launch(Request(QStringLiteral("quoros"), args), received.Callbacks());
    QVERIFY(run != 0);
    QVERIFY(launcher.IsRunning(run));
    QVERIFY(received.outputs.isEmpty());  // never inside Launch

    QTRY_COMPARE_WITH_TIMEOUT(received.outputs.size(), 1, TestSupport::kWaitMs);
    QCOMPARE(received.pids.size(), 1);
    const qint64 pid = received.pids.first();
    QVERIFY(pid > 0);
    QVERIFY(!received.outputs.first().trimmed().isEmpty());
    QCOMPARE(received.written.first(), received.outputs.first());
    QVERIFY(received.chunks.isEmpty());
    QVERIFY(!launcher.IsRunning(run));
    QCOMPARE(fixture->Requests().value(0), args);
    QVERIFY(!QFileInfo::exists(marker));
    const QString log = DebugLog::Text();
    QVERIFY2(log.startsWith(QStringLiteral("----------------------------------\nRequest: quoros ldetect ")), qPrintable(log));
    QVERIFY(log.contains(QStringLiteral(" -t *** -s\nGot PID: %1\n").arg(pid)));
    QVERIFY(!log.contains(Globals::sGlbVcToken));
  }

  // An aborted run's process ends at once and nothing of it comes back;
  // the other runs go on and answer.
  void abortedRunEndsSilently()
  {
    ScopedEnv delay("QUOROS_DELAY_MS", "1500");
    ShellLauncher launcher;
    Received aborted, other;
    const QStringList args{QStringLiteral("guessit"), QStringLiteral("x")};
    const quint64 first = launcher.Launch(Request(QStringLiteral("quoros"), args, true), aborted.Callbacks());
    const quint64 second = launcher.Launch(Request(QStringLiteral("quoros"), args, true), other.Callbacks());
    // The process id is known once the process has started.
    QTRY_VERIFY_WITH_TIMEOUT(launcher.Pid(first) > 0, TestSupport::kWaitMs);
    const qint64 pid = launcher.Pid(first);
    launcher.Abort(first);
    QVERIFY(!launcher.IsRunning(first));
    QCOMPARE(launcher.Pid(first), 0);
    QVERIFY(launcher.IsRunning(second));
    QTRY_VERIFY_WITH_TIMEOUT(Gone(pid), TestSupport::kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(other.outputs.size(), 1, TestSupport::kWaitMs);
    QVERIFY(aborted.outputs.isEmpty());
    QVERIFY(aborted.chunks.isEmpty());
  }

  // A run stopped before its start is reported back still has its request
  // entry, with the process id of the helper that was started.
  void runStoppedAtOnceIsLogged()
  {
    DebugLog::SetOn(true);
    ScopedEnv delay("QUOROS_DELAY_MS", "1500");
    ShellLauncher launcher;
    Received received;
    const quint64 run =
      launcher.Launch(Request(QStringLiteral("quoros"), {QStringLiteral("guessit"), QStringLiteral("x")}), received.Callbacks());
    launcher.Abort(run);
    const QRegularExpression entry(QStringLiteral("^-{34}\nRequest: quoros guessit x\nGot PID: ([1-9][0-9]*)\n$"));
    QTRY_VERIFY_WITH_TIMEOUT(entry.match(DebugLog::Text()).hasMatch(), TestSupport::kWaitMs);
    const qint64 pid = entry.match(DebugLog::Text()).captured(1).toLongLong();
    QTRY_VERIFY_WITH_TIMEOUT(Gone(pid), TestSupport::kWaitMs);
    QVERIFY(received.outputs.isEmpty());
  }

  // A helper that stays silent, crashes or is missing still ends its run.
  // Where something waits on the run, with an error record whose message
  // tells what went wrong; where nothing waits, the output goes on exactly
  // as read (here: nothing), but a helper that cannot start is still told.
  void runWithoutAnswerEndsInError_data()
  {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("waited");
    QTest::addColumn<QString>("message");
    const QString commandError = QStringLiteral("External Application Command Error");
    QTest::newRow("silent") << QStringLiteral("true") << true << commandError;
    QTest::newRow("crashed") << QStringLiteral("sleep") << true << commandError;
    QTest::newRow("missing") << QString() << true << QStringLiteral("External Application Not Found.");
    QTest::newRow("silent, nothing waits") << QStringLiteral("true") << false << QString();
    QTest::newRow("crashed, nothing waits") << QStringLiteral("sleep") << false << QString();
    QTest::newRow("missing, nothing waits") << QString() << false << QStringLiteral("External Application Not Found.");
  }

  void runWithoutAnswerEndsInError()
  {
    QFETCH(QString, program);
    QFETCH(bool, waited);
    QFETCH(QString, message);
    LinkedHelpers helpers;
    QStringList missing;
    MethodsTools::SetMissingHelperHandler([&missing](const QString &text) { missing << text; });
    if (!program.isEmpty())
      QVERIFY(helpers.Link(QStringLiteral("quoros"), program));
    ShellLauncher launcher;
    Received received;
    const quint64 run =
      launcher.Launch(Request(QStringLiteral("quoros"), {QStringLiteral("600")}, false, waited), received.Callbacks());
    if (program == QLatin1String("sleep")) {
      QTRY_VERIFY_WITH_TIMEOUT(launcher.Pid(run) > 0, TestSupport::kWaitMs);
      QCOMPARE(::kill(pid_t(launcher.Pid(run)), SIGSEGV), 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(received.outputs.size(), 1, TestSupport::kWaitMs);
    QCOMPARE(ErrorMessage(received.outputs.first()), message);
    if (message.isEmpty())
      QCOMPARE(received.outputs.first(), QByteArray());
    // The record is the run's own, never the helper's words.
    QCOMPARE(received.written.first(), QByteArray());
    QCOMPARE(missing.size(), program.isEmpty() ? 1 : 0);
    QVERIFY(!launcher.IsRunning(run));
  }

  // A run that asked for pieces gets each piece while the helper still
  // runs, and the whole output, all pieces together, when it ends.
  void streamsPiecesAsTheyCome()
  {
    LinkedHelpers helpers;
    QVERIFY(helpers.Link(QStringLiteral("cat"), QStringLiteral("cat")));
    const QString fifo = helpers.dir.filePath("feed");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Open for reading and writing, so that this end never waits for the
    // helper; the helper reads to the end once it is closed.
    const int feed = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(feed >= 0);
    auto closeFeed = qScopeGuard([feed] { ::close(feed); });
    ShellLauncher launcher;
    Received received;
    const quint64 run = launcher.Launch(Request(QStringLiteral("cat"), {fifo}, true), received.Callbacks());

    QCOMPARE(::write(feed, "first\n", 6), 6);
    QTRY_COMPARE_WITH_TIMEOUT(received.chunks.join(), QByteArray("first\n"), TestSupport::kWaitMs);
    QVERIFY(launcher.IsRunning(run));
    QVERIFY(received.outputs.isEmpty());

    QCOMPARE(::write(feed, "second\n", 7), 7);
    closeFeed.dismiss();
    ::close(feed);
    QTRY_COMPARE_WITH_TIMEOUT(received.outputs.size(), 1, TestSupport::kWaitMs);
    QCOMPARE(received.outputs.first(), QByteArray("first\nsecond\n"));
    QCOMPARE(received.chunks.join(), received.outputs.first());
  }

private:
  std::unique_ptr<QuorosFixture> fixture;
};

QUOR_TEST_MAIN(tst_ShellLauncher)
#include "tst_ShellLauncher.moc"
