// Account secrets in the desktop's keyring (QtKeychain: the Secret Service or
// KWallet). Where no keyring service is available, they go to a file only the
// user can read (FileSecretStore). A secret kept in the keyring is removed
// from that file, so no second copy stays behind.
#pragma once
#include "platform/AccountSecretStore.h"
#include "platform/FileSecretStore.h"

class KeychainSecretStore final : public AccountSecretStore
{
public:
  // `service` names the application's entries in the keyring.
  KeychainSecretStore(QString service, QString fallbackFilePath);

  QString secret(const QString &account) override;
  void requestSecret(const QString &account, std::function<void(const QString &secret)> done) override;
  bool setSecret(const QString &account, const QString &secret) override;
  bool removeSecret(const QString &account) override;

private:
  QString sService;
  FileSecretStore oFallback;
};
