/*
 * Checks in order that both tools are present, that the file exists and that ffprobe finds a video
 * stream, setting the error text at the first failure.
 */
#include "VideoInput.h"

#include "ToolRun.h"

#include <QFileInfo>

namespace VideoInput {

bool probe(const QString &path, VideoProbe &probe, QString &error)
{
  if (!ToolRun::toolsPresent(error))
    return false;
  if (!QFileInfo(path).exists()) {
    error = QStringLiteral("Unable to locate video file");
    return false;
  }
  probe = VideoProbe::of(path);
  if (!probe.isVideo) {
    error = QStringLiteral("Unable to probe info from Video File.");
    return false;
  }
  return true;
}

} // namespace VideoInput
