// Writes answer records to standard output: fields joined by the request's
// delimiter, one record per LF-terminated line. Answers carry no escaping, so
// a delimiter or a line end inside a field is replaced by a blank.
#pragma once
#include <QString>
#include <QStringList>

class AnswerWriter
{
public:
  explicit AnswerWriter(const QString &delimiter = QStringLiteral("{|}"));

  void setDelimiter(const QString &delimiter) { m_delimiter = delimiter; }
  QString delimiter() const { return m_delimiter; }

  // Writes one record; the first field is the record kind.
  void record(const QStringList &fields);
  // Writes the single error record of a failed request.
  void error(const QString &text);

  bool wroteError() const { return m_wroteError; }

  // The field as it may stand in a record.
  QString clean(const QString &field) const;

private:
  QString m_delimiter;
  bool m_wroteError = false;
};
