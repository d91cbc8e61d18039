// Account secrets kept in memory for tests, with a record of the calls.
#pragma once
#include "platform/AccountSecretStore.h"

#include <QHash>
#include <QStringList>

class AccountSecretStoreFake final : public AccountSecretStore
{
public:
  QString secret(const QString &account) override
  {
    calls << QStringLiteral("secret ") + account;
    return secrets.value(account);
  }
  bool setSecret(const QString &account, const QString &secret) override
  {
    calls << QStringLiteral("set ") + account;
    secrets.insert(account, secret);
    return true;
  }
  bool removeSecret(const QString &account) override
  {
    calls << QStringLiteral("remove ") + account;
    secrets.remove(account);
    return true;
  }

  QHash<QString, QString> secrets;
  QStringList calls;
};
