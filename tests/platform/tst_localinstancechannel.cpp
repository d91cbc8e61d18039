// The single-instance channel: its messages, the running instance's side, and
// a real second start handing its file to the running application.
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "platform/LocalInstanceChannel.h"

#include <QLocalSocket>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Slots either drive a LocalInstanceChannel directly or start the real application through
// QUOR_APP_BIN and read its debug log on standard error.
class TestLocalInstanceChannel : public QObject
{
  Q_OBJECT

  // A started copy of the application whose standard error is collected.
  struct Instance
  {
    QProcess process;
    QByteArray err;
    QByteArray readErr()
    {
      // Newly arrived output is appended to err, and the whole log is returned, so repeated
      // polling still finds earlier lines.
      err += process.readAllStandardError();
      return err;
    }
  };

  static void startApp(QProcess &process, const QStringList &args, const QString &workDir)
  {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform needs no display; forced stderr logging and the enabled debug
    // categories produce the lines the test waits for.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"),
               QStringLiteral("quorlight.instance.debug=true;quorlight.documents.debug=true;quorlight.startup.debug=true"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workDir);
    // The program to start is read from the QUOR_APP_BIN environment variable.
    process.start(qEnvironmentVariable("QUOR_APP_BIN"), args);
  }

  static QString touch(const QString &path)
  {
    QFile f(path);
    // Opening the file for writing creates it empty; the path is returned so it can be used
    // inline.
    f.open(QIODevice::WriteOnly);
    return path;
  }

private slots:
  void handOverMessage_data()
  {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("files");
    // Paths with a quote and a newline must survive encoding and decoding unchanged.
    const QStringList odd{QStringLiteral("/videos/a \"b\".mkv"), QStringLiteral("/videos/line\nbreak.srt")};
    QTest::newRow("round trip") << LocalInstanceChannel::EncodeHandOver(odd) << true << odd;
    // An empty list is a valid message: a reopen with no files.
    QTest::newRow("reopen") << LocalInstanceChannel::EncodeHandOver({}) << true << QStringList();
    // A relative path makes the whole message invalid.
    QTest::newRow("relative path") << QByteArray("{\"files\":[\"movie.srt\"]}\n") << false << QStringList();
    // Well-formed messages naming what is no absolute native path.
    const auto naming = [](const QStringList &paths) { return LocalInstanceChannel::EncodeHandOver(paths); };
    QTest::newRow("resource path") << naming({":/icons/app.png"}) << false << QStringList();
    QTest::newRow("NUL in a path") << naming({QStringLiteral("/videos/a") + QChar(u'\0') + QStringLiteral("b.mkv")})
                                   << false << QStringList();
    QTest::newRow("empty path") << naming({""}) << false << QStringList();
    // A file URL is not a native path, so it is rejected.
    QTest::newRow("file URL") << naming({"file:///videos/a.mkv"}) << false << QStringList();
    // One bad path rejects the whole message; no partial list is returned.
    QTest::newRow("one bad among good") << naming({"/videos/a.mkv", ":/b"}) << false << QStringList();
    QTest::newRow("not a list") << QByteArray("{\"files\":\"/a\"}\n") << false << QStringList();
    QTest::newRow("not JSON") << QByteArray("open /a\n") << false << QStringList();
  }

  void handOverMessage()
  {
    QFETCH(QByteArray, line);
    QFETCH(bool, valid);
    QFETCH(QStringList, files);
    // Every message ends with a newline, and a valid one has exactly one, so the encoder must
    // escape newlines inside paths.
    QVERIFY(line.endsWith('\n'));
    QVERIFY(line.count('\n') == 1 || !valid);
    QStringList decoded;
    // The return value tells whether the message is valid; decoded is filled with the paths.
    QCOMPARE(LocalInstanceChannel::DecodeHandOver(line, &decoded), valid);
    if (valid)
      QCOMPARE(decoded, files);
  }

  void runningInstanceTakesHandOvers()
  {
    QTemporaryDir dir;
    LocalInstanceChannel channel(dir.filePath(QStringLiteral("channel")));
    // After the claim, the channel folder must give neither group nor others execute (search)
    // permission.
    QVERIFY(channel.claim({}));
    QCOMPARE(QFileInfo(dir.filePath(QStringLiteral("channel"))).permissions() & (QFileDevice::ExeGroup | QFileDevice::ExeOther),
             QFileDevice::Permissions());
    channel.listen();
    // The spies record every filesReceived and reopenRequested signal.
    QSignalSpy files(&channel, &InstanceChannel::filesReceived);
    QSignalSpy reopen(&channel, &InstanceChannel::reopenRequested);

    auto send = [&](const QByteArray &message) {
      // Each socket is parented to the test object, so it lives until the test ends.
      auto *socket = new QLocalSocket(this);
      socket->connectToServer(channel.socketPath());
      // The inner lambda gives QVERIFY a void function to return from, since send itself returns a
      // socket.
      [&] { QVERIFY(socket->waitForConnected(TestSupport::kWaitMs)); }();
      socket->write(message);
      return socket;
    };

    QLocalSocket *first = send(LocalInstanceChannel::EncodeHandOver({QStringLiteral("/videos/a b.mkv")}));
    QTRY_COMPARE_WITH_TIMEOUT(files.size(), 1, TestSupport::kWaitMs);
    // The first argument of the first signal carries the decoded list.
    QCOMPARE(files.first().first().toStringList(), QStringList{QStringLiteral("/videos/a b.mkv")});
    // The test waits for either a reply or a closed connection; the reply must be "ok\n".
    QTRY_VERIFY_WITH_TIMEOUT(first->bytesAvailable() > 0 || first->state() == QLocalSocket::UnconnectedState,
                             TestSupport::kWaitMs);
    QCOMPARE(first->readAll(), QByteArray("ok\n"));

    // An empty list raises reopenRequested instead of filesReceived.
    send(LocalInstanceChannel::EncodeHandOver({}));
    QTRY_COMPARE_WITH_TIMEOUT(reopen.size(), 1, TestSupport::kWaitMs);

    QLocalSocket *bad = send("{\"files\":[\"relative.srt\"]}\n");
    // An invalid message makes the running side close the connection and emit nothing, so the
    // files count stays at 1.
    QTRY_COMPARE_WITH_TIMEOUT(bad->state(), QLocalSocket::UnconnectedState, TestSupport::kWaitMs);
    QCOMPARE(files.size(), 1);
  }

  // Another start finds the folder taken while the instance runs, and free
  // as soon as it has gone, though its lock file stays behind.
  void lockLastsAsLongAsItsHolder()
  {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("channel"));
    const QByteArray lockPath = QFile::encodeName(folder + QStringLiteral("/instance.lock"));
    // An flock lock belongs to one open file, so a second descriptor in this same process is
    // refused while the channel holds its lock; a missing lock file counts as not taken.
    auto takenByOther = [&] {
      const int fd = ::open(lockPath.constData(), O_RDWR | O_CLOEXEC);
      if (fd < 0)
        return false;
      // LOCK_NB makes the attempt fail at once instead of waiting for the lock.
      const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
      ::close(fd);
      return taken;
    };
    {
      LocalInstanceChannel running(folder);
      QVERIFY(running.claim({}));
      QVERIFY(takenByOther());
    }
    // Destroying the channel releases the lock but leaves the lock file in place.
    QVERIFY(QFile::exists(QString::fromLocal8Bit(lockPath)));
    QVERIFY(!takenByOther());
    LocalInstanceChannel next(folder);
    // A new claim succeeds on the leftover file and holds it again.
    QVERIFY(next.claim({}));
    QVERIFY(takenByOther());
  }

  // The whole road: the running application gets the file that a second start
  // was given, and the second start ends at once.
  void secondStartHandsItsFileToTheRunningApplication()
  {
    QTemporaryDir work;
    const QString early = touch(work.filePath(QStringLiteral("first.srt")));
    const QString late = touch(work.filePath(QStringLiteral("Later Movie.mkv")));

    Instance first;
    startApp(first.process, {early}, work.path());
    // Startup may be slow, so the wait for "listening on" gets 60 seconds; the later lines then
    // show the first file opened and the window identity set.
    QTRY_VERIFY_WITH_TIMEOUT(first.readErr().contains("listening on"), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(first.readErr().contains("HandleDroppedDocument " + early.toUtf8()), TestSupport::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(first.readErr().contains("identity: Vellum Catalog - Quorlight v3.3.1"), TestSupport::kWaitMs);

    Instance second;
    // The second start gets a relative name; it resolves that name in the shared working folder,
    // because the running side accepts only absolute paths.
    startApp(second.process, {QStringLiteral("Later Movie.mkv")}, work.path());
    QVERIFY(second.process.waitForFinished(60000));
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), 0);
    // The second start must never have begun listening itself.
    QVERIFY2(!second.readErr().contains("listening on"), second.err.constData());

    // The running application receives the absolute path of the later file.
    QTRY_VERIFY_WITH_TIMEOUT(first.readErr().contains("HandleDroppedDocument " + late.toUtf8()), TestSupport::kWaitMs);
    QCOMPARE(first.process.state(), QProcess::Running);
    // The first instance is still running, so it is killed.
    first.process.kill();
    first.process.waitForFinished(30000);
  }
};

QUOR_TEST_MAIN(TestLocalInstanceChannel)
#include "tst_localinstancechannel.moc"
