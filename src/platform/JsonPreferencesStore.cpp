/*
 * Keeps the preferences in memory as one JSON object, loaded once at construction. Each change
 * marks the object dirty and starts a 200 ms single-shot timer, and the whole object is written
 * when the timer fires, on aboutToQuit, or at destruction. A file that cannot be read or parsed is
 * renamed aside and the defaults (an empty object) are used; if that rename fails, nothing is
 * saved for the rest of the run.
 */
#include "platform/JsonPreferencesStore.h"

#include "shared/SafeWrite.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

JsonPreferencesStore::JsonPreferencesStore(const QString &filePath, QObject *parent)
  : QObject(parent), m_filePath(filePath)
{
  m_writeTimer.setSingleShot(true);
  m_writeTimer.setInterval(200);
  connect(&m_writeTimer, &QTimer::timeout, this, &JsonPreferencesStore::flush);
  // Without an application object there is no aboutToQuit, so the destructor's flush is the last
  // chance to write.
  if (QCoreApplication::instance())
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &JsonPreferencesStore::flush);
  load();
}

JsonPreferencesStore::~JsonPreferencesStore()
{
  flush();
}

QString JsonPreferencesStore::defaultFilePath()
{
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
         + QStringLiteral("/quorlight/preferences.json");
}

QJsonValue JsonPreferencesStore::value(const QString &key) const
{
  return m_values.value(key);
}

void JsonPreferencesStore::setValue(const QString &key, const QJsonValue &value)
{
  m_values.insert(key, value);
  scheduleWrite();
}

void JsonPreferencesStore::remove(const QString &key)
{
  if (!m_values.contains(key))
    return;
  m_values.remove(key);
  scheduleWrite();
}

void JsonPreferencesStore::scheduleWrite()
{
  m_dirty = true;
  // A running timer is left as it is, so a burst of changes within 200 ms of the first one gives a
  // single write, not one write per change.
  if (!m_writeTimer.isActive())
    m_writeTimer.start();
}

bool JsonPreferencesStore::flush()
{
  m_writeTimer.stop();
  if (!m_dirty)
    return true;
  // After a failed set-aside the unusable file is still in place; answering false keeps it from
  // being overwritten, and dirty stays set.
  if (!m_writable)
    return false;
  QDir().mkpath(QFileInfo(m_filePath).absolutePath());
  QString why;
  if (!SafeWrite::Replace(m_filePath, QJsonDocument(m_values).toJson(QJsonDocument::Indented), &why,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner, SafeWrite::Modes::Wished)) {
    qWarning("Preferences could not be written to %s: %s", qPrintable(m_filePath), qPrintable(why));
    return false;
  }
  m_dirty = false;
  return true;
}

void JsonPreferencesStore::load()
{
  QFileInfo info(m_filePath);
  // A missing file is not an error, but a dangling link counts as present and is set aside as not
  // a file.
  if (!info.exists() && !info.isSymLink())
    return;
  QFile file(m_filePath);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
    setAside(info.isFile() ? file.errorString() : QStringLiteral("not a file"));
    return;
  }
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
  file.close();
  if (error.error != QJsonParseError::NoError)
    setAside(error.errorString());
  else if (!doc.isObject())
    setAside(QStringLiteral("not a JSON object"));
  else
    m_values = doc.object();
}

// Keeps an unusable file beside the new one, under a name that says when it
// was found, so that nothing the user had is lost or silently replaced.
void JsonPreferencesStore::setAside(const QString &why)
{
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
  QString target = m_filePath + QStringLiteral(".bad-") + stamp;
  // If name.bad-<stamp> is taken, -2, -3 and so on are appended until a free name is found; a
  // dangling link also counts as taken.
  for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
    target = m_filePath + QStringLiteral(".bad-") + stamp + QLatin1Char('-') + QString::number(n);
  if (QFile::rename(m_filePath, target)) {
    m_setAsidePath = target;
    qWarning("Preferences file %s is unusable (%s); it was kept as %s and the defaults are used.",
             qPrintable(m_filePath), qPrintable(why), qPrintable(target));
  } else {
    m_writable = false;
    qWarning("Preferences file %s is unusable (%s) and could not be moved aside; "
             "the defaults are used and no preference is saved in this run.",
             qPrintable(m_filePath), qPrintable(why));
  }
}
