// Cue time texts and milliseconds.
#include "helpers/TimeStamp.h"

#include "helpers/HelperAnswer.h"

#include <QStringList>

#include <cmath>

namespace TimeStamp {

namespace {
// One step of the sum, cut toward zero as each step of the reading is.
qint64 AddStep(double value, double unitMs, qint64 total)
{
  return qint64(std::trunc(value * unitMs + double(total)));
}
} // namespace

qint64 TextToMs(QStringView text)
{
  const QList<QStringView> parts = text.split(u':');
  if (parts.size() != 3)
    return 0;
  const QList<QStringView> rest = parts.at(2).split(u',');
  if (rest.size() != 2)
    return 0;
  auto number = [](QStringView piece) { return HelperAnswer::LeadingNumber(piece.toString()); };
  qint64 total = AddStep(number(parts.at(0)), 3600000.0, 0);
  total = AddStep(number(parts.at(1)), 60000.0, total);
  total = AddStep(number(rest.at(0)), 1000.0, total);
  total = AddStep(number(rest.at(1)), 1.0, total);
  return total > kMaxMs ? kMaxMs : total;
}

QString MsToText(qint64 ms)
{
  if (ms < 0 || ms > kMaxMs)
    return QString();
  const qint64 h = ms / 3600000;
  const qint64 m = ms % 3600000 / 60000;
  const qint64 s = ms % 60000 / 1000;
  const qint64 f = ms % 1000;
  return QStringLiteral("%1:%2:%3,%4")
    .arg(h, 2, 10, QLatin1Char('0'))
    .arg(m, 2, 10, QLatin1Char('0'))
    .arg(s, 2, 10, QLatin1Char('0'))
    .arg(f, 3, 10, QLatin1Char('0'));
}

} // namespace TimeStamp
