// What assistive technology sees of the application: its windows, and also
// a menu that pops up on its own (a list's context menu, the Advanced menu).
// Qt leaves popups out of the application's children, although an open
// menu names the application as its parent, so a screen reader or a test
// script walking the tree from the application never met an open menu.
// Here every popup window shown whose parent is the application follows the
// windows; a submenu stays below the item that opened it.
#pragma once

namespace ApplicationAccessible {

// Makes the application answer as described above; once is enough.
void Install();

} // namespace ApplicationAccessible
