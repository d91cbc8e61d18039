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

QString AsWritten(QString path, const QString &delimiter)
{
  // Each its own blank, a CR LF pair two: the helpers blank them one by one.
  if (!delimiter.isEmpty())
    path.replace(delimiter, QLatin1String(" "));
  path.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return path;
}

bool NamesFile(const QString &field, const QString &path, const QString &delimiter)
{
  return AsWritten(field, delimiter) == AsWritten(path, delimiter);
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
  if (std::abs(value) < 1e15 && value == std::trunc(value))
    return QString::number(qint64(value));
  return QString::number(value, 'g', 15);
}

QString ImdbId7(const QString &text)
{
  static const QRegularExpression digits(QStringLiteral("^\\s*0*(\\d*)"));
  QString id = digits.match(text).captured(1);
  return id.rightJustified(7, QLatin1Char('0'));
}

QByteArray ErrorRecord(const QString &text)
{
  return (QStringLiteral("error") + Delimiter() + text + QLatin1Char('\n')).toUtf8();
}

} // namespace HelperAnswer
