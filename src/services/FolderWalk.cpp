#include "services/FolderWalk.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

QFileInfoList FolderWalk::Entries(const QString &folder)
{
  return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                    QDir::Unsorted);
}

bool FolderWalk::Begin(const QString &folder)
{
  struct stat info {};
  if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
    return false;
  const auto key = qMakePair(quint64(info.st_dev), quint64(info.st_ino));
  if (oWalked.contains(key))
    return false;
  oWalked.insert(key);
  return true;
}

bool FolderWalk::Enter(const QFileInfo &entry)
{
  if (entry.isSymLink() || !entry.isDir())
    return false;
  return Begin(entry.filePath());
}
