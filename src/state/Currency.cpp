/*
 * Converts between Currency's stored count of ten-thousandths and decimal text. kScale of 10000
 * splits the count into whole units and four decimal digits: toString formats them, and fromString
 * parses them back.
 */
#include "state/Currency.h"

#include <QRegularExpression>

namespace {
constexpr qint64 kScale = 10000;
}

QString Currency::toString() const
{
  const bool negative = iTenThousandths < 0;
  // Negating in unsigned arithmetic keeps the most negative qint64 usable, where negating the
  // signed value would overflow.
  const quint64 magnitude = negative ? quint64(0) - quint64(iTenThousandths) : quint64(iTenThousandths);
  QString text = QString::number(magnitude / kScale);
  const quint64 fraction = magnitude % kScale;
  if (fraction != 0) {
    // Pads the fraction to four digits, then drops its trailing zeros. For 125000, whole is 12 and
    // fraction 5000, so "5000" becomes "5" and the text is "12.5".
    QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
    while (digits.endsWith(QLatin1Char('0')))
      digits.chop(1);
    text += QLatin1Char('.') + digits;
  }
  return negative ? QLatin1Char('-') + text : text;
}

std::optional<Currency> Currency::fromString(const QString &text)
{
  static const QRegularExpression form(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?\\s*$"));
  const QRegularExpressionMatch m = form.match(text);
  // A digit is needed on at least one side of the point: ".", "-" and empty text give no value,
  // while ".5" and "5." parse.
  if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
    return std::nullopt;
  bool ok = true;
  const qint64 whole = m.captured(2).isEmpty() ? 0 : m.captured(2).toLongLong(&ok);
  if (!ok || whole > std::numeric_limits<qint64>::max() / kScale)
    return std::nullopt;
  // Pads the decimals, then keeps four: ".5" reads as 5000 and ".123456" as 1234.
  const qint64 fraction = (m.captured(3) + QStringLiteral("0000")).left(4).toLongLong();
  const qint64 value = whole * kScale + fraction;
  return Currency{m.captured(1) == QLatin1String("-") ? -value : value};
}
