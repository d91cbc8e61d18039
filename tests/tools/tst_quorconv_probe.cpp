// quorconv's "getinfo" and "extractsubs", run as a child process over the
// fixture videos: track counts, conversion kinds, the files an extraction
// writes and their names, bad command lines and a machine without ffmpeg.
#include "QuorconvHarness.h"
#include "common/TestMain.h"

using namespace QuorconvHarness;

class TestQuorconvProbe : public QObject
{
  Q_OBJECT

private slots:
  // Stops the run early when the harness made no fixture videos, since every data row below gets
  // its path from video() and would otherwise test nothing useful.
  void initTestCase()
  {
    QVERIFY2(!videos().isEmpty(), "the fixture videos could not be made");
  }

  // Each row pairs a video with the one record quorconv must print. A getinfo record has four
  // fields: the word, the track count, the conversion kind and the seconds. An error record has
  // the word "error" and its message.
  void getinfo_data()
  {
    QTest::addColumn<QString>("video");
    QTest::addColumn<QStringList>("answer");
    // Builds the expected getinfo record from its three values. For example, getinfo("2", "2",
    // "3") expects two tracks, kind 2 and 3 seconds.
    const auto getinfo = [](const char *tracks, const char *kind, const char *seconds) {
      return QStringList{QStringLiteral("getinfo"), QLatin1String(tracks), QLatin1String(kind), QLatin1String(seconds)};
    };
    QTest::newRow("H.264 and AAC: remux") << video("plain.mp4") << getinfo("0", "1", "3");
    QTest::newRow("two text tracks, MP3 audio") << video("tracks.mkv") << getinfo("2", "2", "3");
    QTest::newRow("MPEG-4 video, 120 lines") << video("small.mkv") << getinfo("1", "3", "3");
    QTest::newRow("MPEG-4 video, 724 lines") << video("large.mkv") << getinfo("0", "4", "1");
    QTest::newRow("no video") << video("notvideo.mp4")
                              << QStringList{QStringLiteral("error"), QStringLiteral("Unable to probe info from Video File.")};
    // This path names no file. Its message differs from the one for a file that exists but holds
    // no video, so the two rows tell the cases apart.
    QTest::newRow("missing file") << video("missing.mp4")
                                  << QStringList{QStringLiteral("error"), QStringLiteral("Unable to locate video file")};
  }

  void getinfo()
  {
    QFETCH(QString, video);
    QFETCH(QStringList, answer);
    // Keeps the system environment as it is, PATH included, unlike missingFfmpeg, which replaces
    // PATH.
    const Answer got = run(getinfoRequest(video), QProcessEnvironment::systemEnvironment());
    // Expects exactly one record, so any extra output line makes the list longer and fails the
    // row.
    QCOMPARE(got.records(), QList<QStringList>{answer});
    // Error answers must exit with 1 and all others with 0. The "missing file" row starts with
    // "error", so it expects 1.
    QCOMPARE(got.exitCode, answer.first() == QLatin1String("error") ? 1 : 0);
  }

  void extractsubs_data()
  {
    QTest::addColumn<QString>("video");
    QTest::addColumn<QStringList>("names");
    // Each expected name is the prefix, the video's base name, the track number counted from 1,
    // the language code when the track has one, then ".srt". small.mkv's track has no language, so
    // its name has no code part.
    QTest::newRow("two tracks with languages") << video("tracks.mkv")
                                               << QStringList{QStringLiteral("@Embedded-tracks.1.en.srt"),
                                                              QStringLiteral("@Embedded-tracks.2.de.srt")};
    QTest::newRow("a track without language") << video("small.mkv")
                                              << QStringList{QStringLiteral("@Embedded-small.1.srt")};
  }

  // Exactly the counted tracks are written, as UTF-8 SRT, each named in
  // its own record, and nothing else lands in the folder.
  void extractsubs()
  {
    QFETCH(QString, video);
    QFETCH(QStringList, names);
    // The temporary folder is removed when it goes out of scope, so each row starts empty, which
    // the exact listing below relies on.
    QTemporaryDir folder;
    const Answer got = run(extractRequest(video, folder.path(), QStringLiteral("@Embedded-")),
                           QProcessEnvironment::systemEnvironment());
    QList<QStringList> expected;
    for (const QString &name : names)
      expected << QStringList{QStringLiteral("extractsubs"), QStringLiteral("saved"), folder.filePath(name)};
    QCOMPARE(got.records(), expected);
    // Hidden files are listed too, so a stray dot-file fails the row. Sorting by name matches the
    // order of the expected names, because track 1 sorts before track 2.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), names);
    QFile first(folder.filePath(names.first()));
    QVERIFY(first.open(QIODevice::ReadOnly));
    const QByteArray text = first.readAll();
    // Only the first file's content is checked: it must contain an SRT timing arrow and the cue
    // text "Track 0 again". On failure the text itself is printed.
    QVERIFY2(text.contains(" --> ") && text.contains("Track 0 again"), text.constData());
    // Cross-checks the extraction against getinfo: field 1, the track count, must equal the number
    // of files written. For tracks.mkv that is 2 against two names.
    QCOMPARE(getinfo(video).value(1).toInt(), names.size());
  }

  // plain.mp4 has no text tracks (its getinfo row reports 0), so extraction must answer one "none"
  // record naming the video and write nothing.
  void extractWithoutTracksAnswersOneRecord()
  {
    QTemporaryDir folder;
    const Answer got = run(extractRequest(video("plain.mp4"), folder.path(), QStringLiteral("@Embedded-")),
                           QProcessEnvironment::systemEnvironment());
    QCOMPARE(got.records(), (QList<QStringList>{{QStringLiteral("extractsubs"), QStringLiteral("none"),
                                                 video("plain.mp4")}}));
    QVERIFY(QDir(folder.path()).isEmpty());
  }

  void extractIntoMissingFolderFails()
  {
    QTemporaryDir folder;
    // The "gone" subfolder is never created, so the request must fail with an error rather than
    // make the folder.
    const Answer got = run(extractRequest(video("tracks.mkv"), folder.filePath(QStringLiteral("gone")), QStringLiteral("x")),
                           QProcessEnvironment::systemEnvironment());
    // On failure, the message shows the raw standard output.
    QVERIFY2(got.error().startsWith(QLatin1String("Unable to get info from file:")), got.out.constData());
    QVERIFY(QDir(folder.path()).isEmpty());
  }

  // A prefix with separators stays a file name inside the folder.
  void extractPrefixCannotLeaveTheFolder()
  {
    // The prefix holds "../", a shell substitution and quotes. The expected name ".._$(touch x)
    // \"q\" small.1.srt" shows only the slash turned into "_", with everything else kept as
    // written.
    QTemporaryDir parent;
    QDir(parent.path()).mkdir(QStringLiteral("out"));
    const Answer got = run(extractRequest(video("small.mkv"), parent.filePath(QStringLiteral("out")),
                                          QStringLiteral("../$(touch x) \"q\" ")),
                           QProcessEnvironment::systemEnvironment());
    // small.mkv has one track, so one saved record is expected.
    QCOMPARE(got.records().size(), 1);
    // Only "out" may sit beside the output folder: nothing is written one level up and no file "x"
    // appears there.
    QCOMPARE(QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("out")});
    // Hidden must be listed because the resulting name begins with a dot.
    QCOMPARE(QDir(parent.filePath(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral(".._$(touch x) \"q\" small.1.srt")});
  }

  // Each row breaks one rule of the command line: a check value computed for another path (the
  // video path with "x" added), no "-d" delimiter, an unknown word, or "convert" given these
  // arguments.
  void badCommandLines_data()
  {
    QTest::addColumn<QStringList>("args");
    const QString plain = video("plain.mp4");
    QTest::newRow("wrong check value") << QStringList{QStringLiteral("getinfo"), plain, QStringLiteral("-d"), D,
                                                      convCheck(plain + QLatin1Char('x'))};
    QTest::newRow("missing delimiter") << QStringList{QStringLiteral("getinfo"), plain, convCheck(plain)};
    QTest::newRow("unknown word") << QStringList{QStringLiteral("probe"), plain, QStringLiteral("-d"), D, convCheck(plain)};
    QTest::newRow("convert with an extra argument")
      << QStringList{QStringLiteral("convert"), plain, QStringLiteral("-d"), D, convCheck(plain)};
  }

  void badCommandLines()
  {
    QFETCH(QStringList, args);
    const Answer got = run(args, QProcessEnvironment::systemEnvironment());
    // All these rows must give the same "Error Code 5" message and exit with 1.
    QVERIFY2(got.error().contains(QLatin1String("Error Code 5")), got.out.constData());
    QCOMPARE(got.exitCode, 1);
  }

  // Without ffmpeg every request names the missing tool.
  void missingFfmpeg_data()
  {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("getinfo") << getinfoRequest(video("plain.mp4"));
    // The output folder exists, so only the missing ffmpeg can cause the failure.
    QTest::newRow("extractsubs") << extractRequest(video("tracks.mkv"), QDir::tempPath(), QStringLiteral("x"));
    QTest::newRow("convert") << convertRequest(video("plain.mp4"));
  }

  void missingFfmpeg()
  {
    QFETCH(QStringList, args);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With PATH holding a single directory that does not exist, no ffmpeg can be found, while
    // every other variable keeps its system value.
    env.insert(QStringLiteral("PATH"), QStringLiteral("/nonexistent"));
    const Answer got = run(args, env);
    QVERIFY2(got.error().contains(QLatin1String("Unable to locate helper executable: ffmpeg")), got.out.constData());
  }

  // Each row sets one environment variable that changes how quorconv answers getinfo. The expected
  // output is the exact bytes on standard output, trailing newline included; "empty output"
  // expects nothing at all.
  void testControls_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("forced error") << QStringLiteral("QUORCONV_ERROR_GETINFO") << QStringLiteral("seems to be down")
                                  << QByteArray("error{|}seems to be down\n");
    QTest::newRow("empty output") << QStringLiteral("QUORCONV_EMPTY") << QStringLiteral("getinfo=1") << QByteArray();
    QTest::newRow("delay") << QStringLiteral("QUORCONV_DELAY_MS") << QStringLiteral("getinfo=300")
                           << QByteArray("getinfo{|}0{|}1{|}3\n");
  }

  void testControls()
  {
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QByteArray, output);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(name, value);
    QElapsedTimer clock;
    clock.start();
    const Answer got = run(getinfoRequest(video("plain.mp4")), env);
    // Compares the raw output rather than parsed records, so the delimiter and the final newline
    // are checked too.
    QCOMPARE(got.out, output);
    // Only the delay row checks time. The timer started before the process was launched, so its
    // time counts toward the 300 ms set in that row.
    if (name.endsWith(QLatin1String("DELAY_MS")))
      QVERIFY(clock.elapsed() >= 300);
  }

private:
  // Returns the first getinfo record of a video. extractsubs reads its field 1 as the track count.
  QStringList getinfo(const QString &video)
  {
    return run(getinfoRequest(video), QProcessEnvironment::systemEnvironment()).first();
  }
};

QUOR_TEST_MAIN(TestQuorconvProbe)
#include "tst_quorconv_probe.moc"
