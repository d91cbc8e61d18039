/*
 * Builds the ffmpeg argument lists for the conversion passes: transcoding into an MP4, adding one
 * subtitle, setting the tags with cover and chapters, and moving the index to the front; it also
 * writes the chapter list in ffmetadata form. Every pass begins with the same arguments, which
 * send machine-readable progress to standard output, and ends with the ipod format and the target
 * path. Each pass reads the file that the pass before it wrote.
 */
#include "Mp4Passes.h"

#include "ToolRun.h"

#include <QFileInfo>

#include <cmath>

namespace Mp4Passes {
namespace {

// iTunes media kinds.
constexpr int kMediaKindMovie = 9;
// These values are written as the media_type tag, which tells an episode apart from a movie.
constexpr int kMediaKindTvShow = 10;

QStringList start()
{
  // -progress pipe:1 writes key=value progress lines to standard output, -nostats turns off the
  // usual status line, and -y lets ffmpeg overwrite the target.
  return {QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"), QStringLiteral("-v"), QStringLiteral("error"),
          QStringLiteral("-y"), QStringLiteral("-progress"), QStringLiteral("pipe:1"), QStringLiteral("-nostats")};
}

QStringList finish(const QString &to)
{
  return {QStringLiteral("-f"), QStringLiteral("ipod"), ToolRun::fileArgument(to)};
}

void addTag(QStringList &args, const QString &key, const QString &value)
{
  // The service's "N/A" is no value worth a tag.
  if (value.trimmed().isEmpty() || value == QLatin1String("N/A"))
    return;
  args << QStringLiteral("-metadata") << key + QLatin1Char('=') + value;
}

} // namespace

QStringList transcode(const ConversionJob &job, const VideoProbe &probe, bool paced, const QString &to)
{
  QStringList args = start();
  // -re makes ffmpeg read the input at its playing speed, as the pacing test control needs.
  if (paced)
    args << QStringLiteral("-re");
  // Only the probed video stream and the first audio stream are kept, and the "?" lets a video
  // without audio pass; the input's metadata and chapters are dropped, so only the job's tags
  // reach the output.
  args << QStringLiteral("-i") << ToolRun::fileArgument(job.input) << QStringLiteral("-map")
       << QStringLiteral("0:%1").arg(probe.videoStream) << QStringLiteral("-map") << QStringLiteral("0:a:0?")
       << QStringLiteral("-map_metadata") << QStringLiteral("-1") << QStringLiteral("-map_chapters")
       << QStringLiteral("-1");
  // Video that the probe allows to be copied is not re-encoded; any other video becomes H.264 in
  // yuv420p.
  if (probe.copiesVideo())
    args << QStringLiteral("-c:v") << QStringLiteral("copy");
  else
    args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset") << QStringLiteral("veryfast")
         << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p");
  args << QStringLiteral("-c:a") << (probe.copiesAudio() ? QStringLiteral("copy") : QStringLiteral("aac"));
  return args + finish(to);
}

QStringList addSubtitle(const QString &from, const JobSubtitle &subtitle, int trackIndex, const QString &to)
{
  QStringList args = start();
  args << QStringLiteral("-i") << ToolRun::fileArgument(from) << QStringLiteral("-f") << QStringLiteral("srt")
       << QStringLiteral("-sub_charenc") << QStringLiteral("UTF-8") << QStringLiteral("-i")
       << ToolRun::fileArgument(subtitle.path) << QStringLiteral("-map") << QStringLiteral("0")
       << QStringLiteral("-map") << QStringLiteral("1") << QStringLiteral("-c") << QStringLiteral("copy")
       << QStringLiteral("-c:s") << QStringLiteral("mov_text");
  // trackIndex counts among the output's subtitle streams, so the caller must pass the index of
  // the track being added.
  if (!subtitle.language.isEmpty())
    args << QStringLiteral("-metadata:s:s:%1").arg(trackIndex) << QStringLiteral("language=") + subtitle.language;
  return args + finish(to);
}

QStringList tags(const ConversionJob &job, const QString &from, const QString &chapterFile, const QString &to)
{
  QStringList args = start();
  args << QStringLiteral("-i") << ToolRun::fileArgument(from);
  int input = 1;
  // Inputs are numbered in the order they are added: without artwork the chapter file is input 1;
  // with artwork the cover is input 1 and the chapters are input 2.
  const int cover = job.artwork().isEmpty() ? -1 : input++;
  if (cover > 0)
    args << QStringLiteral("-i") << ToolRun::fileArgument(job.artwork());
  const int chapters = chapterFile.isEmpty() ? -1 : input++;
  if (chapters > 0)
    args << QStringLiteral("-f") << QStringLiteral("ffmetadata") << QStringLiteral("-i")
         << ToolRun::fileArgument(chapterFile);
  args << QStringLiteral("-map") << QStringLiteral("0") << QStringLiteral("-c") << QStringLiteral("copy");
  if (cover > 0)
    args << QStringLiteral("-map") << QString::number(cover) << QStringLiteral("-c:v:1") << QStringLiteral("png")
         << QStringLiteral("-disposition:v:1") << QStringLiteral("attached_pic");
  if (chapters > 0)
    args << QStringLiteral("-map_chapters") << QString::number(chapters);
  return args + tagArguments(job) + finish(to);
}

QStringList optimize(const QString &from, const QString &to)
{
  QStringList args = start();
  // The chapters come back from the chapter list; their own track is left
  // out so that it is not written twice.
  args << QStringLiteral("-i") << ToolRun::fileArgument(from) << QStringLiteral("-map") << QStringLiteral("0")
       << QStringLiteral("-map") << QStringLiteral("-0:d?") << QStringLiteral("-map_chapters") << QStringLiteral("0")
       << QStringLiteral("-c") << QStringLiteral("copy") << QStringLiteral("-movflags") << QStringLiteral("+faststart");
  return args + finish(to);
}

QStringList tagArguments(const ConversionJob &job)
{
  QStringList args;
  // An episode gets title, show, season, episode, episode id and media kind, and a movie gets only
  // title and media kind; both then get genre, plot and year.
  if (job.isEpisode()) {
    addTag(args, QStringLiteral("title"), job.meta("episodetitle"));
    addTag(args, QStringLiteral("show"), job.title());
    addTag(args, QStringLiteral("season_number"), QString::number(job.season()));
    addTag(args, QStringLiteral("episode_sort"), QString::number(job.episode()));
    // Season 3, episode 7 gives "S03E07"; a number with three digits is not cut.
    addTag(args, QStringLiteral("episode_id"),
           QStringLiteral("S%1E%2").arg(job.season(), 2, 10, QLatin1Char('0')).arg(job.episode(), 2, 10, QLatin1Char('0')));
    addTag(args, QStringLiteral("media_type"), QString::number(kMediaKindTvShow));
  } else {
    addTag(args, QStringLiteral("title"), job.title());
    addTag(args, QStringLiteral("media_type"), QString::number(kMediaKindMovie));
  }
  addTag(args, QStringLiteral("genre"), job.meta("genre"));
  addTag(args, QStringLiteral("description"), job.meta("plot"));
  addTag(args, QStringLiteral("date"), job.year());
  return args;
}

QByteArray chapterText(int everySeconds, double durationSeconds)
{
  QByteArray text = ";FFMETADATA1\n";
  const qint64 endMs = qint64(std::llround(durationSeconds * 1000));
  int number = 1;
  // The number == 1 test writes at least one chapter even for a zero duration. With chapters every
  // 300 seconds over 650.2 seconds, endMs is 650200, and the chapters run 0–300000, 300000–600000
  // and 600000–650200.
  for (qint64 startMs = 0; startMs < endMs || number == 1; startMs += qint64(everySeconds) * 1000, ++number) {
    const qint64 stopMs = qMin(endMs, startMs + qint64(everySeconds) * 1000);
    // END is kept at least one millisecond past START, so the single chapter of a zero-length
    // video runs from 0 to 1.
    text += "[CHAPTER]\nTIMEBASE=1/1000\nSTART=" + QByteArray::number(startMs) + "\nEND="
            + QByteArray::number(qMax(stopMs, startMs + 1)) + "\ntitle=Chapter " + QByteArray::number(number) + "\n";
  }
  return text;
}

} // namespace Mp4Passes
