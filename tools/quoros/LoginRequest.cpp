/*
 * Answers "login" once the caller check passes and a secret is available, issuing a session token
 * and the quota left today. An empty user, or one without a catalogue account, gets only these two
 * fields. An account also gets its details, with its uploads and its downloads each summed from
 * the catalogue and the state store.
 */
#include "LoginRequest.h"

#include "ServiceContext.h"
#include "SessionTokens.h"

void LoginRequest::run(ServiceContext &context)
{
  const std::optional<QString> user = context.caller(false);
  if (!user)
    return;
  QString error;
  const QString secret = context.state().secret(error);
  if (secret.isEmpty()) {
    context.out().error(error);
    return;
  }
  const QJsonObject state = context.state().read();
  const QString token = SessionTokens::issue(*user, secret);
  const QString quota = QString::number(context.quotaLeft(state, *user));
  const Account *account = user->isEmpty() ? nullptr : context.catalogue().account(*user);
  if (!account) {
    context.out().record({QStringLiteral("login"), token, quota});
    return;
  }
  context.out().record({QStringLiteral("login"), token, quota, account->userId, account->nickname, account->rank,
                        QString::number(account->uploads + StateStore::uploadsBy(state, account->user)),
                        account->languages,
                        QString::number(account->downloads + StateStore::downloadsBy(state, account->user)),
                        account->webLanguage});
}
