// The two programs of the Helpers folder behind the video debug window:
// ffprobe hands its arguments to the system's ffprobe, or writes a short
// report where that is missing; MP4Box -info lists what a converted .m4v
// holds.
#include "common/TestMain.h"
#include "common/TinyVideos.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// iExit stays -1, with empty output, when the helper does not finish in time.
struct Run
{
  int iExit = -1;
  QString sOutput;
};

// Runs a helper of the Helpers folder, both output streams merged.
Run runHelper(const QString &name, const QStringList &args, const QString &systemFfprobe = QString())
{
  QProcess process;
  // Merged so that messages written to standard error are searched as well.
  process.setProcessChannelMode(QProcess::MergedChannels);
  // The environment is replaced only when a path is given. A path to a file that does not exist,
  // as ffprobeReportsWithoutTheSystemOne passes, makes the helper write its short report.
  if (!systemFfprobe.isNull()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUOR_SYSTEM_FFPROBE"), systemFfprobe);
    process.setProcessEnvironment(environment);
  }
  // The helpers' folder comes from the QUORLIGHT_HELPERS environment variable.
  process.start(QDir(qEnvironmentVariable("QUORLIGHT_HELPERS")).filePath(name), args);
  // After 60 s the default Run is returned, so a hung helper fails the exit-code checks.
  if (!process.waitForFinished(60000))
    return {};
  return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

QStringList probeArgs(const QString &file)
{
  // -v error keeps logging to errors only. -show_format and -show_streams print key=value
  // sections, which the tests match line by line.
  return {"-v", "error", "-show_format", "-show_streams", file};
}

} // namespace

class TestVideoProbes : public QObject
{
  Q_OBJECT
  QTemporaryDir m_dir;
  // Made once for all tests. m_late is an M4V built with the `false` flag, which the header test
  // expects to list its media data first. m_mkv is also the source of every copy in the report
  // test.
  QString m_m4v, m_late, m_mkv;

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    m_m4v = m_dir.filePath(QStringLiteral("Converted.m4v"));
    m_late = m_dir.filePath(QStringLiteral("Late Header.mp4"));
    m_mkv = m_dir.filePath(QStringLiteral("Plain.mkv"));
    // Each maker returns an empty string on success.
    QCOMPARE(TinyVideos::MakeM4v(m_m4v), QString());
    QCOMPARE(TinyVideos::MakeM4v(m_late, false), QString());
    QCOMPARE(TinyVideos::MakeMkv(m_mkv), QString());
  }

  void ffprobeRunsTheSystemOne()
  {
    const Run run = runHelper(QStringLiteral("ffprobe"), probeArgs(m_m4v));
    QCOMPARE(run.iExit, 0);
    QVERIFY2(run.sOutput.contains(QStringLiteral("\nformat_name=mov,mp4,m4a")), qPrintable(run.sOutput));
    QVERIFY(run.sOutput.contains(QStringLiteral("codec_name=mov_text\n")));
    QVERIFY(!run.sOutput.contains(QStringLiteral("short report")));
    const Run missing = runHelper(QStringLiteral("ffprobe"), probeArgs(m_dir.filePath(QStringLiteral("none.mkv"))));
    // With the system ffprobe in use, a missing file gives a non-zero exit code.
    QVERIFY(missing.iExit != 0);
  }

  void ffprobeReportsWithoutTheSystemOne_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    QTest::newRow("mp4") << "a.mp4" << "mov,mp4,m4a";
    // Every row copies the same MKV, so the reported format follows the file's extension, upper
    // case included. ".ts" is not recognised and reports "unknown".
    QTest::newRow("m4v") << "b.M4V" << "mov,mp4,m4a";
    QTest::newRow("mov") << "c.mov" << "mov,mp4,m4a";
    QTest::newRow("mkv") << "d.mkv" << "matroska,webm";
    QTest::newRow("other") << "e.ts" << "unknown";
  }

  void ffprobeReportsWithoutTheSystemOne()
  {
    QFETCH(QString, name);
    QFETCH(QString, format);
    const QString file = m_dir.filePath(name);
    QVERIFY(QFile::copy(m_mkv, file));
    const Run run = runHelper(QStringLiteral("ffprobe"), probeArgs(file), m_dir.filePath(QStringLiteral("no-ffprobe")));
    QCOMPARE(run.iExit, 0);
    QVERIFY2(run.sOutput.contains(QStringLiteral("short report")), qPrintable(run.sOutput));
    QVERIFY(run.sOutput.contains(QStringLiteral("\nformat_name=") + format + QLatin1Char('\n')));
    // The report's size line must equal the copy's actual byte count.
    QVERIFY(run.sOutput.contains(QStringLiteral("\nsize=%1\n").arg(QFileInfo(file).size())));
  }

  // What the listing of the converter's output must hold.
  void mp4boxListsTheConvertedMovie()
  {
    const Run run = runHelper(QStringLiteral("MP4Box"), {QStringLiteral("-info"), m_m4v});
    QCOMPARE(run.iExit, 0);
    const QString &text = run.sOutput;
    for (const QString &line : {
           QStringLiteral("Major Brand M4V  - version 512 - compatible brands: M4V  isom iso2\n"),
           QStringLiteral("Duration 00:00:01.000 (timescale 1000)\n"),
           QStringLiteral("Movie header before media data: yes (progressive download)\n"),
           QStringLiteral("\tName: Tiny Movie\n"),
           QStringLiteral("Chapters: 2\n"),
           QStringLiteral("\tChapter #1 - 00:00:00.000 - \"Intro\"\n"),
           QStringLiteral("\tChapter #2 - 00:00:00.500 - \"End\"\n"),
           QStringLiteral("# Track 1 Info - ID 1 - Handler vide - Codec mp4v - Language und\n"
                          "\tMedia Duration 00:00:01.000 - 5 samples\n"),
           QStringLiteral("- Handler sbtl - Codec tx3g - Language eng\n"),
         })
      QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + text));
    // The cover's byte count is matched by a pattern, since only its form is fixed.
    QVERIFY(QRegularExpression(QStringLiteral("\nCover: png, \\d+ bytes\n")).match(text).hasMatch());
  }

  void mp4boxTellsWhereTheHeaderLies()
  {
    const Run run = runHelper(QStringLiteral("MP4Box"), {QStringLiteral("-info"), m_late});
    QCOMPARE(run.iExit, 0);
    QVERIFY2(run.sOutput.contains(QStringLiteral("Movie header before media data: no (media data first)\n")),
             qPrintable(run.sOutput));
  }

  void mp4boxRefusesOtherFiles()
  {
    const Run run = runHelper(QStringLiteral("MP4Box"), {QStringLiteral("-info"), m_mkv});
    QCOMPARE(run.iExit, 1);
    QVERIFY(run.sOutput.contains(QStringLiteral("no ISO media file")));
    // Without -info the helper exits with 2, while a file that is not ISO media exits with 1.
    QCOMPARE(runHelper(QStringLiteral("MP4Box"), {m_m4v}).iExit, 2);
  }
};

QUOR_TEST_MAIN(TestVideoProbes)
#include "tst_videoprobes.moc"
