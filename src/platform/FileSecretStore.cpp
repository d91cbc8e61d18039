/*
 * Keeps account secrets as one JSON object keyed by account, in a single file; every lookup or
 * change reads the whole file again, and every change writes it back whole.
 */
#include "platform/FileSecretStore.h"

#include "shared/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

#include <unistd.h>

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

FileSecretStore::FileSecretStore(QString filePath) : sFilePath(std::move(filePath)) {}

QString FileSecretStore::defaultFilePath()
{
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
         + QStringLiteral("/quorlight/account-secrets.json");
}

QJsonObject FileSecretStore::read() const
{
  const QFileInfo info(sFilePath);
  // A link, a file of another user or one that others may read is not ours.
  const QFileDevice::Permissions allowed = kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser;
  // Any failed check gives an empty object, so a file that fails them reads as holding no secrets,
  // and the next setSecret writes only the new secret in its place.
  if (!info.isFile() || info.isSymLink() || info.ownerId() != uint(getuid()) || (info.permissions() & ~allowed))
    return {};
  QFile file(sFilePath);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

bool FileSecretStore::write(const QJsonObject &secrets) const
{
  const QString folder = QFileInfo(sFilePath).absolutePath();
  if (!QDir().mkpath(folder))
    return false;
  // The folder is narrowed to owner read, write and search even when it already existed.
  QFile::setPermissions(folder, kOwnerOnly | QFileDevice::ExeOwner);
  // Owner-only before a single byte is written.
  return SafeWrite::Replace(sFilePath, QJsonDocument(secrets).toJson(QJsonDocument::Compact), nullptr, kOwnerOnly);
}

QString FileSecretStore::secret(const QString &account)
{
  return read().value(account).toString();
}

bool FileSecretStore::setSecret(const QString &account, const QString &secret)
{
  QJsonObject secrets = read();
  secrets.insert(account, secret);
  return write(secrets);
}

bool FileSecretStore::removeSecret(const QString &account)
{
  QJsonObject secrets = read();
  // Removing an account that is not there succeeds without writing, so the file is left untouched.
  if (!secrets.contains(account))
    return true;
  secrets.remove(account);
  return write(secrets);
}
