/*
 * Decides which Edit commands apply to the focused widget and carries them out. A line edit, the
 * line edit of an editable combo box, a QTextEdit and a QPlainTextEdit are each read into one
 * TextState, and CanPerform maps that state to each command. Perform checks CanPerform again, then
 * calls the editor's own undo, cut, copy, paste, delete or select-all. Any other widget takes only
 * Select All, and only when it is an item view that allows several rows to be selected.
 */
#include "mainwindow/EditCommands.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace EditCommands {
namespace {

// The state of a text control that decides which commands apply.
struct TextState
{
  bool undo = false;
  bool selection = false;
  bool editable = false;
  bool hasText = false;
  bool hidden = false;  // a password field: its text is never copied out
};

QLineEdit *lineEditOf(QWidget *w)
{
  if (auto *edit = qobject_cast<QLineEdit *>(w))
    return edit;
  // A combo box that is not editable has no line edit, so it yields null and the widget counts as
  // neither a field nor an area.
  if (auto *combo = qobject_cast<QComboBox *>(w))
    return combo->lineEdit();
  return nullptr;
}

template <class TextArea>
TextState areaState(const TextArea *area)
{
  return {area->document()->isUndoAvailable(), area->textCursor().hasSelection(), !area->isReadOnly(),
          !area->document()->isEmpty(), false};
}

bool stateOf(QWidget *w, TextState &state)
{
  if (const QLineEdit *edit = lineEditOf(w)) {
    // Any echo mode other than Normal counts as hidden: Password, NoEcho and PasswordEchoOnEdit
    // all block Cut and Copy.
    state = {edit->isUndoAvailable(), edit->hasSelectedText(), !edit->isReadOnly(), !edit->text().isEmpty(),
             edit->echoMode() != QLineEdit::Normal};
    return true;
  }
  if (const auto *area = qobject_cast<const QTextEdit *>(w)) {
    state = areaState(area);
    return true;
  }
  if (const auto *area = qobject_cast<const QPlainTextEdit *>(w)) {
    state = areaState(area);
    return true;
  }
  return false;
}

// Deletes the selection: a field's own operation, a text area's cursor.
void deleteSelection(QLineEdit *edit)
{
  edit->del();
}

template <class TextArea>
void deleteSelection(TextArea *area)
{
  QTextCursor cursor = area->textCursor();
  cursor.removeSelectedText();
  area->setTextCursor(cursor);
}

template <class Editor>
void performOn(Command command, Editor *editor)
{
  switch (command) {
  case Command::Undo: editor->undo(); break;
  case Command::Cut: editor->cut(); break;
  case Command::Copy: editor->copy(); break;
  case Command::Paste: editor->paste(); break;
  case Command::Clear: deleteSelection(editor); break;
  case Command::SelectAll: editor->selectAll(); break;
  }
}

} // namespace

bool CanPerform(Command command, const QWidget *focus)
{
  // The const is cast away only so that stateOf and qobject_cast can take the widget; nothing here
  // changes it.
  auto *w = const_cast<QWidget *>(focus);
  if (!w)
    return false;
  TextState s;
  if (!stateOf(w, s)) {
    auto *view = qobject_cast<QAbstractItemView *>(w);
    // Select All applies from MultiSelection upwards in the enum, which takes in Extended and
    // Contiguous. A SingleSelection or NoSelection view gets false, as does a non-editable combo
    // box, which is not an item view.
    return command == Command::SelectAll && view && view->selectionMode() >= QAbstractItemView::MultiSelection;
  }
  switch (command) {
  case Command::Undo: return s.undo && s.editable;
  case Command::Cut: return s.selection && s.editable && !s.hidden;
  case Command::Copy: return s.selection && !s.hidden;
  case Command::Paste: return s.editable;
  case Command::Clear: return s.selection && s.editable;
  case Command::SelectAll: return s.hasText;
  }
  return false;
}

void Perform(Command command, QWidget *focus)
{
  if (!CanPerform(command, focus))
    return;
  if (QLineEdit *edit = lineEditOf(focus))
    performOn(command, edit);
  else if (auto *area = qobject_cast<QTextEdit *>(focus))
    performOn(command, area);
  else if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
    performOn(command, plain);
  else if (auto *view = qobject_cast<QAbstractItemView *>(focus))
    view->selectAll();
}

} // namespace EditCommands
