/*
 * Finds a subtitle's video by listing its folder once into a map from extensionless native path to
 * video path, then looking up the subtitle's path with one and then two extensions stripped.
 */
#include "services/MatchingVideo.h"

#include "services/FolderWalk.h"
#include "state/DropTypes.h"
#include "util/MethodsTools.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool isCandidate(const QFileInfo &entry)
{
  return entry.isFile() && !entry.fileName().startsWith(QLatin1Char('.'))
         && DropTypes::IsVideoType(entry.filePath());
}

} // namespace

QString MatchingVideo::Find(const QString &subtitlePath)
{
  const QString native = QDir::toNativeSeparators(subtitlePath);
  const QString folder = QDir::toNativeSeparators(QFileInfo(native).absolutePath());
  if (!dicScanFolders.contains(folder))
    ListFolder(folder);
  const QString name1 = MethodsTools::StripExtension(native);
  if (dicVideoFiles.contains(name1))
    return dicVideoFiles.value(name1);
  // For "Movie.en.srt", name1 is "Movie.en", which still has an extension, so "Movie" is tried
  // next; "Movie.srt" stops after one try.
  if (MethodsTools::GetExtension(name1).isEmpty())
    return QString();
  return Lookup(MethodsTools::StripExtension(name1));
}

void MatchingVideo::Clear()
{
  dicVideoFiles.clear();
  dicScanFolders.clear();
}

void MatchingVideo::ListFolder(const QString &folder)
{
  dicScanFolders.insert(folder, true);
  for (const QFileInfo &entry : FolderWalk::Entries(folder)) {
    if (!isCandidate(entry))
      continue;
    const QString path = QDir::toNativeSeparators(entry.absoluteFilePath());
    const QString key = MethodsTools::StripExtension(path);
    // A second video with the same key empties the entry, and any further one leaves it empty.
    if (dicVideoFiles.contains(key))
      dicVideoFiles[key] = QString();
    else
      dicVideoFiles.insert(key, path);
  }
}

QString MatchingVideo::Lookup(const QString &key) const
{
  return dicVideoFiles.value(key);
}
