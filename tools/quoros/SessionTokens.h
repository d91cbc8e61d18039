// Session tokens carry their issue time and account, signed with the state's
// secret, so any request process can check them without a token store.
#pragma once
#include <QString>

#include <optional>

namespace SessionTokens {

// Tokens are accepted this long after their issue.
inline constexpr qint64 kLifetimeSeconds = 7200;

QString issue(const QString &user, const QString &secret);
// The account the token was issued to ("" for an anonymous session), or
// nothing when the token is not genuine or has expired.
std::optional<QString> verify(const QString &token, const QString &secret);

} // namespace SessionTokens
