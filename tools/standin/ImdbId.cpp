/*
 * Converts IMDb ids between text and numbers.
 */
#include "ImdbId.h"

namespace ImdbId {

qint64 parse(const QString &text)
{
  QString t = text.trimmed();
  if (t.startsWith(QLatin1String("tt"), Qt::CaseInsensitive))
    t = t.mid(2);
  qsizetype end = 0;
  // Stopping at 18 digits keeps the number below the qint64 limit; "tt0133093x" gives 133093.
  while (end < t.size() && end < 18 && t.at(end).isDigit())
    ++end;
  return end == 0 ? 0 : t.left(end).toLongLong();
}

QString sevenDigits(qint64 id)
{
  // Shorter ids get leading zeros; longer ones are kept whole.
  return QStringLiteral("%1").arg(id, 7, 10, QLatin1Char('0'));
}

} // namespace ImdbId
