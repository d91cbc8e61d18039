/*
 * Writes every text subtitle track of a probed video as an SRT file in one ffmpeg run, mapping
 * each track to its own output. All output paths are built before the run, so they can be reported
 * after it succeeds or removed after it fails.
 */
#include "ExtractSubsRequest.h"

#include "Languages.h"
#include "ToolRun.h"
#include "VideoInput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ExtractSubsRequest {
namespace {

// The path of a file inside the folder as the application gave it, with or
// without its trailing separator.
QString inside(const QString &folder, const QString &name)
{
  // "/out/" and "/out" both give "/out/" + name.
  return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString fileName(const Request &request, int number, const TextTrack &track)
{
  // A prefix or a name cannot lead out of the folder.
  QString name = request.value(QStringLiteral("-p")) + QFileInfo(request.operand(0)).completeBaseName();
  // The prefix "a/b" with the video "film.mkv" becomes "a_bfilm" before the track number is added.
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  name += QLatin1Char('.') + QString::number(number);
  // A track's language becomes a two-letter code; an empty result or "xx" leaves the code out, so
  // track 2 without a usable code is named "film.2.srt".
  const QString code = track.language.isEmpty() ? QString() : Languages::twoLetterOfAny(track.language);
  if (!code.isEmpty() && code != QLatin1String("xx"))
    name += QLatin1Char('.') + code;
  return name + QStringLiteral(".srt");
}

} // namespace

void run(const Request &request, AnswerWriter &out)
{
  const QString video = request.operand(0);
  VideoProbe probe;
  QString error;
  if (!VideoInput::probe(video, probe, error)) {
    out.error(error);
    return;
  }
  const QString folder = request.value(QStringLiteral("-o"));
  // Without text tracks, ffmpeg does not run and the folder is not checked.
  if (probe.textTracks.isEmpty()) {
    out.record({QStringLiteral("extractsubs"), QStringLiteral("none"), video});
    return;
  }
  QStringList written;
  QStringList args = {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                      QStringLiteral("-i"), ToolRun::fileArgument(video)};
  for (int i = 0; i < probe.textTracks.size(); ++i) {
    const QString path = inside(folder, fileName(request, i + 1, probe.textTracks.at(i)));
    written << path;
    // The track numbers in the names count from 1 in probe order, while -map uses the stream's own
    // index in the input.
    args << QStringLiteral("-map") << QStringLiteral("0:%1").arg(probe.textTracks.at(i).streamIndex)
         << QStringLiteral("-c:s") << QStringLiteral("srt") << QStringLiteral("-f") << QStringLiteral("srt")
         << ToolRun::fileArgument(path);
  }
  // The folder is checked only here, and ffmpeg does not run when it is not a folder; after either
  // failure every planned path is removed, including files that were already there under the same
  // name, since -y lets ffmpeg replace them.
  if (!QFileInfo(folder).isDir() || !ToolRun::run(QStringLiteral("ffmpeg"), args).ok) {
    for (const QString &path : written)
      QFile::remove(path);
    out.error(QStringLiteral("Unable to get info from file: the subtitle tracks could not be written"));
    return;
  }
  // The records go out only after ffmpeg has written every track.
  for (const QString &path : written)
    out.record({QStringLiteral("extractsubs"), QStringLiteral("saved"), path});
}

} // namespace ExtractSubsRequest
