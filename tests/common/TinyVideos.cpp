/*
 * Builds small test videos by running the system's ffmpeg. MakeM4v first writes a two-cue subtitle
 * file and an ffmpeg metadata file with two chapters beside the target, and both makers then pass
 * all their inputs to a single ffmpeg run. Each function returns an empty string on success and
 * otherwise a message saying what failed, so a caller can skip or fail with it.
 */
#include "TinyVideos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace TinyVideos {
namespace {

// One second of noise (which keeps its size) at five frames a second.
const QStringList kNoise{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("nullsrc=s=160x120:r=5:d=1,geq=lum='random(1)*255':cb=128:cr=128")};

QString write(const QString &path, const QByteArray &text)
{
  QFile file(path);
  // A short write counts as a failure, the same as a failed open.
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
    return QStringLiteral("cannot write ") + path;
  return {};
}

QString ffmpeg(const QStringList &args)
{
  QProcess run;
  // Merged channels let the failure message carry ffmpeg's error output, which "-v error" limits
  // to errors; "-y" overwrites a file already at the path.
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(QStringLiteral("ffmpeg"),
            QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} + args);
  if (!run.waitForStarted())
    return QStringLiteral("ffmpeg (Debian package ffmpeg) is not installed");
  // A run that takes longer than two minutes or exits non-zero is reported along with its output.
  if (!run.waitForFinished(120000) || run.exitCode() != 0)
    return QStringLiteral("ffmpeg failed: ") + QString::fromUtf8(run.readAll());
  return {};
}

} // namespace

QString MakeM4v(const QString &path, bool moovFirst)
{
  const QString folder = QFileInfo(path).absolutePath();
  const QString subtitles = QDir(folder).filePath(QStringLiteral("tiny.srt"));
  const QString chapters = QDir(folder).filePath(QStringLiteral("tiny-chapters.txt"));
  QString trouble = write(subtitles, "1\n00:00:00,000 --> 00:00:00,500\nHello\n\n"
                                     "2\n00:00:00,500 --> 00:00:01,000\nWorld\n");
  if (trouble.isEmpty())
    trouble = write(chapters, ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=500\ntitle=Intro\n"
                              "[CHAPTER]\nTIMEBASE=1/1000\nSTART=500\nEND=1000\ntitle=End\n");
  if (!trouble.isEmpty())
    return trouble;
  QStringList args = kNoise;
  args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
       << QStringLiteral("color=c=red:size=16x16:duration=0.2") << QStringLiteral("-i") << subtitles
       << QStringLiteral("-i") << chapters;
  // Input 0 is the noise video and input 1 the red square, taken as a single frame for the second
  // video stream. Input 2 is the subtitles, and input 3, the metadata file, supplies the chapters
  // and metadata.
  args << QStringLiteral("-map") << QStringLiteral("0:v") << QStringLiteral("-map") << QStringLiteral("1:v:0")
       << QStringLiteral("-frames:v:1") << QStringLiteral("1") << QStringLiteral("-map") << QStringLiteral("2:s")
       << QStringLiteral("-map_metadata") << QStringLiteral("3") << QStringLiteral("-map_chapters")
       << QStringLiteral("3");
  // The second video stream is stored as a PNG marked attached_pic, which makes it the cover; the
  // subtitles become mov_text tagged as English.
  args << QStringLiteral("-c:v:0") << QStringLiteral("mpeg4") << QStringLiteral("-q:v:0") << QStringLiteral("2")
       << QStringLiteral("-c:v:1") << QStringLiteral("png") << QStringLiteral("-disposition:v:1")
       << QStringLiteral("attached_pic") << QStringLiteral("-c:s") << QStringLiteral("mov_text")
       << QStringLiteral("-metadata:s:s:0") << QStringLiteral("language=eng") << QStringLiteral("-metadata")
       << QStringLiteral("title=Tiny Movie");
  if (moovFirst)
    args << QStringLiteral("-movflags") << QStringLiteral("+faststart");
  return ffmpeg(args << path);
}

QString MakeMkv(const QString &path)
{
  return ffmpeg(kNoise + QStringList{QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-q:v"),
                                     QStringLiteral("2"), path});
}

} // namespace TinyVideos
