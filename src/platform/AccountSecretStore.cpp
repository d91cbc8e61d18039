/*
 * Reads the secret at once and queues done with it on the application object, so done never runs
 * inside the call.
 */
#include "platform/AccountSecretStore.h"

#include <QCoreApplication>
#include <QMetaObject>

void AccountSecretStore::requestSecret(const QString &account, std::function<void(const QString &)> done)
{
  const QString value = secret(account);
  QMetaObject::invokeMethod(
    QCoreApplication::instance(), [done = std::move(done), value] { done(value); }, Qt::QueuedConnection);
}
