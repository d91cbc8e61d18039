/*
 * Cuts and reads helper answers: Lines and Fields split an answer into records and fields, IsKind
 * checks a record's kind, the number readers turn fields into values, and WrittenPattern with
 * Writes matches a field against a text a helper may have rewritten. Delimiter is the only reader
 * of the shared globals here; Fields(line) and ErrorRecord go through it.
 */
#include "helpers/HelperAnswer.h"

#include "shared/WholeNumber.h"
#include "state/Globals.h"

#include <QRegularExpression>

#include <cmath>

namespace HelperAnswer {

QString Delimiter()
{
  return Globals::sGlbDelimiter.isEmpty() ? QStringLiteral("{|}") : Globals::sGlbDelimiter;
}

namespace {

// The length of the delimiter or line end that starts at i; 0 for none.
qsizetype UnwritableAt(const QString &text, qsizetype i, const QString &delimiter)
{
  if (text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char('\n'))
    return 1;
  if (!delimiter.isEmpty() && QStringView(text).mid(i).startsWith(delimiter))
    return delimiter.size();
  return 0;
}

} // namespace

QString WrittenPattern(const QString &text, const QString &delimiter)
{
  QString pattern;
  qsizetype literal = 0;  // where the run of plain characters began
  bool inGap = false;
  // Each run of line ends and delimiters becomes one lazy "[^/]*?" gap, and plain characters are
  // copied escaped. For "a{|}\r\nb" with delimiter "{|}" the pattern is "a[^/]*?b": the \r and \n
  // add only empty literals because inGap is still set.
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype skip = UnwritableAt(text, i, delimiter);
    if (skip == 0) {
      inGap = false;
      ++i;
      continue;
    }
    pattern += QRegularExpression::escape(text.mid(literal, i - literal));
    if (!inGap)
      pattern += QStringLiteral("[^/]*?");
    inGap = true;
    i += skip;
    literal = i;
  }
  return pattern + QRegularExpression::escape(text.mid(literal));
}

bool Writes(const QString &field, const QString &text, const QString &delimiter, Qt::CaseSensitivity cs)
{
  if (field.compare(text, cs) == 0)
    return true;
  const QString pattern = WrittenPattern(text, delimiter);
  // A pattern without gaps equals the escaped text, and then the exact comparison above has
  // already decided.
  if (pattern == QRegularExpression::escape(text))
    return false;  // nothing a helper must write otherwise: only the text itself names it
  // Anchored, so the whole field must match: "a b" and "ab" match "a[^/]*?b", "a/x/b" does not.
  QRegularExpression written(QRegularExpression::anchoredPattern(pattern));
  if (cs == Qt::CaseInsensitive)
    written.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
  return written.match(field).hasMatch();
}

bool NamesFile(const QString &field, const QString &path, const QString &delimiter)
{
  return Writes(field, path, delimiter);
}

QString Text(const QByteArray &output)
{
  return QString::fromUtf8(output);
}

QStringList Lines(const QString &output)
{
  const QString trimmed = output.trimmed();
  if (trimmed.isEmpty())
    return {};
  return trimmed.split(QLatin1Char('\n'));
}

QStringList Fields(const QString &line)
{
  return Fields(line, Delimiter());
}

QStringList Fields(const QString &line, const QString &delimiter)
{
  return line.split(delimiter);
}

bool IsKind(const QStringList &fields, QStringView kind)
{
  return !fields.isEmpty() && fields.first().compare(kind, Qt::CaseInsensitive) == 0;
}

double LeadingNumber(const QString &text, bool *found)
{
  // No exponent is read: "1e3" gives 1, ".5" gives 0.5, "5." gives 5, and "N/A" gives 0 with found
  // false.
  static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+(\\.\\d*)?|\\.\\d+))"));
  const QRegularExpressionMatch m = number.match(text);
  if (found)
    *found = m.hasMatch();
  return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

std::optional<qint64> WholeNumber(const QString &text)
{
  bool found = false;
  const double value = LeadingNumber(text, &found);
  return found ? ::WholeNumber(value) : std::nullopt;
}

QString PlainNumber(const QString &text)
{
  const double value = LeadingNumber(text);
  // Whole values below 1e15 go through qint64, so no fraction or exponent appears ("05" gives
  // "5"); other values use 15 significant digits ("2.50" gives "2.5").
  if (std::abs(value) < 1e15 && value == std::trunc(value))
    return QString::number(qint64(value));
  return QString::number(value, 'g', 15);
}

QString ImdbId7(const QString &text)
{
  // The pattern always matches, possibly with no digits, so a text starting with anything but
  // blanks or digits, such as "tt0123", gives "0000000".
  static const QRegularExpression digits(QStringLiteral("^\\s*0*(\\d*)"));
  QString id = digits.match(text).captured(1);
  return id.rightJustified(7, QLatin1Char('0'));
}

QByteArray ErrorRecord(const QString &text)
{
  return (QStringLiteral("error") + Delimiter() + text + QLatin1Char('\n')).toUtf8();
}

} // namespace HelperAnswer
