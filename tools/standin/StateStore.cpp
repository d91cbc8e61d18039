/*
 * Keeps the shared state in one JSON file. read parses it without locking. update takes a lock
 * file, reads the file again, lets the caller change the object and replaces the file through
 * SafeWrite. The static helpers only read or change the state object passed to them, so their
 * changes reach the file when made inside an update callback. User keys are lower-cased, so quotas
 * and counts ignore the case of the user name.
 */
#include "StateStore.h"

#include "shared/FileLock.h"
#include "shared/SafeWrite.h"

#include <QDate>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>

namespace {

QString today()
{
  // The local date in ISO form; the quota restarts when this text changes.
  return QDate::currentDate().toString(Qt::ISODate);
}

const QString kQuota = QStringLiteral("quota");
const QString kDownloads = QStringLiteral("downloads");
const QString kUserDownloads = QStringLiteral("userDownloads");
const QString kUploads = QStringLiteral("uploads");
const QString kNextFileId = QStringLiteral("nextFileId");
const QString kSecret = QStringLiteral("secret");

// Uploaded subtitles get ids from here on, apart from the catalogue's own.
constexpr qint64 kFirstUploadId = 9000001;

} // namespace

StateStore::StateStore(const QString &path)
  : m_path(path)
{
}

QString StateStore::pathFor(const QString &catalogueFolder)
{
  // A set but empty QUOROS_STATE falls back to the catalogue folder.
  const QString named = qEnvironmentVariable("QUOROS_STATE");
  if (!named.isEmpty())
    return named;
  return catalogueFolder + QStringLiteral("/quoros-state.json");
}

QJsonObject StateStore::read() const
{
  QFile file(m_path);
  // A missing or unreadable file, invalid JSON or a top level that is not an object all read as an
  // empty state.
  if (!file.open(QIODevice::ReadOnly))
    return QJsonObject();
  return QJsonDocument::fromJson(file.readAll()).object();
}

bool StateStore::update(const std::function<void(QJsonObject &)> &change, QString &error)
{
  // The lock file sits beside the state file. If it cannot be taken, the error reads as a timeout
  // and nothing is written.
  const FileLock lock(m_path + QStringLiteral(".lock"), 20000);
  if (!lock.locked()) {
    error = QStringLiteral("operation timed out: the service state is busy");
    return false;
  }
  // Reading again under the lock keeps changes other processes made since any earlier unlocked
  // read.
  QJsonObject state = read();
  change(state);
  if (!SafeWrite::Replace(m_path, QJsonDocument(state).toJson(QJsonDocument::Indented))) {
    error = QStringLiteral("Error Code 5: cannot write the service state ") + m_path;
    return false;
  }
  return true;
}

QString StateStore::secret(QString &error)
{
  // The unlocked read is the fast path once a secret exists.
  const QString known = read().value(kSecret).toString();
  if (!known.isEmpty())
    return known;
  QString made;
  const bool ok = update([&made](QJsonObject &state) {
    // Checked again inside the update, because another process may have made the secret between
    // the read and the lock; then both use that one.
    made = state.value(kSecret).toString();
    if (made.isEmpty()) {
      // 32 random bytes filled as 8 32-bit words, stored as 64 hex characters.
      QByteArray bytes(32, Qt::Uninitialized);
      QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 8);
      made = QString::fromLatin1(bytes.toHex());
      state.insert(kSecret, made);
    }
  }, error);
  return ok ? made : QString();
}

int StateStore::quotaUsedToday(const QJsonObject &state, const QString &user)
{
  const QJsonObject entry = state.value(kQuota).toObject().value(user.toLower()).toObject();
  // An entry from another day counts as 0, so no cleanup is needed at midnight.
  if (entry.value(QLatin1String("day")).toString() != today())
    return 0;
  return entry.value(QLatin1String("used")).toInt();
}

void StateStore::useQuota(QJsonObject &state, const QString &user)
{
  QJsonObject quota = state.value(kQuota).toObject();
  // The entry is replaced whole. For example, {day: yesterday, used: 5} becomes {day: today, used:
  // 1}.
  QJsonObject entry;
  entry.insert(QStringLiteral("day"), today());
  entry.insert(QStringLiteral("used"), quotaUsedToday(state, user) + 1);
  quota.insert(user.toLower(), entry);
  state.insert(kQuota, quota);
}

qint64 StateStore::extraDownloads(const QJsonObject &state, const QString &fileId)
{
  // A missing file id gives 0.
  return state.value(kDownloads).toObject().value(fileId).toInteger();
}

qint64 StateStore::downloadsBy(const QJsonObject &state, const QString &user)
{
  return state.value(kUserDownloads).toObject().value(user.toLower()).toInteger();
}

void StateStore::countDownload(QJsonObject &state, const QString &fileId, const QString &user)
{
  QJsonObject downloads = state.value(kDownloads).toObject();
  // Counts are stored as JSON numbers (double). The per-file and the per-user counts each go up by
  // one.
  downloads.insert(fileId, double(extraDownloads(state, fileId) + 1));
  state.insert(kDownloads, downloads);
  QJsonObject byUser = state.value(kUserDownloads).toObject();
  byUser.insert(user.toLower(), double(downloadsBy(state, user) + 1));
  state.insert(kUserDownloads, byUser);
}

QJsonArray StateStore::uploads(const QJsonObject &state)
{
  return state.value(kUploads).toArray();
}

int StateStore::uploadsBy(const QJsonObject &state, const QString &user)
{
  int count = 0;
  for (const QJsonValue &upload : uploads(state)) {
    // A case-insensitive comparison, matching the lower-cased user keys used elsewhere.
    if (upload.toObject().value(QLatin1String("uploader")).toString().compare(user, Qt::CaseInsensitive) == 0)
      ++count;
  }
  return count;
}

QString StateStore::addUpload(QJsonObject &state, QJsonObject upload)
{
  // With no stored next id the first upload gets 9000001 and nextFileId becomes 9000002. A lower
  // stored value is raised to kFirstUploadId.
  const qint64 id = qMax<qint64>(kFirstUploadId, state.value(kNextFileId).toInteger());
  state.insert(kNextFileId, double(id + 1));
  upload.insert(QStringLiteral("id"), QString::number(id));
  QJsonArray list = uploads(state);
  list.append(upload);
  state.insert(kUploads, list);
  return QString::number(id);
}
