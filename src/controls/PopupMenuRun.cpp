#include "controls/PopupMenuRun.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace PopupMenuRun {

QAction *Exec(QMenu &menu, const QPoint &globalPos)
{
  // A submenu's item is announced by the menu above it as well.
  QPointer<QAction> triggered;
  const QMetaObject::Connection watch = QObject::connect(&menu, &QMenu::triggered, &menu, [&menu, &triggered](QAction *item) {
    triggered = item;
    for (QMenu *submenu : menu.findChildren<QMenu *>())
      submenu->hide();
    menu.hide();
  });
  QAction *chosen = menu.exec(globalPos);
  QObject::disconnect(watch);
  return chosen ? chosen : triggered.data();
}

} // namespace PopupMenuRun
