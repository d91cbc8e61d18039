/*
 * Writes each record as one UTF-8 line to standard output, flushed at once, after cleaning every
 * field. error also marks that a failure was answered.
 */
#include "AnswerWriter.h"

#include <cstdio>

AnswerWriter::AnswerWriter(const QString &delimiter)
  : m_delimiter(delimiter)
{
}

QString AnswerWriter::clean(const QString &field) const
{
  QString text = field;
  // The default delimiter is replaced even when another is set, so "a{|}b" becomes "a b". A note
  // goes to standard error whenever a field changed.
  text.replace(QStringLiteral("{|}"), QStringLiteral(" "));
  if (!m_delimiter.isEmpty())
    text.replace(m_delimiter, QStringLiteral(" "));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (text != field)
    std::fprintf(stderr, "quoros: replaced a delimiter or line end inside a field\n");
  return text;
}

void AnswerWriter::record(const QStringList &fields)
{
  QStringList cleaned;
  cleaned.reserve(fields.size());
  for (const QString &field : fields)
    cleaned << clean(field);
  const QByteArray line = (cleaned.join(m_delimiter) + QLatin1Char('\n')).toUtf8();
  std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
  std::fflush(stdout);
}

void AnswerWriter::error(const QString &text)
{
  m_wroteError = true;
  record({QStringLiteral("error"), text});
}
