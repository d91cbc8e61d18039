// Pairing subtitles with the videos beside them.
#include "services/MatchingVideoSearch.h"

#include "state/DropTypes.h"
#include "util/MethodsTools.h"

#include <QDir>
#include <QFileInfo>

QString MatchingVideoSearch::FindMatchingVideo(const QString &subtitlePath)
{
  const QFileInfo subtitle(subtitlePath);
  const QString folder = subtitle.absolutePath();
  // Folders are kept by absolute path as QFileInfo gives it, without converting separators, and
  // each is scanned at most once until Clear.
  if (!m_scanFolders.contains(folder))
    ScanFolder(folder);
  // The names compared are whole paths built the same way as the keys.
  const QString s1 = MethodsTools::StripExtension(QDir(folder).filePath(subtitle.fileName()));
  if (m_videoFiles.contains(s1))
    return m_videoFiles.value(s1);
  // "Film.en.srt" gives s1 ".../Film.en", which still has an extension, so ".../Film" is looked up
  // too; "Film.srt" gives ".../Film" and stops here.
  if (MethodsTools::GetExtension(s1).isEmpty())
    return QString();
  return m_videoFiles.value(MethodsTools::StripExtension(s1));
}

void MatchingVideoSearch::Clear()
{
  m_scanFolders.clear();
  m_videoFiles.clear();
}

void MatchingVideoSearch::ScanFolder(const QString &folder)
{
  m_scanFolders.insert(folder);
  const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo &entry : entries) {
    if (entry.fileName().startsWith(QLatin1Char('.')) || entry.isDir()
        || !DropTypes::IsVideoType(entry.filePath()))
      continue;
    const QString key = MethodsTools::StripExtension(QDir(folder).filePath(entry.fileName()));
    // The first video under a key stores its path; any later one overwrites it with an empty
    // string, so the name matches nothing.
    if (m_videoFiles.contains(key))
      m_videoFiles.insert(key, QString());
    else
      m_videoFiles.insert(key, QDir(folder).filePath(entry.fileName()));
  }
}
