/*
 * Implements file-type matching by extension or by folder, plus a process-wide registry of types.
 * A type joins the registry the first time toString is called on it. Lookups walk the registry in
 * that order and take the first match. Name texts joined with ";" choose which registered types
 * Accepts and Patterns consider.
 */
#include "state/FileType.h"

#include <QFileInfo>

namespace {
QList<std::shared_ptr<const FileType>> &registry()
{
  static QList<std::shared_ptr<const FileType>> types;
  return types;
}

QString joined(const QString &a, const QString &b)
{
  QString text = a + QLatin1Char(';') + b;
  // Collapses a doubled separator where one side already ends or begins with ";": "a;" and "b"
  // give "a;b".
  text.replace(QLatin1String(";;"), QLatin1String(";"));
  return text;
}
} // namespace

QString FileType::toString() const
{
  // shared_from_this requires the type to be owned by a shared_ptr. The flag keeps each type in
  // the registry only once.
  if (!m_registered) {
    m_registered = true;
    registry().append(shared_from_this());
  }
  return Name;
}

QStringList FileType::extensionList() const
{
  QStringList list;
  for (const QString &ext : Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    // Adds a missing dot and drops repeats after lower-casing. "jpeg;.jpg" gives ".jpeg" and
    // ".jpg"; ".avi;.vfw;.avi" gives ".avi" and ".vfw".
    const QString dotted = ext.startsWith(QLatin1Char('.')) ? ext : QLatin1Char('.') + ext;
    if (!list.contains(dotted.toLower()))
      list.append(dotted.toLower());
  }
  return list;
}

bool FileType::matches(const QString &path) const
{
  const QFileInfo info(path);
  return matchesName(info.fileName().toLower(), info.isDir());
}

bool FileType::matchesName(const QString &lowerName, bool isDir) const
{
  // The folder type matches only directories, and every other type never matches a directory.
  if (isFolderType())
    return isDir;
  if (isDir)
    return false;
  for (const QString &ext : extensionList()) {
    // A suffix test, so "movie.mp4" matches ".mp4". lowerName must already be lower case, as the
    // extensions are.
    if (lowerName.endsWith(ext))
      return true;
  }
  return false;
}

QString operator+(const FileTypePtr &a, const FileTypePtr &b)
{
  return a->toString() + QLatin1Char(';') + b->toString();
}

QString operator+(const FileTypePtr &a, const QString &b)
{
  return joined(a->toString(), b);
}

QString operator+(const QString &a, const FileTypePtr &b)
{
  return joined(a, b->toString());
}

namespace FileTypeRegistry {

QList<std::shared_ptr<const FileType>> Registered()
{
  return registry();
}

QString TypeNameOf(const QString &path)
{
  // One look at the disk for all the types: a drop of many files asks this
  // once per file on the main thread.
  const QFileInfo info(path);
  const QString name = info.fileName().toLower();
  const bool isDir = info.isDir();
  for (const auto &type : registry()) {
    if (type->matchesName(name, isDir))
      return type->Name;
  }
  return QString();
}

bool Accepts(const QString &acceptedNames, const QString &path)
{
  const QStringList names = acceptedNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  const QFileInfo info(path);
  const QString name = info.fileName().toLower();
  const bool isDir = info.isDir();
  for (const auto &type : registry()) {
    // Names are compared exactly, with case, against each type's Name.
    if (names.contains(type->Name) && type->matchesName(name, isDir))
      return true;
  }
  return false;
}

QStringList Patterns(const QString &acceptedNames)
{
  const QStringList names = acceptedNames.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  QStringList patterns;
  for (const auto &type : registry()) {
    if (!names.contains(type->Name))
      continue;
    for (const QString &ext : type->extensionList()) {
      // Types that share an extension, such as the three that list .avi, yield its pattern only
      // once.
      if (!patterns.contains(QLatin1Char('*') + ext))
        patterns.append(QLatin1Char('*') + ext);
    }
  }
  return patterns;
}

} // namespace FileTypeRegistry
