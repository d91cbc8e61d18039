// SRT time stamps read into milliseconds.
#include "addtotv/SrtTimeStamp.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace SrtTimeStamp {
namespace {

// The decimal number the text starts with (a sign and a fraction allowed),
// after blanks; 0 when it starts with none.
double Leading(const QString &text)
{
  static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?(\d+(\.\d*)?|\.\d+)))"));
  const QRegularExpressionMatch match = number.match(text);
  return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

} // namespace

qint64 TimeStampTextToMs(const QString &text)
{
  const QStringList parts = text.split(QLatin1Char(':'));
  if (parts.size() != 3)
    return 0;
  const QStringList seconds = parts.at(2).split(QLatin1Char(','));
  if (seconds.size() != 2)
    return 0;
  double t = std::trunc(Leading(parts.at(0)) * 3600000.0);
  t = std::trunc(Leading(parts.at(1)) * 60000.0 + t);
  t = std::trunc(Leading(seconds.at(0)) * 1000.0 + t);
  t = std::trunc(Leading(seconds.at(1)) + t);
  return t >= double(kMaxMs) + 1 ? kMaxMs : qint64(t);
}

} // namespace SrtTimeStamp
