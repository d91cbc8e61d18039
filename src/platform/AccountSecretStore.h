// Where the secret of the service account is kept (the digest of its
// password): never in the preferences, logs or the debug window.
#pragma once

#include <QString>

class AccountSecretStore
{
public:
  virtual ~AccountSecretStore() = default;

  // The secret kept for the account; empty when none is kept.
  virtual QString secret(const QString &account) = 0;
  // Keeps the secret for the account, replacing an older one; false when it
  // could not be kept.
  virtual bool setSecret(const QString &account, const QString &secret) = 0;
  // Forgets the account's secret; true when none is kept afterwards.
  virtual bool removeSecret(const QString &account) = 0;
};
