/*
 * Computes the check value from the fixed text, taken from QUOROS_CHECK_TEXT whenever that
 * variable is set. A given value is compared by exact string equality, so upper-case hex digits
 * never match.
 */
#include "CheckValue.h"

#include "shared/BuiltInDefaults.h"

#include <QCryptographicHash>

namespace CheckValue {

QString fixedText()
{
  if (qEnvironmentVariableIsSet("QUOROS_CHECK_TEXT"))
    return qEnvironmentVariable("QUOROS_CHECK_TEXT");
  return QString::fromUtf8(BuiltInDefaults::kQuorosCheckText);
}

QString of(const QString &mainArgument)
{
  const QByteArray bytes = (fixedText() + mainArgument).toUtf8();
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

bool matches(const QString &given, const QString &mainArgument)
{
  return given == of(mainArgument);
}

} // namespace CheckValue
