#include "platform/XdgDefaultApplication.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QThreadPool>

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

// The background questions have threads of their own: a slow xdg-mime must
// not hold up the shared pool's work.
QThreadPool &questionPool()
{
  static QThreadPool pool;
  pool.setMaxThreadCount(2);
  return pool;
}

} // namespace

struct XdgDefaultApplication::Answers
{
  struct Answer
  {
    QString sEntry;
    qint64 iAtMs = 0;
  };
  QMutex lock;
  QHash<QString, Answer> dicAnswers;
  QSet<QString> oAsking;

  void Store(const QString &mimeType, const QString &entry)
  {
    QMutexLocker guard(&lock);
    dicAnswers.insert(mimeType, {entry, QDateTime::currentMSecsSinceEpoch()});
    oAsking.remove(mimeType);
  }
};

XdgDefaultApplication::XdgDefaultApplication(int queryTimeoutMs)
  : iQueryTimeoutMs(queryTimeoutMs), m_answers(std::make_shared<Answers>())
{
}

XdgDefaultApplication::~XdgDefaultApplication() = default;

QString XdgDefaultApplication::entryFor(const QString &mimeType)
{
  {
    QMutexLocker guard(&m_answers->lock);
    const auto it = m_answers->dicAnswers.constFind(mimeType);
    if (it != m_answers->dicAnswers.cend()) {
      const bool fresh = QDateTime::currentMSecsSinceEpoch() - it->iAtMs < kFreshMs;
      const QString entry = it->sEntry;
      guard.unlock();
      if (!fresh)
        refreshLater(mimeType);
      return entry;
    }
  }
  const QString entry = defaultEntryFor(mimeType, iQueryTimeoutMs);
  m_answers->Store(mimeType, entry);
  return entry;
}

void XdgDefaultApplication::refreshLater(const QString &mimeType)
{
  {
    QMutexLocker guard(&m_answers->lock);
    if (m_answers->oAsking.contains(mimeType))
      return;
    m_answers->oAsking.insert(mimeType);
  }
  questionPool().start([answers = m_answers, mimeType, timeoutMs = iQueryTimeoutMs] {
    answers->Store(mimeType, defaultEntryFor(mimeType, timeoutMs));
  });
}

void XdgDefaultApplication::prefetch(const QStringList &mimeTypes)
{
  for (const QString &mimeType : mimeTypes) {
    bool known = false;
    {
      QMutexLocker guard(&m_answers->lock);
      known = m_answers->dicAnswers.contains(mimeType);
    }
    if (!known)
      refreshLater(mimeType);
  }
}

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
  const QString entry = entryFor(type.name());
  if (entry.isEmpty())
    return QString();
  const QString desktopFile = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
  if (desktopFile.isEmpty())
    return QString(); // a stale association: nothing would start
  const QString program = programOfDesktopEntry(desktopFile);
  return program.isEmpty() ? desktopFile : program;
}
