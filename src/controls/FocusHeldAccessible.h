// What assistive technology reads of a control that keeps the keyboard
// focus while greyed out (FocusMoves::SetEnabledInPlace): its window has no
// focused control meanwhile, so Qt reads every control as not focused,
// while the keys still stand on that control. Every widget's description,
// Qt's own or one of this program's, is wrapped once here: the wrapper adds
// the focused state while the control keeps the focus in the active window
// and hands everything else (role, name, value, actions, children, the
// text and table parts) to the description beneath it unchanged. A control
// that keeps the focus greyed out is told as the focused control
// (FocusMoves).
//
// Only the control that holds the focus, or keeps it greyed, reads as
// focused: not a widget that passes the focus on to another (a text area's
// viewport, which Qt reads as an unnamed focused filler beside its area),
// and not the current row of a list that does not hold the focus
// (ViewItemFaces: the list's rows and cells are handed out wrapped).
//
//   FocusHeldAccessible::Install();   // after installing another description factory
//   auto *face = FocusHeldAccessible::Beneath(QAccessible::queryAccessibleInterface(canvas));
#pragma once

class QAccessibleInterface;
class QWidget;

namespace FocusHeldAccessible {

// Makes every widget's description the wrapped one. A factory installed
// later answers before this one, so the other factories of this program
// call it again after installing theirs.
void Install();

// Whether the control holds the keyboard focus: the focused widget itself,
// or the greyed-out control that keeps it.
bool HoldsFocus(const QWidget *control);

// The description beneath the wrapper (face itself when it is none).
QAccessibleInterface *Beneath(QAccessibleInterface *face);

} // namespace FocusHeldAccessible
