// The metadata editor's field rules; see the header.
#include "search/MetaFieldRules.h"

#include "helpers/MetaParser.h"

#include <QRegularExpression>

#include <algorithm>

namespace MetaFieldRules {
namespace {

// Large enough for any field, small enough never to overflow.
constexpr int kNumberCap = 1000000;

bool isDigits(const QString &text, int maxLength)
{
  static const QRegularExpression digits(QStringLiteral("^\\d+$"));
  return !text.isEmpty() && text.size() <= maxLength && digits.match(text).hasMatch();
}

// The text kept when it already is a number of one or two digits within
// [low, high]; otherwise the clamped number it starts with.
QString clampedNumber(const QString &text, int low, int high)
{
  // With the day's range 1 to 31: "07" stays "07", "7x" gives "7", "45" gives "31", "" gives "1",
  // and "007" becomes "7".
  const int value = LeadingNumber(text);
  if (isDigits(text, 2) && value >= low && value <= high)
    return text;
  return QString::number(std::clamp(value, low, high));
}

QDate realDate(int year, int month, int day)
{
  // The first of the month gives the month's length, so day 31 in April becomes 30 and day 0
  // becomes 1.
  const QDate first(year, month, 1);
  return QDate(year, month, std::clamp(day, 1, first.daysInMonth()));
}

} // namespace

int LeadingNumber(const QString &text)
{
  int value = 0;
  // Digits are read after trimming, up to the first non-digit, so "12ab" gives 12. The value is
  // capped at every step, so a long run of digits cannot overflow.
  for (const QChar c : text.trimmed()) {
    if (!c.isDigit() || c.digitValue() < 0)
      break;
    value = std::min(kNumberCap, value * 10 + c.digitValue());
  }
  return value;
}

QString DayRule(const QString &text)
{
  return clampedNumber(text, 1, 31);
}

QString SeasonRule(const QString &text)
{
  return clampedNumber(text, 1, 99);
}

QString EpisodeMask(const QString &text)
{
  QString digits;
  for (const QChar c : text) {
    // Blanks are not trimmed here, so " 5" gives an empty text.
    if (!c.isDigit() || digits.size() == 3)
      break;
    digits += c;
  }
  return digits;
}

QStringList MonthRows()
{
  QStringList rows;
  for (int month = 1; month <= 12; ++month)
    rows << MetaParser::MonthAbbreviation(month);
  return rows;
}

QStringList YearRows(int currentYear)
{
  QStringList rows;
  // The last year is currentYear + 1, so currentYear 2000 gives 1920 to 2001, which is 82 rows.
  for (int year = kFirstYear; year <= currentYear + 1; ++year)
    rows << QString::number(year);
  return rows;
}

std::optional<QDate> ReadReleased(const QString &released)
{
  const QStringList words = released.split(QLatin1Char(' '));
  // Words are split on single spaces, and later words are ignored. The day must be at most nine
  // digits and the month a word MonthNumber knows; a double space leaves an empty word that fails
  // one of these checks.
  if (words.size() < 3 || !isDigits(words[0], 9))
    return std::nullopt;
  const int month = MetaParser::MonthNumber(words[1]);
  bool isYear = false;
  const int year = words[2].toInt(&isYear);
  if (month == 0 || !isYear || year <= 0)
    return std::nullopt;
  return realDate(year, month, LeadingNumber(words[0]));
}

QDate SplitReleased(const QString &released, const QDate &today)
{
  return ReadReleased(released).value_or(today);
}

std::optional<QString> ComposeReleased(const QString &day, int monthRow, const QString &year)
{
  bool isYear = false;
  const int yearNumber = year.toInt(&isYear);
  // A month row outside 0 to 11, or a year that is not a positive number, gives none. An empty or
  // non-numeric day reads as 0 and becomes the 1st.
  if (monthRow < 0 || monthRow > 11 || !isYear || yearNumber <= 0)
    return std::nullopt;
  const QDate date = realDate(yearNumber, monthRow + 1, LeadingNumber(day));
  // The day gets no leading zero, so "07", row 2 and "2019" give "7 Mar 2019".
  return QString::number(date.day()) + QLatin1Char(' ') + MetaParser::MonthAbbreviation(date.month())
         + QLatin1Char(' ') + QString::number(date.year());
}

} // namespace MetaFieldRules
