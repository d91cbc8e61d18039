#include "controls/TypingLimit.h"

#include <QLineEdit>

TypingLimit::TypingLimit(QLineEdit *field, int limit) : QValidator(field), m_field(field), m_limit(limit) {}

void TypingLimit::Apply(QLineEdit *field, int limit)
{
  field->setValidator(new TypingLimit(field, limit));
}

QValidator::State TypingLimit::validate(QString &input, int &) const
{
  // A text set by code leaves the field unmodified: it is taken whole.
  const bool typed = m_field->isModified();
  if (typed && input.size() > m_limit && input.size() > m_lastLength)
    return Invalid;
  m_lastLength = input.size();
  return Acceptable;
}
