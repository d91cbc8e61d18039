/*
 * Decides which files the Download page takes. A file's type must be known to the registry and be
 * among the drop types. Folders, images and subrip files are excluded, and there are separate size
 * rules for the queue and for the watch.
 */
#include "download/DownloadFileRules.h"

#include "state/DropTypes.h"
#include "state/FileType.h"

namespace DownloadFileRules {

bool IsVideoType(const QString &path)
{
  const QString type = FileTypeRegistry::TypeNameOf(path);
  // A path with no type name is refused outright.
  if (type.isEmpty() || !DropTypes::All().contains(type, Qt::CaseInsensitive))
    return false;
  static const QStringList excluded{QStringLiteral("special/folder"), QStringLiteral("image/jpeg"),
                                    QStringLiteral("image/png"), QStringLiteral("application/x-subrip")};
  return !excluded.contains(type, Qt::CaseInsensitive);
}

bool AcceptsForQueue(const QFileInfo &file)
{
  // Hidden dot-files are refused. A file must also be larger than kMinVideoBytes; a file of
  // exactly that size is refused.
  return file.isFile() && IsVideoType(file.filePath()) && !file.fileName().startsWith(QLatin1Char('.'))
         && file.size() > kMinVideoBytes;
}

bool IsWatchCandidate(const QFileInfo &file)
{
  // Unlike the queue, this accepts any non-empty video, however small.
  return file.exists() && file.isFile() && IsVideoType(file.filePath()) && file.size() >= 1;
}

} // namespace DownloadFileRules
