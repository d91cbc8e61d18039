// The value logic of the Sync page's time-entry control, without widgets:
// a time of hours, minutes, seconds and milliseconds held both as four
// field texts and as milliseconds, bounded by 0, a maximum the page sets and
// 99:59:59,999, with the text form, the digit steps of the Up and Down keys
// and the arrows, the Left and Right ring, Escape and the reset.
//
// Every change of a field's text, typed or written here, runs the field's
// check (its ceiling) and the recomputation of the value, which tells the
// owner (fnChanged) before it rebuilds the text form. Writes that leave a
// field's text as it was run nothing, as a text field raises no change.
#pragma once

#include <QString>

#include <array>
#include <functional>
#include <optional>

class TimeSetterValue
{
public:
  enum Field { Hours, Minutes, Seconds, Millis };
  // Where the focus is: one of the fields, or the arrows.
  enum class Place { Hours, Minutes, Seconds, Millis, Arrows };
  enum class Key { Escape, Left, Right, Up, Down, Other };

  // What a key did: whether it was handled, and where the focus and the
  // caret go (the caret of a field: its position in the field's text).
  struct KeyResult
  {
    bool bHandled = false;
    std::optional<Place> oFocus;  // set when the focus moves
    std::optional<int> oCaret;    // set when the caret moves
  };

  static constexpr qint64 kMaxMs = 359999999;

  TimeSetterValue();

  // Told after each recomputation from the fields and after Text2Fields.
  std::function<void()> fnChanged;

  qint64 iMaximum = 0;
  QString sStorePrevious;

  qint64 TimeInMs() const { return m_ms; }
  // Stores the value only; Ms2Fields shows and bounds it.
  void SetTimeInMs(qint64 ms) { m_ms = ms; }
  QString TimeInText() const { return m_text; }
  // Stores a text of the form h:m:s,fraction normalised; ignores others.
  void SetTimeInText(const QString &text);

  QString FieldText(Field field) const { return m_fields.at(field); }
  // The field's text changed (typed): its check and the recomputation run.
  void SetFieldText(Field field, const QString &text);

  void Ms2Fields();
  void Text2Fields();

  // A key in a field with the caret (or a selection's start) at `caret`.
  KeyResult FieldKey(Field field, Key key, int caret);
  // A key while the arrows hold the focus.
  KeyResult ArrowsKey(Key key);
  // A click on an arrow (sign +1 up, -1 down) with the focus where it is;
  // the new caret of the focused field, when it moved.
  std::optional<int> ArrowClick(std::optional<Place> focus, int caret, int sign);
  // A click on the frame: 0.
  void Reset();
  // Focus bookkeeping for Escape.
  void FieldGotFocus(Field field) { sStorePrevious = FieldText(field); }
  void FieldLostFocus() { sStorePrevious.clear(); }

  // The digit step on a field: the new caret, or none when the caret's
  // place has no weight.
  std::optional<int> Step(Field field, int caret, int sign);

private:
  void WriteField(Field field, const QString &text);
  void CheckField(Field field);
  void Fields2Ms();

  std::array<QString, 4> m_fields;
  qint64 m_ms = 0;
  QString m_text;
};
