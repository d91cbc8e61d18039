// A text field's length limit that holds for what the user types, pastes or
// drops, and not for a text the program sets: QLineEdit's own limit would
// cut an address or a title set by code. A text set longer than the limit
// may still be shortened by the user; it may not grow.
#pragma once

#include <QValidator>

class QLineEdit;

class TypingLimit : public QValidator
{
  Q_OBJECT
public:
  static void Apply(QLineEdit *field, int limit);

  State validate(QString &input, int &pos) const override;

private:
  TypingLimit(QLineEdit *field, int limit);

  QLineEdit *m_field;
  int m_limit;
  // The length of the last text let through: a text longer than the limit
  // may shrink but not grow.
  mutable qsizetype m_lastLength = 0;
};
