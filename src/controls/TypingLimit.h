// A text field's length limit that holds for what the user types, pastes or
// drops, and not for a text the program sets: QLineEdit's own limit would
// cut an address or a title set by code. A text set longer than the limit
// may still be shortened by the user; it may not grow. What the user adds
// beyond the limit is cut at its end, so that a paste keeps what fits, as
// one step of the field's undo history. A field may also take only some
// characters from the user (digits, say): an edit that brings any other is
// refused whole; what the field already holds is not judged. Line ends the
// user brings (a pasted paragraph) are put on the field's one line.
#pragma once

#include <QRegularExpression>
#include <QValidator>

class QLineEdit;

class TypingLimit : public QValidator
{
  Q_OBJECT
public:
  // `characters`, when given, is a character class every character the user
  // brings must belong to ("\\d" for digits only).
  static void Apply(QLineEdit *field, int limit, const QString &characters = {});

  State validate(QString &input, int &pos) const override;

private:
  TypingLimit(QLineEdit *field, int limit, const QString &characters);

  qsizetype Room() const;
  qsizetype AddedFrom(const QString &input, int pos) const;
  static QString OnOneLine(const QString &added);
  void KeepWhatFits();

  QLineEdit *m_field;
  int m_limit;
  QRegularExpression m_characters;
  // The last text let through: a text longer than the limit may shrink but
  // not grow, and an edit cut back to it is refused.
  mutable QString m_last;
  // The last edit refused for its length, whose part that fits goes in
  // once the field has put its text back.
  mutable QString m_refused;
  mutable bool m_keepQueued = false;
};
