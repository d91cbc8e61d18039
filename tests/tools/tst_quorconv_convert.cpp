// quorconv's "convert", run as a child process: the whole road of a job file
// into an MP4 in the TV library, its chunks in order; forced failures and
// bad input, each ending in an error chunk with the library unchanged; a
// kill in mid-conversion; two conversions importing at once.
#include "QuorconvHarness.h"
#include "common/TestMain.h"
#include "platform/LinuxTvLibrary.h"

#include <csignal>

using namespace QuorconvHarness;

namespace {

// The processes whose parent is pid.
QList<qint64> childrenOf(qint64 pid)
{
  // Each thread of pid has its own children file of space-separated ids, so the ids from all
  // threads are joined.
  QList<qint64> children;
  QDirIterator tasks(QStringLiteral("/proc/%1/task").arg(pid), QDir::Dirs | QDir::NoDotAndDotDot);
  while (tasks.hasNext()) {
    QFile file(tasks.next() + QStringLiteral("/children"));
    if (file.open(QIODevice::ReadOnly))
      for (const QByteArray &child : file.readAll().split(' '))
        if (!child.trimmed().isEmpty())
          children << child.trimmed().toLongLong();
  }
  return children;
}

// Gone, or a zombie that nobody has reaped yet: it runs no more.
bool isRunning(qint64 pid)
{
  // A missing stat file means the process is gone.
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly))
    return false;
  const QByteArray text = stat.readAll();
  // The state letter follows the command name in parentheses. The last ')' is used because the
  // name itself may contain one. In "4711 (ffmpeg) Z 1", close + 2 lands on the Z.
  const qsizetype close = text.lastIndexOf(')');
  return close >= 0 && text.mid(close + 2, 1) != "Z";
}

} // namespace

class TestQuorconvConvert : public QObject
{
  Q_OBJECT

private slots:
  // Makes or finds the fixture videos once, before any test, so later video() calls only build
  // paths.
  void initTestCase()
  {
    QVERIFY2(!videos().isEmpty(), "the fixture videos could not be made");
  }

  // Runs before every test function and every data row. Each gets an empty temporary folder, a
  // library path inside it that does not exist yet, and a fresh environment, so QUORCONV_FAIL_AT
  // and QUORCONV_PACE_MS do not carry over.
  void init()
  {
    m_dir = std::make_unique<QTemporaryDir>();
    m_library = m_dir->filePath(QStringLiteral("TV Library"));
    m_env = QProcessEnvironment::systemEnvironment();
    m_env.insert(QStringLiteral("QUORLIGHT_TV_LIBRARY"), m_library);
  }

  // The job file of the road: two SRTs, episode metadata, a 500 x
  // 500 cover, chapters every 300 seconds, optimised.
  void road()
  {
    const QString output = path("out.m4v");
    const QJsonObject job = roadJob(output);
    const Answer got = run(convertRequest(writeJob(path("job.json"), job)), m_env);
    const QStringList parts = chunks(got.out);
    // Runs of the same kind collapse into one, so this fixes the order of the steps, not how many
    // progress chunks each prints.
    QCOMPARE(kindsOf(parts), (QStringList{QStringLiteral("ffmpeg"), QStringLiteral("mp4track"), QStringLiteral("mp4tags"),
                                          QStringLiteral("MP4Box"), QStringLiteral("ISO File Writing"),
                                          QStringLiteral("osascript"), QStringLiteral("done")}));
    // One mp4track chunk for each of the two subtitle files in the job.
    QCOMPARE(parts.filter(QStringLiteral("mp4track")), (QStringList{QStringLiteral("mp4track: 1/2"),
                                                                   QStringLiteral("mp4track: 2/2")}));
    const QStringList progress = parts.filter(QRegularExpression(QStringLiteral("^ffmpeg: ")));
    // The road video lasts 605 seconds. A total above 600000 is compared here, and progress must
    // run from 0 to exactly that total.
    const QString total = progress.last().section(QLatin1Char('/'), 1);
    QVERIFY(total.toLongLong() > 600000);
    QCOMPARE(progress.first(), QStringLiteral("ffmpeg: 0/") + total);
    QCOMPARE(progress.last(), QStringLiteral("ffmpeg: ") + total + QLatin1Char('/') + total);
    QCOMPARE(got.exitCode, 0);

    const QJsonObject probed = probe(output);
    QStringList streams;
    for (const QJsonValue &value : probed.value(QStringLiteral("streams")).toArray()) {
      const QJsonObject stream = value.toObject();
      if (stream.value(QStringLiteral("codec_type")).toString() == QLatin1String("data"))
        continue; // the chapter list's own track
      // Each stream reads as codec, language and an optional cover mark. A cover with no language
      // tag gives "png" + " " + "" + " cover", hence the two blanks expected below.
      streams << stream.value(QStringLiteral("codec_name")).toString() + QLatin1Char(' ')
                   + stream.value(QStringLiteral("tags")).toObject().value(QStringLiteral("language")).toString()
                   + (stream.value(QStringLiteral("disposition")).toObject().value(QStringLiteral("attached_pic")).toInt()
                        ? QStringLiteral(" cover")
                        : QString());
    }
    QCOMPARE(streams, (QStringList{QStringLiteral("h264 und"), QStringLiteral("aac und"), QStringLiteral("mov_text eng"),
                                   QStringLiteral("mov_text spa"), QStringLiteral("png  cover")}));
    const QJsonObject tags = probed.value(QStringLiteral("format")).toObject().value(QStringLiteral("tags")).toObject();
    QCOMPARE(tags.value(QStringLiteral("title")).toString(), QStringLiteral("Arrival"));
    QCOMPARE(tags.value(QStringLiteral("show")).toString(), QStringLiteral("Northwind Station"));
    QCOMPARE(tags.value(QStringLiteral("season_number")).toString(), QStringLiteral("1"));
    QCOMPARE(tags.value(QStringLiteral("episode_sort")).toString(), QStringLiteral("2"));
    QCOMPARE(tags.value(QStringLiteral("genre")).toString(), QStringLiteral("Drama"));
    QCOMPARE(tags.value(QStringLiteral("description")).toString(), QStringLiteral("The crew arrives."));
    // Only the year of the metadata's "12 Jan 2016" is expected.
    QCOMPARE(tags.value(QStringLiteral("date")).toString(), QStringLiteral("2016"));
    QCOMPARE(tags.value(QStringLiteral("media_type")).toString(), QStringLiteral("10"));
    QStringList chapterStarts;
    for (const QJsonValue &chapter : probed.value(QStringLiteral("chapters")).toArray())
      chapterStarts << QString::number(qRound(chapter.toObject().value(QStringLiteral("start_time")).toString().toDouble()));
    // Chapters every 300 seconds over 605 seconds start at 0, 300 and 600.
    QCOMPARE(chapterStarts, (QStringList{QStringLiteral("0"), QStringLiteral("300"), QStringLiteral("600")}));
    QVERIFY2(movieHeaderFirst(output), "the movie header is not before the media data");

    const LinuxTvLibrary library(m_library, nullptr);
    // The test expects the lookup to match despite the lower-cased show, the upper-cased title and
    // the zero-padded episode given here.
    QVERIFY(library.hasEpisode(QStringLiteral("northwind station"), QStringLiteral("ARRIVAL"), QStringLiteral("1"),
                               QStringLiteral("02")));
    const std::optional<TvLibraryEntry> entry = library.entryFromOutput(output);
    QVERIFY(entry.has_value());
    QCOMPARE(entry->file, QStringLiteral("TV Shows/Northwind Station/Season 1/Northwind Station - S01E02 - Arrival.m4v"));
    // The library copy must have the same size as the converted output.
    QCOMPARE(QFileInfo(QDir(m_library).filePath(entry->file)).size(), QFileInfo(output).size());
  }

  void forcedFailures_data()
  {
    // step is the value given to QUORCONV_FAIL_AT. before is the kind expected just before the
    // error chunk; an empty one means no output at all is expected.
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("before");
    QTest::newRow("ffmpeg") << QStringLiteral("ffmpeg") << QStringLiteral("ffmpeg");
    QTest::newRow("subtitle track") << QStringLiteral("mp4track") << QStringLiteral("mp4track");
    QTest::newRow("tags") << QStringLiteral("mp4tags") << QStringLiteral("mp4tags");
    QTest::newRow("optimising") << QStringLiteral("optimize") << QStringLiteral("MP4Box");
    QTest::newRow("import") << QStringLiteral("import") << QStringLiteral("osascript");
    QTest::newRow("crash without output") << QStringLiteral("crash") << QString();
    QTest::newRow("exit 0 without output") << QStringLiteral("nothing") << QString();
  }

  void forcedFailures()
  {
    QFETCH(QString, step);
    QFETCH(QString, before);
    const QString output = path("out.m4v");
    QJsonObject job = movieJob(video("plain.mp4"), output);
    job.insert(QStringLiteral("subfiles"), QJsonArray{subtitleEntry(srt("one.srt"), QStringLiteral("eng"))});
    job.insert(QStringLiteral("optimize"), true);
    m_env.insert(QStringLiteral("QUORCONV_FAIL_AT"), step);
    // Taken before the job file is written, which is why job.json is removed from the later
    // snapshot.
    const QStringList beforeRun = snapshot(m_dir->path());
    const Answer got = run(convertRequest(writeJob(path("job.json"), job)), m_env);
    const QStringList parts = chunks(got.out);
    if (before.isEmpty()) {
      QVERIFY2(got.out.isEmpty(), got.out.constData());
    } else {
      QVERIFY2(parts.size() >= 2 && parts.last().startsWith(QLatin1String("error{|}")), got.out.constData());
      QVERIFY(parts.at(parts.size() - 2).startsWith(before));
      QVERIFY(got.exitCode != 0);
    }
    QVERIFY(!QFileInfo::exists(output));
    // The library folder may be missing, or present but without files.
    QVERIFY(!QFileInfo::exists(m_library) || snapshot(m_library).isEmpty());
    QStringList afterRun = snapshot(m_dir->path());
    // Removes only the job file's line, so any other file left behind fails the comparison.
    afterRun.removeAll(QStringLiteral("job.json ") + QString::number(QFileInfo(path("job.json")).size()));
    QCOMPARE(afterRun, beforeRun);
  }

  void badInput_data()
  {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("error");
    QTest::newRow("not JSON") << QStringLiteral("not json") << QStringLiteral("Error Code 5");
    QTest::newRow("no inputfile") << QStringLiteral("no input") << QStringLiteral("Error Code 5");
    QTest::newRow("no outputfile") << QStringLiteral("no output") << QStringLiteral("Error Code 5");
    QTest::newRow("missing SRT") << QStringLiteral("missing srt") << QStringLiteral("Unable to locate subtitle file");
    QTest::newRow("missing cover") << QStringLiteral("missing cover") << QStringLiteral("Unable to locate");
    QTest::newRow("output exists") << QStringLiteral("output exists") << QStringLiteral("Error Code 5");
    QTest::newRow("output folder missing") << QStringLiteral("no output folder") << QStringLiteral("Error Code 5");
    QTest::newRow("input is no video") << QStringLiteral("no video")
                                       << QStringLiteral("Unable to probe info from Video File.");
    QTest::newRow("input missing") << QStringLiteral("missing input") << QStringLiteral("Unable to locate video file");
    QTest::newRow("wrong check value") << QStringLiteral("wrong check") << QStringLiteral("Error Code 5");
  }

  // Each row changes a valid plain.mp4 job in one way and expects a single error chunk carrying
  // that row's text.
  void badInput()
  {
    QFETCH(QString, change);
    QFETCH(QString, error);
    const QString output = path("out.m4v");
    QJsonObject job = movieJob(video("plain.mp4"), output);
    const QString jobFile = path("job.json");
    if (change == QLatin1String("no input"))
      job.remove(QStringLiteral("inputfile"));
    else if (change == QLatin1String("no output"))
      job.remove(QStringLiteral("outputfile"));
    else if (change == QLatin1String("missing srt"))
      job.insert(QStringLiteral("subfiles"), QJsonArray{subtitleEntry(path("gone.srt"), QString())});
    else if (change == QLatin1String("missing cover"))
      job.insert(QStringLiteral("metadata"), episodeMetadata(path("gone.png")));
    else if (change == QLatin1String("output exists"))
      writeFile(output, "mine");
    else if (change == QLatin1String("no output folder"))
      job.insert(QStringLiteral("outputfile"), path("gone/out.m4v"));
    else if (change == QLatin1String("no video"))
      job.insert(QStringLiteral("inputfile"), video("notvideo.mp4"));
    else if (change == QLatin1String("missing input"))
      job.insert(QStringLiteral("inputfile"), video("missing.mp4"));
    writeJob(jobFile, job);
    // The valid job is written first and then replaced by a cut-off JSON text.
    if (change == QLatin1String("not json"))
      writeFile(jobFile, "{\"inputfile\": ");
    QStringList args = convertRequest(jobFile);
    if (change == QLatin1String("wrong check"))
      args.last() = convCheck(jobFile + QLatin1Char(' '));
    // Taken after every change is made. In the "output exists" row, the 4-byte file must therefore
    // keep its size.
    const QStringList beforeRun = snapshot(m_dir->path());
    const Answer got = run(args, m_env);
    const QStringList parts = chunks(got.out);
    // Exactly one chunk: no step may report progress before the error.
    QCOMPARE(parts.size(), 1);
    QVERIFY2(parts.last().startsWith(QLatin1String("error{|}")) && parts.last().contains(error), got.out.constData());
    QVERIFY(got.exitCode != 0);
    QCOMPARE(snapshot(m_dir->path()), beforeRun);
  }

  // Ended in mid-conversion, killed or asked to end, the converter takes its
  // ffmpeg with it and leaves nothing in the library.
  void killInMidConversion_data()
  {
    QTest::addColumn<int>("signal");
    QTest::newRow("killed") << int(SIGKILL);
    QTest::newRow("terminated") << int(SIGTERM);
  }

  void killInMidConversion()
  {
    QFETCH(int, signal);
    const QString output = path("out.m4v");
    m_env.insert(QStringLiteral("QUORCONV_PACE_MS"), QStringLiteral("100"));
    QProcess converter;
    converter.setProcessEnvironment(m_env);
    converter.start(program(), convertRequest(writeJob(path("job.json"), movieJob(video("road.mp4"), output))));
    QVERIFY(converter.waitForStarted(30000));
    QByteArray out;
    QList<qint64> ffmpeg;
    // Each poll adds the new stdout and reads the converter's children again. It stops when a
    // progress chunk has appeared and a child exists. The first child is then taken as the ffmpeg
    // that must end.
    QTRY_VERIFY_WITH_TIMEOUT((out += converter.readAllStandardOutput(), ffmpeg = childrenOf(converter.processId()),
                              out.contains("ffmpeg: ") && !ffmpeg.isEmpty()),
                             30000);
    ::kill(pid_t(converter.processId()), signal);
    QVERIFY(converter.waitForFinished(30000));
    // A zombie counts as ended, since its parent, the converter, is already gone.
    QTRY_VERIFY_WITH_TIMEOUT(!isRunning(ffmpeg.first()), 30000);
    QVERIFY(!QFileInfo::exists(m_library) || snapshot(m_library).isEmpty());
    QVERIFY(!QFileInfo::exists(output));
    // Only with SIGTERM must the top level of the folder be left with the job file alone, hidden
    // files included.
    if (signal == SIGTERM)
      QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("job.json")});
  }

  // Two converters import at once into one library; both entries are in its
  // index. Their paths carry blanks, quotes and a shell's command syntax.
  void twoImportsAtOnce()
  {
    // The folder name holds a quote, double quotes and a command substitution. A shell running it
    // would create "pwned" in the working directory, which the checks below look for.
    const QString folder = path("it's \"odd\" $(touch pwned)");
    QVERIFY(QDir().mkpath(folder));
    QList<std::shared_ptr<QProcess>> converters;
    QStringList outputs;
    // Both converters start before either is waited for, so their imports can overlap.
    for (const QString &name : {QStringLiteral("First Light"), QStringLiteral("Second Wind")}) {
      outputs << QDir(folder).filePath(name + QStringLiteral(" $(id).m4v"));
      QJsonObject job = movieJob(video("plain.mp4"), outputs.last());
      QJsonObject metadata = episodeMetadata(QString());
      metadata.insert(QStringLiteral("type"), QStringLiteral("movie"));
      metadata.insert(QStringLiteral("title"), name);
      job.insert(QStringLiteral("metadata"), metadata);
      auto converter = std::make_shared<QProcess>();
      converter->setProcessEnvironment(m_env);
      converter->setWorkingDirectory(folder);
      converter->start(program(), convertRequest(writeJob(QDir(folder).filePath(name + QStringLiteral(".json")), job)));
      converters << converter;
    }
    for (const auto &converter : converters) {
      QVERIFY(converter->waitForFinished(120000));
      // The error output is shown if a converter does not end with done.
      QVERIFY2(converter->readAllStandardOutput().endsWith("done"), qPrintable(converter->readAllStandardError()));
    }
    const LinuxTvLibrary library(m_library, nullptr);
    // Queried in lower case; 2016 comes from the released date of episodeMetadata.
    QVERIFY(library.hasMovie(QStringLiteral("first light"), QStringLiteral("2016")));
    QVERIFY(library.hasMovie(QStringLiteral("Second Wind"), QStringLiteral("2016")));
    // The library file takes its name from the title and year, not from the output name with
    // $(id).
    QCOMPARE(library.entryFromOutput(outputs.at(1))->file, QStringLiteral("Movies/Second Wind (2016).m4v"));
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("pwned"))));
    QVERIFY(!QFileInfo::exists(path("pwned")));
  }

  // A job without metadata is imported as a movie named after the input,
  // never over a file of the same name.
  void jobWithoutMetadata()
  {
    // Both runs rewrite the same job.json in turn and convert the same input to a.m4v and then
    // b.m4v.
    for (const char *name : {"a.m4v", "b.m4v"}) {
      const Answer got = run(convertRequest(writeJob(path("job.json"), movieJob(video("plain.mp4"), path(name)))), m_env);
      QVERIFY2(got.out.endsWith("done"), got.out.constData());
    }
    QCOMPARE(snapshot(m_library).filter(QStringLiteral("Movies/")).size(), 2);
    const LinuxTvLibrary library(m_library, nullptr);
    QCOMPARE(library.entryFromOutput(path("a.m4v"))->file, QStringLiteral("Movies/plain.m4v"));
    // The second import gets " 2" added rather than replacing the first Movies/plain.m4v.
    QCOMPARE(library.entryFromOutput(path("b.m4v"))->file, QStringLiteral("Movies/plain 2.m4v"));
    // Found with a different case and an empty year.
    QVERIFY(library.hasMovie(QStringLiteral("PLAIN"), QString()));
  }

private:
  QString path(const char *name) const { return m_dir->filePath(QLatin1String(name)); }
  QString path(const QString &name) const { return m_dir->filePath(name); }

  // Writes an SRT whose cue text is its own file name. srt("one.srt") gives the cues "one.srt" and
  // "one.srt again".
  QString srt(const char *name) const
  {
    writeFile(path(name), srtText(QLatin1String(name)));
    return path(name);
  }

  QJsonObject movieJob(const QString &input, const QString &output) const
  {
    // Null metadata and an empty convtype. Chapters and optimize are absent unless a test adds
    // them.
    return {{QStringLiteral("metadata"), QJsonValue::Null}, {QStringLiteral("subfiles"), QJsonArray()},
            {QStringLiteral("convtype"), QString()},        {QStringLiteral("inputfile"), input},
            {QStringLiteral("outputfile"), output}};
  }

  QJsonObject roadJob(const QString &output) const
  {
    // A single 500 x 500 frame becomes the cover image that episodeMetadata points at.
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
                                            QStringLiteral("lavfi"), QStringLiteral("-i"),
                                            QStringLiteral("color=c=teal:size=500x500"), QStringLiteral("-frames:v"),
                                            QStringLiteral("1"), path("cover.png")});
    ffmpeg.waitForFinished(60000);
    QJsonObject job = movieJob(video("road.mp4"), output);
    job.insert(QStringLiteral("metadata"), episodeMetadata(path("cover.png")));
    job.insert(QStringLiteral("subfiles"), QJsonArray{subtitleEntry(srt("english.srt"), QStringLiteral("eng")),
                                                      subtitleEntry(srt("spanish.srt"), QStringLiteral("spa"))});
    job.insert(QStringLiteral("convtype"), QStringLiteral("TV"));
    job.insert(QStringLiteral("chapters"), 300);
    job.insert(QStringLiteral("optimize"), true);
    return job;
  }

  // The top-level boxes of an MP4 in order: "moov" before "mdat".
  static bool movieHeaderFirst(const QString &file)
  {
    // Walks the top-level boxes, each starting with a 4-byte big-endian size and a 4-byte type,
    // until moov or mdat appears.
    QFile mp4(file);
    if (!mp4.open(QIODevice::ReadOnly))
      return false;
    while (!mp4.atEnd()) {
      const QByteArray head = mp4.read(8);
      if (head.size() < 8)
        return false;
      const QByteArray type = head.mid(4, 4);
      if (type == "moov" || type == "mdat")
        return type == "moov";
      const quint32 size = qFromBigEndian<quint32>(head.constData());
      // A size below 8 cannot hold its own header, so the walk ends with false, as it does when
      // the seek fails.
      if (size < 8 || !mp4.seek(mp4.pos() + size - 8))
        return false;
    }
    return false;
  }

  // Kept as a pointer so init can replace the folder; the old one goes away when it is reset.
  std::unique_ptr<QTemporaryDir> m_dir;
  QString m_library;
  QProcessEnvironment m_env;
};

QUOR_TEST_MAIN(TestQuorconvConvert)
#include "tst_quorconv_convert.moc"
