// The command line: every argument after the program's name names a file,
// one that begins with "-" included, and a started application opens such a
// file while the framework's own options still reach the framework; a name
// that names nothing is told on the status bar.
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "app/Startup.h"

#include <QProcess>

class TestCommandLine : public QObject
{
  Q_OBJECT

  static QString inWork(const QString &name) { return QDir::current().absoluteFilePath(name); }

private slots:
  void filesFromCommandLine_data()
  {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("no arguments") << QStringList{"quorlight"} << QStringList();
    QTest::newRow("relative names, a leading dash among them")
      << QStringList{"quorlight", "-rf.mkv", "Movie.mkv"} << QStringList{inWork("-rf.mkv"), inWork("Movie.mkv")};
    QTest::newRow("option-like names") << QStringList{"quorlight", "--help", "-v", "-"}
                                       << QStringList{inWork("--help"), inWork("-v"), inWork("-")};
    QTest::newRow("first -- passed over, a second is a name")
      << QStringList{"quorlight", "--", "-x.srt", "--"} << QStringList{inWork("-x.srt"), inWork("--")};
    QTest::newRow("absolute path and file URL")
      << QStringList{"quorlight", "/videos/a b.mkv", "file:///videos/c%20d.srt"}
      << QStringList{"/videos/a b.mkv", "/videos/c d.srt"};
    QTest::newRow("empty argument and NUL in a file URL skipped")
      << QStringList{"quorlight", "", "file:///videos/a%00b.mkv", "a.mkv"} << QStringList{inWork("a.mkv")};
  }

  void filesFromCommandLine()
  {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, files);
    QCOMPARE(Startup::FilesFromCommandLine(arguments), files);
  }

  // The framework takes -platform and its value out before the application
  // reads its arguments; the rest are files, whatever they begin with.
  void startedApplicationOpensNamesBeginningWithADash()
  {
    QTemporaryDir work;
    for (const char *name : {"-rf.mkv", "--version"}) {
      QFile file(work.filePath(QString::fromLatin1(name)));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quorlight.documents.debug=true"));
    app.setProcessEnvironment(env);
    app.setWorkingDirectory(work.path());
    app.start(qEnvironmentVariable("QUOR_APP_BIN"),
              {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-rf.mkv"), QStringLiteral("--"),
               QStringLiteral("--version")});
    QVERIFY(app.waitForStarted(30000));
    QByteArray err;
    auto opened = [&](const QString &name) {
      err += app.readAllStandardError();
      return err.contains("HandleDroppedDocument " + work.filePath(name).toUtf8() + '\n');
    };
    QTRY_VERIFY_WITH_TIMEOUT(opened(QStringLiteral("-rf.mkv")), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(opened(QStringLiteral("--version")), TestSupport::kWaitMs);
    QCOMPARE(app.state(), QProcess::Running);
    app.kill();
    app.waitForFinished(30000);
    err += app.readAllStandardError();
    QVERIFY2(!err.contains("HandleDroppedDocument " + work.filePath(QStringLiteral("-platform")).toUtf8()),
             err.constData());
    QVERIFY2(!err.contains("HandleDroppedDocument " + work.filePath(QStringLiteral("offscreen")).toUtf8()),
             err.constData());
    QVERIFY2(!err.contains("Unknown option"), err.constData());
  }

  // A name on the command line that names nothing is not dropped without a
  // word: the status bar says why, once the window has painted, so that the
  // message has its whole time on the screen.
  void missingFileIsToldAfterTheFirstPaint()
  {
    QTemporaryDir work;
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quorlight.window.debug=true"));
    app.setProcessEnvironment(env);
    app.setWorkingDirectory(work.path());
    app.start(qEnvironmentVariable("QUOR_APP_BIN"), {QStringLiteral("Missing.mkv")});
    QVERIFY(app.waitForStarted(30000));
    QByteArray err;
    const QByteArray told = "Status text Cannot open \"Missing.mkv\": there is no file or folder of that name\n";
    QTRY_VERIFY_WITH_TIMEOUT((err += app.readAllStandardError()).contains(told), 60000);
    app.kill();
    app.waitForFinished(30000);
    const qsizetype painted = err.indexOf("First paint\n");
    QVERIFY2(painted >= 0 && painted < err.indexOf(told), err.constData());
  }
};

QUOR_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
