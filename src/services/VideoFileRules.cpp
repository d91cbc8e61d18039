/*
 * Decides by extension type, hidden name and byte size whether a file joins a video queue or is
 * looked at in a watched folder.
 */
#include "services/VideoFileRules.h"

#include "state/DropTypes.h"

namespace VideoFileRules {

bool AcceptsForQueue(const QFileInfo &file)
{
  // The bound is strict: a file of exactly 10240000 bytes is refused.
  return file.isFile() && DropTypes::IsVideoType(file.filePath()) && !file.fileName().startsWith(QLatin1Char('.'))
         && file.size() > kMinVideoBytes;
}

bool IsWatchCandidate(const QFileInfo &file)
{
  // Empty files are passed over.
  return file.exists() && file.isFile() && DropTypes::IsVideoType(file.filePath()) && file.size() >= 1;
}

} // namespace VideoFileRules
