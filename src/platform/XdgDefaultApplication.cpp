#include "platform/XdgDefaultApplication.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The desktop entry id that xdg-mime names for a type, or empty.
QString defaultEntryFor(const QString &mimeType, int timeoutMs)
{
  const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (xdgMime.isEmpty())
    return QString();
  QProcess query;
  query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
  if (!query.waitForFinished(timeoutMs)) {
    query.kill();
    query.waitForFinished(1000);
    return QString();
  }
  if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
    return QString();
  // Several entries may be listed; the first is the default.
  const QString out = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
  return out.section(QLatin1Char(';'), 0, 0).section(QLatin1Char('\n'), 0, 0).trimmed();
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

QString XdgDefaultApplication::programOfDesktopEntry(const QString &desktopFile)
{
  const QString program = firstWord(execLine(desktopFile));
  if (program.isEmpty())
    return QString();
  if (QFileInfo(program).isAbsolute())
    return program;
  const QString found = QStandardPaths::findExecutable(program);
  return found.isEmpty() ? program : found;
}

QString XdgDefaultApplication::applicationFor(const QString &file)
{
  if (file.isEmpty() || !QFileInfo::exists(file))
    return QString();
  const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
  if (!type.isValid())
    return QString();
  const QString entry = defaultEntryFor(type.name(), iQueryTimeoutMs);
  if (entry.isEmpty())
    return QString();
  const QString desktopFile = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
  if (desktopFile.isEmpty())
    return QString(); // a stale association: nothing would start
  const QString program = programOfDesktopEntry(desktopFile);
  return program.isEmpty() ? desktopFile : program;
}
