/*
 * Finds the program that opens a file in three steps. It takes the file's MIME type, then the
 * desktop entry the associations name for it or for a broader type, then the first word of that
 * entry's Exec line, looked up on PATH. Entry files are kept per type under a mutex, and all of
 * them are dropped when the stat signature of the association files changes.
 */
#include "platform/XdgDefaultApplication.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMutexLocker>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

// What the association files and folders are now: a change of any of them
// (written, replaced, added, removed) changes this.
QByteArray stateOf(const QStringList &paths)
{
  QByteArray state;
  for (const QString &path : paths) {
    struct stat info{};
    // A missing path still adds a marker, so its appearing or vanishing changes the signature.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
      state += "-;";
      continue;
    }
    // Inode, size and nanosecond modification time: a file replaced by rename gets a new inode
    // even with the same size and time.
    state += QByteArray::number(qint64(info.st_ino)) + ':' + QByteArray::number(qint64(info.st_size)) + ':'
             + QByteArray::number(qint64(info.st_mtim.tv_sec)) + '.' + QByteArray::number(qint64(info.st_mtim.tv_nsec))
             + ';';
  }
  return state;
}

// Exec value of the [Desktop Entry] group.
QString execLine(const QString &desktopFile)
{
  QFile file(desktopFile);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return QString();
  bool inEntry = false;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    // Any group header ends the entry group, so Exec lines of other groups are ignored.
    if (line.startsWith(QLatin1Char('[')))
      inEntry = line == QLatin1String("[Desktop Entry]");
    else if (inEntry && line.startsWith(QLatin1String("Exec=")))
      return line.mid(5).trimmed();
  }
  return QString();
}

// The first word of an Exec line, with its quotes removed.
QString firstWord(const QString &exec)
{
  if (exec.startsWith(QLatin1Char('"'))) {
    QString word;
    for (qsizetype i = 1; i < exec.size(); ++i) {
      // Inside quotes a backslash takes the next character literally; with no closing quote the
      // word runs to the end of the line.
      if (exec[i] == QLatin1Char('\\') && i + 1 < exec.size())
        word += exec[++i];
      else if (exec[i] == QLatin1Char('"'))
        break;
      else
        word += exec[i];
    }
    return word;
  }
  return exec.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
}

} // namespace

XdgDefaultApplication::XdgDefaultApplication(Source associations) : fnAssociations(std::move(associations)) {}

QString XdgDefaultApplication::TypeOfFile(const QString &file)
{
  const QMimeDatabase types;
  // A video type among the name's candidates wins, so "clip.ts" is looked up as a video.
  for (const QMimeType &type : types.mimeTypesForFileName(file)) {
    if (type.name().startsWith(QLatin1String("video/")))
      return type.name();
  }
  const QMimeType type = types.mimeTypeForFile(file);
  return type.isValid() ? type.name() : QString();
}

QString XdgDefaultApplication::entryFileFor(const QString &mimeType)
{
  // The associations are fetched before the lock is taken, so that work is not done while holding
  // it.
  const XdgMimeApps associations = fnAssociations();
  QMutexLocker guard(&m_lock);
  const QByteArray signature = stateOf(associations.WatchedPaths());
  if (signature != m_signature) {
    m_signature = signature;
    m_entryFiles.clear();
  }
  const auto kept = m_entryFiles.constFind(mimeType);
  if (kept != m_entryFiles.cend())
    return *kept;

  // A type nothing is set for opens with what opens a broader type it
  // belongs to (a subtitle with the text editor), as file managers do.
  QString entry = associations.DefaultEntry(mimeType);
  if (entry.isEmpty()) {
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    for (const QString &broader : type.allAncestors()) {
      // The catch-all binary type is skipped, so no generic handler is chosen for a type.
      if (broader == QLatin1String("application/octet-stream"))
        continue;
      entry = associations.DefaultEntry(broader);
      if (!entry.isEmpty())
        break;
    }
  }
  const QString entryFile = associations.EntryPath(entry);
  // Whatever EntryPath gives is kept, even empty, so a type is not looked up again until the
  // associations change.
  m_entryFiles.insert(mimeType, entryFile);
  return entryFile;
}

QString XdgDefaultApplication::programOfDesktopEntry(const QString &desktopFile)
{
  const QString program = firstWord(execLine(desktopFile));
  if (program.isEmpty())
    return QString();
  if (QFileInfo(program).isAbsolute())
    return program;
  const QString found = QStandardPaths::findExecutable(program);
  // A name not found on PATH is returned as written.
  return found.isEmpty() ? program : found;
}

QString XdgDefaultApplication::applicationFor(const QString &file)
{
  if (file.isEmpty() || !QFileInfo::exists(file))
    return QString();
  const QString type = TypeOfFile(file);
  if (type.isEmpty())
    return QString();
  const QString desktopFile = entryFileFor(type);
  if (desktopFile.isEmpty())
    return QString();
  const QString program = programOfDesktopEntry(desktopFile);
  // When no program can be had from the entry, the entry file itself is the answer.
  return program.isEmpty() ? desktopFile : program;
}
