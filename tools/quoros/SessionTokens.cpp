/*
 * Issues and checks signed session tokens made of the issue time in hex, '.', the hex of the
 * lower-cased account name in UTF-8, '.', and a signature. verify recomputes the signature over
 * the first two parts and accepts the token only within kLifetimeSeconds of its issue.
 */
#include "SessionTokens.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QStringList>

namespace SessionTokens {

namespace {

QString signature(const QString &payload, const QString &secret)
{
  // HMAC-SHA256 of the payload, cut to its first 32 hex digits.
  return QString::fromLatin1(QMessageAuthenticationCode::hash(payload.toUtf8(), secret.toUtf8(),
                                                              QCryptographicHash::Sha256)
                               .toHex()
                               .left(32));
}

} // namespace

QString issue(const QString &user, const QString &secret)
{
  const QString payload = QString::number(QDateTime::currentSecsSinceEpoch(), 16) + QLatin1Char('.')
                          + QString::fromLatin1(user.toLower().toUtf8().toHex());
  return payload + QLatin1Char('.') + signature(payload, secret);
}

std::optional<QString> verify(const QString &token, const QString &secret)
{
  const QStringList parts = token.split(QLatin1Char('.'));
  // An anonymous token has an empty middle part and still splits into three.
  if (parts.size() != 3 || secret.isEmpty())
    return std::nullopt;
  const QString payload = parts.at(0) + QLatin1Char('.') + parts.at(1);
  if (signature(payload, secret) != parts.at(2))
    return std::nullopt;
  bool ok = false;
  const qint64 issued = parts.at(0).toLongLong(&ok, 16);
  const qint64 age = QDateTime::currentSecsSinceEpoch() - issued;
  // An unreadable or future issue time is refused as well as an old one.
  if (!ok || age < 0 || age > kLifetimeSeconds)
    return std::nullopt;
  return QString::fromUtf8(QByteArray::fromHex(parts.at(1).toLatin1()));
}

} // namespace SessionTokens
