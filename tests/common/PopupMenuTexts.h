// The items of the next popup menu that opens while a piece of test code
// runs, as the user reads them (caption, then the shortcut text after a
// tab); the menu is closed unchosen.
//
//   const QStringList items = PopupMenuTexts([&] { QTest::mousePress(...); });
#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTimer>

#include <functional>

inline QStringList PopupMenuTexts(const std::function<void()> &run)
{
  QStringList texts;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
      return;
    poll.stop();
    for (const QAction *action : menu->actions()) {
      if (!action->isSeparator())
        texts << action->text();
    }
    menu->close();
  });
  poll.start(10);
  run();
  return texts;
}
