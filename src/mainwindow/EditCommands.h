// The standard editing commands of the Edit menu, carried out on the text
// field or text area that has the keyboard focus (item views take Select All).
// The program adds nothing of its own: this is the desktop's usual editing.
#pragma once

class QWidget;

namespace EditCommands {

enum class Command { Undo, Cut, Copy, Paste, Clear, SelectAll };

// Whether the command can act on the widget now (text selected, undo
// available, editable...).
bool CanPerform(Command command, const QWidget *focus);

// Carries the command out on the widget; nothing when it cannot act.
void Perform(Command command, QWidget *focus);

} // namespace EditCommands
