#include "AnswerWriter.h"

#include "Diagnostics.h"

#include <cstdio>

AnswerWriter::AnswerWriter(const QString &delimiter)
{
  setDelimiter(delimiter);
}

AnswerWriter::~AnswerWriter()
{
  flush();
}

void AnswerWriter::setDelimiter(const QString &delimiter)
{
  m_delimiter = delimiter;
  m_delimiterBytes = delimiter.toUtf8();
}

QString AnswerWriter::clean(const QString &field) const
{
  QString text = field;
  text.replace(QStringLiteral("{|}"), QStringLiteral(" "));
  if (!m_delimiter.isEmpty())
    text.replace(m_delimiter, QStringLiteral(" "));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (text != field)
    Diagnostics::note(QStringLiteral("replaced a delimiter or line end inside a field"));
  return text;
}

void AnswerWriter::record(const QStringList &fields)
{
  QList<QByteArray> bytes;
  bytes.reserve(fields.size());
  for (const QString &field : fields)
    bytes << clean(field).toUtf8();
  rawRecord(QList<QByteArrayView>(bytes.cbegin(), bytes.cend()));
}

void AnswerWriter::rawRecord(const QList<QByteArrayView> &fields)
{
  const bool isData = fields.value(0) != QByteArrayView("error");
  const qsizetype count = isData && m_fieldCount > 0 ? m_fieldCount : fields.size();
  for (qsizetype i = 0; i < count; ++i) {
    if (i > 0)
      m_pending += m_delimiterBytes;
    if (i < fields.size())
      m_pending += fields.at(i);
  }
  m_pending += '\n';
}

void AnswerWriter::error(const QString &text)
{
  m_wroteError = true;
  record({QStringLiteral("error"), text});
}

void AnswerWriter::flush()
{
  if (!m_silent && !m_pending.isEmpty()) {
    std::fwrite(m_pending.constData(), 1, size_t(m_pending.size()), stdout);
    std::fflush(stdout);
  }
  m_pending.clear();
}
