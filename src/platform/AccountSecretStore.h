// Where the secret of the service account is kept (the digest of its
// password): never in the preferences, logs or the debug window.
#pragma once

#include <QString>

#include <functional>

class AccountSecretStore
{
public:
  virtual ~AccountSecretStore() = default;

  // The secret kept for the account; empty when none is kept. It may wait
  // for the keyring: the start-up reads with requestSecret instead.
  virtual QString secret(const QString &account) = 0;
  // Reads the secret without waiting for it: done runs later on the calling
  // thread with the secret (empty when none is kept). A keyring that asks the
  // user may take its time; the caller decides how long to wait. By default
  // the secret is read at once and handed on in the next turn of the loop.
  virtual void requestSecret(const QString &account, std::function<void(const QString &secret)> done);
  // Keeps the secret for the account, replacing an older one; false when it
  // could not be kept.
  virtual bool setSecret(const QString &account, const QString &secret) = 0;
  // Forgets the account's secret; true when none is kept afterwards.
  virtual bool removeSecret(const QString &account) = 0;
};
