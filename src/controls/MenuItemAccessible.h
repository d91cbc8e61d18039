// An item of a popup menu that shows a shortcut beside its caption, as
// assistive technology sees it. The menu lays the shortcut out from the
// item's text ("Reload Item", a tab, "Enter"), and Qt's own description
// reads that whole text as the item's name, so a screen reader would say
// the tab and the key with it. Here the name is the caption alone and the
// shortcut is the key binding of the item's press action; the item
// otherwise reads and presses as Qt's own menu items do.
//
//   MenuItemAccessible::Mark(menu.addAction(caption + '\t' + shortcut));
#pragma once

class QAction;
class QString;

namespace MenuItemAccessible {

void Mark(QAction *item);

// The caption of an item's text: what comes before its tab, without the
// mnemonic marks ("&&" stays one "&").
QString Caption(const QString &text);
// The shortcut an item's text shows after its tab, or nothing.
QString Shortcut(const QString &text);

} // namespace MenuItemAccessible
