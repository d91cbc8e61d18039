// The safe folder walk: sorted listing of one folder and the guard against
// links and folders walked twice.
#include "services/FolderWalk.h"

#include <QCollator>
#include <QDir>
#include <QFile>

#include <algorithm>

#include <sys/stat.h>

namespace {

// The collation of the user's language with numbers by value. The C locale
// compares plain character codes, which knows no numbers, so it stands for
// the language-neutral collation of English.
QCollator NameCollator()
{
  const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
  QCollator collator(locale);
  collator.setNumericMode(true);
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator;
}

} // namespace

QFileInfoList FolderWalk::Entries(const QString &folder)
{
  QFileInfoList entries = QDir(folder).entryInfoList(
    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
  const QCollator collator = NameCollator();
  // Names the collation holds equal ("a" and "A", "2" and "02") keep a fixed
  // order by their characters.
  std::sort(entries.begin(), entries.end(), [&collator](const QFileInfo &a, const QFileInfo &b) {
    const QString nameA = a.fileName(), nameB = b.fileName();
    const int order = collator.compare(nameA, nameB);
    return order != 0 ? order < 0 : nameA < nameB;
  });
  return entries;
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
