/*
 * Computes and compares request check values from a fixed text read once at construction.
 */
#include "CheckValue.h"

#include <QCryptographicHash>

CheckValue::CheckValue(const char *variable, const char *builtIn)
  : m_fixedText(qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable) : QString::fromUtf8(builtIn))
{
}

QString CheckValue::of(const QString &mainArgument) const
{
  const QByteArray bytes = (m_fixedText + mainArgument).toUtf8();
  // toHex gives lower-case digits, and matches compares exactly, so a check value given in upper
  // case fails.
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

bool CheckValue::matches(const QString &given, const QString &mainArgument) const
{
  return given == of(mainArgument);
}
