// Runs a popup menu to its choice. QMenu::exec answers only an item chosen
// with the mouse or the keys; an item that assistive technology presses
// through its accessible interface triggers without closing the menu, and
// exec would go on waiting with nothing chosen. Here such a trigger is the
// choice as well: the menu (and an open submenu) closes and the item is
// answered, as a click on it answers it.
//
//   const QAction *chosen = PopupMenuRun::Exec(menu, globalPos);
#pragma once

class QAction;
class QMenu;
class QPoint;

namespace PopupMenuRun {

// The item chosen in the menu shown at globalPos, or none when it closed
// unchosen.
QAction *Exec(QMenu &menu, const QPoint &globalPos);

} // namespace PopupMenuRun
