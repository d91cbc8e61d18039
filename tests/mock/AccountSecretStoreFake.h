// Account secrets kept in memory for tests, with a record of the calls.
#pragma once
#include "platform/AccountSecretStore.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <utility>

class AccountSecretStoreFake final : public AccountSecretStore
{
public:
  QString secret(const QString &account) override
  {
    calls << QStringLiteral("secret ") + account;
    return secrets.value(account);
  }
  // Answers at once unless the test holds the answers back, as a keyring
  // that asks the user does; AnswerHeld gives them.
  void requestSecret(const QString &account, std::function<void(const QString &)> done) override
  {
    calls << QStringLiteral("request ") + account;
    if (bRefuseReads) {
      // As the desktop's store answers a read it could not make (a locked
      // keyring, the user declined): as if nothing were kept.
      QTimer::singleShot(0, [done = std::move(done)] { done(QString()); });
      return;
    }
    if (!bHold) {
      AccountSecretStore::requestSecret(account, std::move(done));
      return;
    }
    held.append([this, account, done = std::move(done)] { done(secrets.value(account)); });
  }
  void AnswerHeld()
  {
    const QList<std::function<void()>> answers = std::exchange(held, {});
    for (const auto &answer : answers)
      answer();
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
  bool bHold = false;
  bool bRefuseReads = false;
  QList<std::function<void()>> held;
};
