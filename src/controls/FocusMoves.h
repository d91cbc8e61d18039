// What a control's focus and press handlers may take from Qt's events. Qt
// gives a field the focus again when its window is activated again or a
// menu or popup closes, hands the presses on a disabled control to its
// event filters, and moves the keyboard focus on to the next control when
// the focused one is disabled. The handlers of the pages mean the user's
// own moves: the focus moved to the control, a press on a control that
// takes presses, and a pressed button that keeps the focus while its
// handler greys it out.
//
//   if (watched == m_popEpisodes && FocusMoves::IsMovedHere(event)) ...
//   if (FocusMoves::IsPressOnEnabled(watched, event)) ...
//   FocusMoves::DisableInPlace(button);  // not m_button->setEnabled(false)
#pragma once

class QEvent;
class QObject;
class QWidget;

namespace FocusMoves {

// A FocusIn that moved the focus to the control: by the mouse, by Tab, by
// a shortcut or by code; not the focus given back with the window's
// activation or after a menu or popup closed.
bool IsMovedHere(const QEvent *event);

// A mouse press on an enabled control.
bool IsPressOnEnabled(const QObject *watched, const QEvent *event);

// Disables the control. When it has the focus of its window, the focus
// stays with it instead of passing to the next control: the window has no
// focused control while it is disabled, and the control takes the focus
// back once it is enabled again, unless another control took it meanwhile.
// Tab and Shift+Tab meanwhile go on from the control's place.
void DisableInPlace(QWidget *control);
// Enables the control, or disables it as DisableInPlace does.
void SetEnabledInPlace(QWidget *control, bool enabled);

} // namespace FocusMoves
