// The next popup menu that opens while a piece of test code runs: handed to
// a step of the test as it opens (OnNextPopupMenu), read as the user reads
// it (PopupMenuTexts: caption, then the shortcut text after a tab; closed
// unchosen).
//
//   const QStringList items = PopupMenuTexts([&] { QTest::mousePress(...); });
#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTimer>

#include <functional>

inline void OnNextPopupMenu(const std::function<void()> &run, const std::function<void(QMenu *)> &step)
{
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
      return;
    poll.stop();
    step(menu);
  });
  poll.start(10);
  run();
}

inline QStringList PopupMenuTexts(const std::function<void()> &run)
{
  QStringList texts;
  OnNextPopupMenu(run, [&texts](QMenu *menu) {
    for (const QAction *action : menu->actions()) {
      if (!action->isSeparator())
        texts << action->text();
    }
    menu->close();
  });
  return texts;
}
