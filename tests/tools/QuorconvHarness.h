// Runs the built quorconv helper as a child process for the tests: its
// argument vectors with their check values, conversion job files, the
// progress chunks of "convert" taken apart, the TV library's state, and the
// fixture videos, made with ffmpeg once per build and a few seconds long.
#pragma once
#include "QuorosHarness.h"
#include "shared/FileLock.h"

#include <QDirIterator>
#include <QRegularExpression>

namespace QuorconvHarness {

using QuorosHarness::Answer;
using QuorosHarness::D;

// Hashes the quorconv fixed text followed by the main argument, through QuorosHarness::check. A
// value made from any other argument makes convert answer with Error Code 5, as the wrong check
// row of badInput expects.
inline QString convCheck(const QString &mainArgument)
{
  return QuorosHarness::check(mainArgument, QString::fromUtf8(BuiltInDefaults::kQuorconvCheckText));
}

// The check value is made from the video path, which is the main argument here. D follows -d as
// the field separator of the answer's records.
inline QStringList getinfoRequest(const QString &video)
{
  return {QStringLiteral("getinfo"), video, QStringLiteral("-d"), D, convCheck(video)};
}

inline QStringList extractRequest(const QString &video, const QString &folder, const QString &prefix)
{
  return {QStringLiteral("extractsubs"), video, QStringLiteral("-o"), folder, QStringLiteral("-p"), prefix,
          QStringLiteral("-d"), D, convCheck(video)};
}

// The job file path is both the input and the text that convCheck hashes.
inline QStringList convertRequest(const QString &jobFile)
{
  return {QStringLiteral("convert"), jobFile, convCheck(jobFile)};
}

// Resolves to the quorconv file inside the folder named by QUORLIGHT_HELPERS.
inline QString program()
{
  return QuorosHarness::helper(QStringLiteral("quorconv"));
}

// Allows 120000 ms, where runHelper's default is 30000, because convert runs ffmpeg on whole
// videos. On a timeout the Answer keeps exitCode -1 and empty output.
inline Answer run(const QStringList &args, const QProcessEnvironment &env)
{
  return QuorosHarness::runHelper(program(), args, env, 120000);
}

// ---- fixture videos -------------------------------------------------------

// name, then the ffmpeg arguments that make it (inputs and options; the
// output file follows).
struct FixtureVideo
{
  const char *name;
  QStringList args;
};

// Reads from ffmpeg's lavfi device, so the graph text stands in place of an input file.
inline QStringList lavfi(const QString &graph)
{
  return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), graph};
}

// For example, picture(160, 120, 3) gives "testsrc=size=160x120:rate=5:duration=3", which is 15
// frames.
inline QStringList picture(int width, int height, int seconds, int rate = 5)
{
  return lavfi(QStringLiteral("testsrc=size=%1x%2:rate=%3:duration=%4").arg(width).arg(height).arg(rate).arg(seconds));
}

// A 440 Hz sine at 8000 samples a second, lasting the given seconds.
inline QStringList tone(int seconds)
{
  return lavfi(QStringLiteral("sine=frequency=440:sample_rate=8000:duration=%1").arg(seconds));
}

// Two SRT inputs beside the pictures, with their languages.
inline QStringList withTracks(const QString &folder, const QStringList &languages)
{
  // Each language adds one trackN.srt input after the picture and tone inputs, so ffmpeg numbers
  // them from 2. {"eng", "ger"} maps inputs 0 to 3 and tags subtitle streams 0 and 1 with eng and
  // ger. An empty language, as small.mkv uses, leaves its stream untagged.
  QStringList args;
  for (int i = 0; i < languages.size(); ++i)
    args << QStringLiteral("-i") << QDir(folder).filePath(QStringLiteral("track%1.srt").arg(i));
  args << QStringLiteral("-map") << QStringLiteral("0") << QStringLiteral("-map") << QStringLiteral("1");
  for (int i = 0; i < languages.size(); ++i) {
    args << QStringLiteral("-map") << QString::number(i + 2);
    if (!languages.at(i).isEmpty())
      args << QStringLiteral("-metadata:s:s:%1").arg(i) << QStringLiteral("language=") + languages.at(i);
  }
  return args << QStringLiteral("-c:s") << QStringLiteral("srt");
}

// Built once on first call and shared by every fixture that encodes H.264.
inline const QStringList &h264()
{
  static const QStringList args = {QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                                   QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")};
  return args;
}

// Two cues, 0.5 to 1.5 s and 2.0 to 2.8 s; the second repeats the line with " again".
inline QByteArray srtText(const QString &line)
{
  return "1\n00:00:00,500 --> 00:00:01,500\n" + line.toUtf8() + "\n\n2\n00:00:02,000 --> 00:00:02,800\n"
         + line.toUtf8() + " again\n";
}

inline bool makeVideos(const QString &folder)
{
  // The SRT files come first, because the withTracks inputs read track0.srt and track1.srt from
  // this folder.
  for (int i = 0; i < 3; ++i) {
    QFile track(QDir(folder).filePath(QStringLiteral("track%1.srt").arg(i)));
    if (!track.open(QIODevice::WriteOnly) || track.write(srtText(QStringLiteral("Track %1").arg(i))) < 0)
      return false;
  }
  const QStringList aac = {QStringLiteral("-c:a"), QStringLiteral("aac")};
  const QStringList mpeg4 = {QStringLiteral("-c:v"), QStringLiteral("mpeg4")};
  const QList<FixtureVideo> videos = {
    {"plain.mp4", picture(160, 120, 3) + tone(3) + h264() + aac},
    {"tracks.mkv", picture(160, 120, 3) + tone(3) + withTracks(folder, {QStringLiteral("eng"), QStringLiteral("ger")})
                     + h264() + QStringList{QStringLiteral("-c:a"), QStringLiteral("libmp3lame")}},
    {"small.mkv", picture(160, 120, 3) + tone(3) + withTracks(folder, {QString()}) + mpeg4 + aac},
    {"large.mkv", picture(1280, 724, 1, 2) + tone(1) + mpeg4 + aac},
    // Long enough for chapters five minutes apart, and still tiny.
    {"road.mp4", picture(64, 48, 605, 1) + tone(605) + h264() + aac},
  };
  // Videos are made one at a time, and the first failure ends the whole build with false. -y lets
  // ffmpeg overwrite a file, and -v error keeps stderr to the message that the warning prints.
  for (const FixtureVideo &video : videos) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-nostdin"), QStringLiteral("-v"),
                                                       QStringLiteral("error"), QStringLiteral("-y")}
                                             + video.args + QStringList{QDir(folder).filePath(QLatin1String(video.name))});
    // Allows five minutes per video; road.mp4, at 605 seconds, is the longest.
    if (!ffmpeg.waitForFinished(300000) || ffmpeg.exitCode() != 0) {
      qWarning("cannot make %s: %s", video.name, ffmpeg.readAllStandardError().constData());
      return false;
    }
  }
  // 4096 bytes of 'x' under a video's extension, used as the input that cannot be probed.
  QFile text(QDir(folder).filePath(QStringLiteral("notvideo.mp4")));
  return text.open(QIODevice::WriteOnly) && text.write(QByteArray(4096, 'x')) > 0;
}

// The folder of the fixture videos, made on first use in the build folder.
inline QString videos()
{
  // The folder is shared by all test processes of one build, through QUOR_BUILD_DIR.
  const QString folder = qEnvironmentVariable("QUOR_BUILD_DIR") + QStringLiteral("/test-videos");
  // Returns at once when an earlier run already finished, without taking the lock.
  if (QFileInfo::exists(folder))
    return folder;
  const FileLock lock(folder + QStringLiteral(".lock"), 600000);
  // Checked again once the FileLock is constructed. A process that waited while another built the
  // videos then gets the finished folder instead of building it twice.
  if (QFileInfo::exists(folder))
    return folder;
  // The videos are made in a side folder and renamed into place only when all succeed, so the
  // final name never points at a half-built set. A side folder left by an interrupted run is
  // removed first. An empty string reports failure, which initTestCase checks.
  const QString making = folder + QStringLiteral(".making");
  QDir(making).removeRecursively();
  if (!QDir().mkpath(making) || !makeVideos(making) || !QDir().rename(making, folder))
    return QString();
  return folder;
}

inline QString video(const char *name)
{
  return QDir(videos()).filePath(QLatin1String(name));
}

// ---- jobs and their output ------------------------------------------------

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
  // True only when the file opens and every byte is written.
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QString writeJob(const QString &path, const QJsonObject &job)
{
  // The write result is ignored; the path is returned so the call can nest inside convertRequest.
  writeFile(path, QJsonDocument(job).toJson(QJsonDocument::Compact));
  return path;
}

inline QJsonObject episodeMetadata(const QString &cover)
{
  // starrating is present but empty.
  QJsonObject metadata{{QStringLiteral("actors"), QStringLiteral("Ana Lund")},
                       {QStringLiteral("director"), QStringLiteral("Per Holm")},
                       {QStringLiteral("episode"), QStringLiteral("2")},
                       {QStringLiteral("episodetitle"), QStringLiteral("Arrival")},
                       {QStringLiteral("genre"), QStringLiteral("Drama")},
                       {QStringLiteral("plot"), QStringLiteral("The crew arrives.")},
                       {QStringLiteral("rated"), QStringLiteral("TV-14")},
                       {QStringLiteral("released"), QStringLiteral("12 Jan 2016")},
                       {QStringLiteral("season"), QStringLiteral("1")},
                       {QStringLiteral("title"), QStringLiteral("Northwind Station")},
                       {QStringLiteral("type"), QStringLiteral("episode")},
                       {QStringLiteral("writer"), QStringLiteral("Ida Berg")},
                       {QStringLiteral("starrating"), QStringLiteral("")}};
  // artworkpath is added only for a non-empty cover, so an empty argument gives metadata without a
  // cover.
  if (!cover.isEmpty())
    metadata.insert(QStringLiteral("artworkpath"), cover);
  return metadata;
}

inline QJsonObject subtitleEntry(const QString &path, const QString &language)
{
  // Each entry is a soft subtitle, and language is left out when empty.
  QJsonObject entry{{QStringLiteral("burntype"), QStringLiteral("soft")}, {QStringLiteral("sfname"), path}};
  if (!language.isEmpty())
    entry.insert(QStringLiteral("language"), language);
  return entry;
}

// The chunks of a "convert" output, in order; anything that is no chunk of
// the converter's kinds stands as it is.
inline QStringList chunks(const QByteArray &out)
{
  // \G anchors each match at the offset given, so chunks must follow one another with no gap.
  // "ffmpeg: 0/9ffmpeg: 9/9done" gives three chunks. An error chunk runs up to its newline, which
  // trimmed() then drops.
  static const QRegularExpression kinds(QStringLiteral(
    "\\G(ffmpeg: \\d+/\\d+|mp4track: \\d+/\\d+|mp4tags: setting tags|MP4Box: optimizing file|"
    "ISO File Writing: \\(\\d\\d/100\\)|osascript: Adding to TV|done|error\\{\\|\\}[^\\n]*\\n)"));
  QStringList list;
  const QString text = QString::fromUtf8(out);
  qsizetype at = 0;
  // The loop ends at the first offset where no known chunk starts, or at the end of the text.
  for (auto match = kinds.match(text, at); match.hasMatch() && at < text.size(); match = kinds.match(text, at)) {
    list << match.captured(1).trimmed();
    at = match.capturedEnd();
  }
  // Whatever follows the last match becomes one item, whole, so stray text shows up in
  // comparisons.
  if (at < text.size())
    list << text.mid(at);
  return list;
}

// The kinds of the chunks, each run of one kind once: "ffmpeg", "mp4track"...
inline QStringList kindsOf(const QStringList &chunks)
{
  QStringList kinds;
  for (const QString &chunk : chunks) {
    // The kind is the text before the first ':' or '{'. "ISO File Writing: (10/100)" gives "ISO
    // File Writing", and "error{|}x" gives "error". {"ffmpeg: 0/9", "ffmpeg: 9/9", "done"} gives
    // {"ffmpeg", "done"}.
    const QString kind = chunk.section(QRegularExpression(QStringLiteral("[:{]")), 0, 0);
    if (kinds.isEmpty() || kinds.last() != kind)
      kinds << kind;
  }
  return kinds;
}

// Every file below the folder (relative paths) with its size, and the index:
// what a test compares to see that a library did not change.
inline QStringList snapshot(const QString &folder)
{
  QStringList list;
  // Hidden files are included, and subfolders are walked, so every file below the folder is
  // counted.
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    // .index.lock is left out of the list.
    if (it.fileName() != QLatin1String(".index.lock"))
      list << QDir(folder).relativeFilePath(it.filePath()) + QLatin1Char(' ') + QString::number(it.fileInfo().size());
  }
  // Sorting makes the list independent of the order in which the directory is walked, so two
  // snapshots compare equal.
  list.sort();
  return list;
}

// The streams, tags and chapters ffprobe reads in a file, as JSON.
inline QJsonObject probe(const QString &path)
{
  QProcess ffprobe;
  // When ffprobe fails or prints nothing, the parse gives an empty object.
  ffprobe.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-print_format"),
                                            QStringLiteral("json"), QStringLiteral("-show_format"),
                                            QStringLiteral("-show_streams"), QStringLiteral("-show_chapters"), path});
  ffprobe.waitForFinished(60000);
  return QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
}

} // namespace QuorconvHarness
