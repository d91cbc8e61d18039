/*
 * Runs ffprobe with JSON output on a file and fills a VideoProbe from its streams and format. The
 * first video stream that is not an attached cover picture gives the codec and height, and the
 * first audio stream gives the audio codec. Every text subtitle stream is listed with its
 * language. A failed ffprobe run leaves the probe at its defaults, so isVideo stays false.
 */
#include "VideoProbe.h"

#include "ToolRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// Codec names that count as text subtitles; picture-based codecs are absent, so their tracks are
// skipped.
bool isTextSubtitle(const QString &codec)
{
  static const QSet<QString> text = {QStringLiteral("subrip"), QStringLiteral("srt"),  QStringLiteral("ass"),
                                     QStringLiteral("ssa"),    QStringLiteral("mov_text"), QStringLiteral("webvtt"),
                                     QStringLiteral("text")};
  return text.contains(codec);
}

bool isCoverPicture(const QJsonObject &stream)
{
  return stream.value(QStringLiteral("disposition")).toObject().value(QStringLiteral("attached_pic")).toInt() != 0;
}

} // namespace

// Example: h264 video with mp3 audio gives 2, and mpeg4 video of height 1080 gives 4, whatever the
// audio.
int VideoProbe::conversionKind() const
{
  if (copiesVideo())
    return copiesAudio() ? 1 : 2;
  return height <= 720 ? 3 : 4;
}

VideoProbe VideoProbe::of(const QString &path)
{
  VideoProbe probe;
  const ToolRun::Result result =
    ToolRun::run(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-print_format"),
                                             QStringLiteral("json"), QStringLiteral("-show_format"),
                                             QStringLiteral("-show_streams"), ToolRun::fileArgument(path)});
  if (!result.ok)
    return probe;
  const QJsonObject root = QJsonDocument::fromJson(result.output).object();
  bool videoFound = false;
  for (const QJsonValue &value : root.value(QStringLiteral("streams")).toArray()) {
    const QJsonObject stream = value.toObject();
    const QString type = stream.value(QStringLiteral("codec_type")).toString();
    const QString codec = stream.value(QStringLiteral("codec_name")).toString();
    const int index = stream.value(QStringLiteral("index")).toInt();
    if (type == QLatin1String("video") && !videoFound && !isCoverPicture(stream)) {
      videoFound = true;
      probe.videoStream = index;
      probe.videoCodec = codec;
      probe.height = stream.value(QStringLiteral("height")).toInt();
    } else if (type == QLatin1String("audio") && !probe.hasAudio) {
      probe.hasAudio = true;
      probe.audioCodec = codec;
    } else if (type == QLatin1String("subtitle") && isTextSubtitle(codec)) {
      QString language = stream.value(QStringLiteral("tags")).toObject().value(QStringLiteral("language")).toString();
      // An "und" tag, in any letter case, becomes an empty language.
      if (language.compare(QLatin1String("und"), Qt::CaseInsensitive) == 0)
        language.clear();
      probe.textTracks.append({index, language});
    }
  }
  probe.isVideo = videoFound;
  // ffprobe gives the duration as a string; a missing one reads as 0.
  probe.durationSeconds =
    root.value(QStringLiteral("format")).toObject().value(QStringLiteral("duration")).toString().toDouble();
  return probe;
}
