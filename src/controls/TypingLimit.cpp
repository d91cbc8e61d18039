#include "controls/TypingLimit.h"

#include <QLineEdit>

#include <utility>

TypingLimit::TypingLimit(QLineEdit *field, int limit, const QString &characters)
  : QValidator(field), m_field(field), m_limit(limit),
    m_characters(characters.isEmpty() ? QRegularExpression()
                                      : QRegularExpression(QRegularExpression::anchoredPattern(
                                          QStringLiteral("(?:%1)*").arg(characters))))
{
}

void TypingLimit::Apply(QLineEdit *field, int limit, const QString &characters)
{
  field->setValidator(new TypingLimit(field, limit, characters));
}

qsizetype TypingLimit::Room() const
{
  return qMax<qsizetype>(m_limit, m_last.size());
}

// Where what an edit brought in starts: it ends at the caret, after it the
// text is as before, and it starts where the text before it first differs.
qsizetype TypingLimit::AddedFrom(const QString &input, int pos) const
{
  const qsizetype after = input.size() - pos;
  const qsizetype end = qMin<qsizetype>(pos, m_last.size() - after);
  qsizetype start = 0;
  while (start < end && input.at(start) == m_last.at(start))
    ++start;
  return start;
}

// A single line takes pasted lines as one: the line ends at the start and
// the end of what was brought go, every other one (CR LF, CR or LF) becomes
// a blank, so that the words on either side stay apart.
QString TypingLimit::OnOneLine(const QString &added)
{
  static const QRegularExpression lineEnds(QStringLiteral("\\r\\n|\\r|\\n"));
  static const QRegularExpression outerLineEnds(QStringLiteral("^[\\r\\n]+|[\\r\\n]+$"));
  QString line = added;
  line.remove(outerLineEnds);
  return line.replace(lineEnds, QStringLiteral(" "));
}

QValidator::State TypingLimit::validate(QString &input, int &pos) const
{
  // A text set by code leaves the field unmodified, and Undo and Redo only
  // go back to texts let through before (Redo is open only then): these are
  // taken whole.
  // What fits of a refused edit goes in only if nothing else changed the
  // text meanwhile.
  if (input != m_last)
    m_refused.clear();
  if (!m_field->isModified() || m_field->isRedoAvailable()) {
    m_last = input;
    return Acceptable;
  }
  const qsizetype from = AddedFrom(input, pos);
  const QString added = input.mid(from, pos - from);
  const bool lines = added.contains(QLatin1Char('\r')) || added.contains(QLatin1Char('\n'));
  if (!lines && !m_characters.pattern().isEmpty() && !m_characters.match(added).hasMatch())
    return Invalid;
  if (lines || input.size() > Room()) {
    // The field puts its text and selection back as they were before the
    // refused edit; then what fits of it, on one line, goes in through the
    // field's own insertion, which keeps the history and judges it again.
    // Changing `input` here would make the field set the text anew and
    // forget its history.
    m_refused = input;
    if (!std::exchange(m_keepQueued, true))
      QMetaObject::invokeMethod(const_cast<TypingLimit *>(this), &TypingLimit::KeepWhatFits,
                                Qt::QueuedConnection);
    return Invalid;
  }
  m_last = input;
  return Acceptable;
}

// The refused edit replaced the selection (or nothing at the caret) of the
// text put back: that gives where what it brought starts and ends, even
// when it starts or ends as the text it replaced. What it brought is put on
// one line and cut at its end to fill the room.
void TypingLimit::KeepWhatFits()
{
  m_keepQueued = false;
  const QString refused = std::exchange(m_refused, {});
  if (refused.isNull() || m_field->validator() != this || m_field->isReadOnly() || m_field->text() != m_last)
    return;
  const qsizetype from = m_field->hasSelectedText() ? m_field->selectionStart() : m_field->cursorPosition();
  const qsizetype to = m_field->hasSelectedText() ? m_field->selectionEnd() : from;
  const qsizetype kept = m_last.size() - (to - from);
  const qsizetype brought = refused.size() - kept;
  if (brought <= 0 || !refused.startsWith(QStringView(m_last).left(from))
      || !refused.endsWith(QStringView(m_last).mid(to)))
    return;
  const QString line = OnOneLine(refused.mid(from, brought));
  const qsizetype fits = qMin(line.size(), Room() - kept);
  if (fits <= 0)
    return;
  // The refused edit took with it the field's mark that a new undo step
  // begins; moving the caret away and back sets it again, so that Undo
  // takes back this insertion alone.
  m_field->setCursorPosition(m_field->cursorPosition() == 0 ? int(m_last.size()) : 0);
  if (to > from)
    m_field->setSelection(int(from), int(to - from));
  else
    m_field->setCursorPosition(int(from));
  m_field->insert(line.left(fits));
}
