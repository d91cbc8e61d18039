// What a control's focus and press handlers may take from Qt's events. Qt
// gives a field the focus again when its window is activated again or a
// menu or popup closes, hands the presses on a disabled control to its
// event filters, and moves the keyboard focus on to the next control when
// the focused one is disabled. The handlers of the pages mean the user's
// own moves: the focus moved to the control, a press on a control that
// takes presses, and a control that keeps the focus while it is greyed out
// (a pressed button, a popup emptied by Clear All, Start greyed by a drop).
// So every enabling change of a control that can take the focus goes
// through SetEnabledInPlace, never through setEnabled.
//
//   if (watched == m_popEpisodes && FocusMoves::IsMovedHere(event)) ...
//   if (FocusMoves::IsPressOnEnabled(watched, event)) ...
//   FocusMoves::SetEnabledInPlace(m_popEpisodes, false);  // not setEnabled(false)
#pragma once

class QAbstractItemView;
class QEvent;
class QObject;
class QWidget;

namespace FocusMoves {

// A FocusIn that moved the focus to the control: by the mouse, by Tab, by
// a shortcut or by code; not the focus given back with the window's
// activation, after a menu or popup closed, or to a greyed-out control
// that held it and is enabled again.
bool IsMovedHere(const QEvent *event);

// A mouse press on an enabled control.
bool IsPressOnEnabled(const QObject *watched, const QEvent *event);

// Enables or disables the control. When a disabled control (or, for a
// container, a control inside it) has the focus of its window, the focus
// stays with it instead of passing to the next control: the window has no
// focused control while it is disabled (also when the window is activated
// again meanwhile), and the control takes the focus
// back once it is enabled again, unless another control took it meanwhile.
// Tab and Shift+Tab meanwhile go on from the control's place; hidden, it
// hands the focus on to the next control, as a hidden control does (in a
// window that is not active, only when hidden itself; hidden with its side,
// it keeps its place until the window is activated while it is still out
// of sight). For the user the focus never moves, so assistive technology
// hears of no move: once the step that greyed it out is over, the control
// still greyed is told as the focused control, read as greyed out; enabled
// again within the same step it tells nothing, and the focus given back is
// told only where another focus was told meanwhile. The menu bar, which Alt
// alone gives the focus meanwhile, has no control to give it back to when
// it is left: the control keeps its place then, told again.
void SetEnabledInPlace(QWidget *control, bool enabled);

// A drop of files on the list, about to be taken in: the control that holds
// the window's focus keeps it. Greyed out, or out of sight with its side
// while the dropped row loads (the page shows the chosen row's side again
// once it is read), it holds the focus as SetEnabledInPlace does, in the
// active window too, and has it again once it is back in sight and
// enabled. Hidden itself, it hands the focus on; the user moving the focus,
// the dropped row chosen while the control stays in sight, the user's key
// or click, or the list's page going, ends the watch. A control still out
// of sight when the page goes, or at the user's first key but Tab (the row
// never came in), hands the focus on then.
void KeepThroughDrop(QAbstractItemView *target);

// The control that holds the window's focus: its focused control, or the
// greyed-out control that keeps the focus; none when neither.
QWidget *FocusedControl(const QWidget *window);

} // namespace FocusMoves
