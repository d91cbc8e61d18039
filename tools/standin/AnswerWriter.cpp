/*
 * Builds a helper's answer as records whose fields are joined by the delimiter, each record ending
 * in a newline, and gathers them in one buffer for standard output. record cleans each text field,
 * encodes it as UTF-8 and hands views of it to rawRecord, which may fix the number of fields. The
 * buffer goes out whenever it reaches 64 KiB and again on destruction. Nothing reaches the output
 * while m_silent is set.
 */
#include "AnswerWriter.h"

#include "Diagnostics.h"

#include <cstdio>

namespace {
constexpr size_t kPartBytes = 64 * 1024;
} // namespace

AnswerWriter::AnswerWriter(const QString &delimiter)
{
  setDelimiter(delimiter);
  // Room for a part and the record that completes it: a long answer then
  // reuses one buffer.
  m_pending.reserve(2 * kPartBytes);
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
  const auto spaced = [](const QString &delimiter) {
    QStringList characters;
    for (const QChar c : delimiter)
      characters << QString(c);
    return characters.join(QLatin1Char(' '));
  };
  const auto written = [&](const QString &delimiter) {
    // Spaced form writes the sequence with spaces between its characters, so "{|}" becomes "{ |
    // }". Dropped form removes it, and any other form puts a single space.
    return m_form == FieldForm::Spaced ? spaced(delimiter) : m_form == FieldForm::Dropped ? QString() : QStringLiteral(" ");
  };
  const QString lineEnd = m_form == FieldForm::Dropped ? QString() : QStringLiteral(" ");
  QString text = field;
  text.replace(QStringLiteral("{|}"), written(QStringLiteral("{|}")));
  if (!m_delimiter.isEmpty())
    text.replace(m_delimiter, written(m_delimiter));
  text.replace(QLatin1Char('\r'), lineEnd);
  text.replace(QLatin1Char('\n'), lineEnd);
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
  // Data records take m_fieldCount fields when it is set: with a count of four, delimiter "|" and
  // fields a and b, the line is "a|b||", and extra fields are dropped. Error records keep their
  // own length.
  const qsizetype count = isData && m_fieldCount > 0 ? m_fieldCount : fields.size();
  for (qsizetype i = 0; i < count; ++i) {
    if (i > 0)
      m_pending.append(m_delimiterBytes.constData(), size_t(m_delimiterBytes.size()));
    if (i < fields.size())
      m_pending.append(fields.at(i).data(), size_t(fields.at(i).size()));
  }
  m_pending += '\n';
  // A long answer goes out in parts while the rest is written: the reader
  // takes each part as it comes, and the writer keeps no second copy of it.
  if (m_pending.size() >= kPartBytes)
    flush();
}

void AnswerWriter::error(const QString &text)
{
  m_wroteError = true;
  record({QStringLiteral("error"), text});
}

void AnswerWriter::flush()
{
  flushAllBut(0);
}

void AnswerWriter::flushAllBut(size_t held)
{
  // The last held bytes are not written, and size is zero when held covers the whole buffer.
  const size_t size = m_pending.size() > held ? m_pending.size() - held : 0;
  if (!m_silent && size > 0) {
    std::fwrite(m_pending.data(), 1, size, stdout);
    std::fflush(stdout);
  }
  m_pending.clear();
}
