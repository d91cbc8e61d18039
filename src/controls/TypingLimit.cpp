#include "controls/TypingLimit.h"

#include <QLineEdit>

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

QValidator::State TypingLimit::validate(QString &input, int &pos) const
{
  // A text set by code leaves the field unmodified: it is taken whole.
  if (!m_field->isModified()) {
    m_last = input;
    return Acceptable;
  }
  if (!m_characters.pattern().isEmpty() && !m_characters.match(input).hasMatch())
    return Invalid;
  const qsizetype room = qMax<qsizetype>(m_limit, m_last.size());
  if (input.size() > room) {
    // What the user typed, pasted or dropped ends at the caret: its end is
    // cut off, and what fits of it stays.
    const qsizetype excess = input.size() - room;
    if (pos < excess)
      return Invalid;
    input.remove(pos - excess, excess);
    pos -= int(excess);
    // Nothing of the edit fits: it is refused, and the field's history
    // stays as it was.
    if (input == m_last)
      return Invalid;
  }
  m_last = input;
  return Acceptable;
}
