// Writes answer records to standard output: fields joined by the request's
// delimiter, one record per LF-terminated line. Answers carry no escaping, so
// a delimiter or a line end inside a text field is replaced by a blank (or,
// as a test asks, written in another form that other helpers use). The
// answer is gathered and written when the request is done (flush, or the
// end of the writer); a long one goes out in parts of 64 KiB.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <string>

class AnswerWriter
{
public:
  explicit AnswerWriter(const QString &delimiter = QStringLiteral("{|}"));
  ~AnswerWriter();
  AnswerWriter(const AnswerWriter &) = delete;
  AnswerWriter &operator=(const AnswerWriter &) = delete;

  void setDelimiter(const QString &delimiter);
  QString delimiter() const { return m_delimiter; }

  // Writes one record; the first field is the record kind.
  void record(const QStringList &fields);
  // Writes one record of fields taken byte for byte: the caller keeps the
  // delimiter and line ends out of them.
  void rawRecord(const QList<QByteArrayView> &fields);
  // Writes the single error record of a failed request.
  void error(const QString &text);
  // Sends what has been gathered to standard output.
  void flush();
  // The same, but the last `held` bytes gathered stay unwritten (a test
  // control: the helper dies in mid-line).
  void flushAllBut(size_t held);

  bool wroteError() const { return m_wroteError; }

  // The field as it may stand in a record.
  QString clean(const QString &field) const;

  // Test controls: write nothing at all; cut or pad every data record to
  // this many fields (0 leaves them as they are); how a delimiter or a line
  // end inside a field is written: a blank each (ours), the delimiter's
  // characters spaced out ("{ | }") and a line end as a blank, or dropped.
  enum class FieldForm { Blank, Spaced, Dropped };
  void setSilent(bool silent) { m_silent = silent; }
  void setFieldCount(int count) { m_fieldCount = count; }
  void setFieldForm(FieldForm form) { m_form = form; }

private:
  QString m_delimiter;
  QByteArray m_delimiterBytes;
  // Long answers (a dump of thousands of cues) are gathered from many small
  // pieces; a plain byte string appends them without per-piece bookkeeping.
  std::string m_pending;
  bool m_wroteError = false;
  bool m_silent = false;
  int m_fieldCount = 0;
  FieldForm m_form = FieldForm::Blank;
};
