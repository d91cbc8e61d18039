// Account secrets in a JSON file that only the user can read or write (mode
// 0600, in a folder of mode 0700), written atomically. The keyring's stand-in
// where no keyring service runs.
#pragma once
#include "platform/AccountSecretStore.h"

#include <QJsonObject>

class FileSecretStore final : public AccountSecretStore
{
public:
  explicit FileSecretStore(QString filePath);

  // "quorlight/account-secrets.json" in the user's configuration folder.
  static QString defaultFilePath();

  QString secret(const QString &account) override;
  bool setSecret(const QString &account, const QString &secret) override;
  bool removeSecret(const QString &account) override;

private:
  QJsonObject read() const;
  bool write(const QJsonObject &secrets) const;

  QString sFilePath;
};
