// Chooses an item of the next popup menu that opens while a piece of test
// code runs, as the user does: a click on the item whose tag (its data) is
// the one asked for. Without such an item the menu is closed unchosen and
// the answer is false.
//
//   QVERIFY(ChoosePopupMenuItem([&] { QTest::mousePress(list, Qt::RightButton, {}, at); }, "smartsearch"));
#pragma once

#include "common/PopupMenuTexts.h"

#include <QtTest>

inline bool ChoosePopupMenuItem(const std::function<void()> &run, const QString &tag)
{
  bool chosen = false;
  OnNextPopupMenu(run, [&chosen, &tag](QMenu *menu) {
    for (QAction *action : menu->actions()) {
      if (!action->isSeparator() && action->data().toString() == tag) {
        chosen = true;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        return;
      }
    }
    menu->close();
  });
  return chosen;
}
