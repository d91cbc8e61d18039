// The real main window walked as a keyboard user walks it: the window
// opened and active, a page shown by its key with the focus in it, Tab to a
// control, an item of the File menu reached with Alt and the arrows.
//
//   frmMain *window = WindowWalk::OpenActive(f);   // f: the MainWindowFixture
//   WindowWalk::ShowPageByKey(window, Qt::Key_2, PageId::Upload);
//   QVERIFY(WindowWalk::TabTo(QStringLiteral("lbxFileDrop")));
//   QMenu *menu = WindowWalk::FileMenuOn(window, QStringLiteral("FilePreferences"));
//   QTest::keyClick(menu, Qt::Key_Return);
#pragma once

#include "common/MainWindowFixture.h"
#include "common/TestWait.h"
#include "common/WalkInputs.h"

#include "mainwindow/frmMain.h"
#include "pages/FeaturePanel.h"
#include "pages/PageId.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace WindowWalk {

// A fresh window, shown and active; none when it does not become active.
inline frmMain *OpenActive(MainWindowFixture &fixture)
{
  frmMain *window = fixture.Open();
  window->show();
  window->activateWindow();
  return QTest::qWaitForWindowActive(window) ? window : nullptr;
}

// The page Control with the key shows, with the focus in it.
inline void ShowPageByKey(frmMain *window, Qt::Key key, PageId page)
{
  WalkInputs::Press(key, Qt::ControlModifier);
  QTRY_VERIFY_WITH_TIMEOUT(window->ShownPage() == page, TestSupport::kWaitMs);
  FeaturePanel *panel = window->FindPage(page);
  QVERIFY(panel);
  QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() && panel->isAncestorOf(QApplication::focusWidget()),
                           TestSupport::kWaitMs);
}

// Tab from the focused control to the control of that name.
using WalkInputs::TabTo;

// The window's File menu opened with Alt and Down, standing on the item of
// that name by the arrows: what Return then runs is the caller's. None when
// the menu does not open or has no such item.
inline QMenu *FileMenuOn(frmMain *window, const QString &item)
{
  WalkInputs::Press(Qt::Key_Alt);
  const auto *bar = window->findChild<QMenuBar *>();
  if (!bar || !QTest::qWaitFor([bar] { return bar->activeAction() != nullptr; }, TestSupport::kWaitMs))
    return nullptr;
  WalkInputs::Press(Qt::Key_Down);
  if (!QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; },
                       TestSupport::kWaitMs))
    return nullptr;
  auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
  const auto onItem = [menu, &item] { return menu->activeAction() && menu->activeAction()->objectName() == item; };
  for (int i = 0; i < menu->actions().size() && !onItem(); ++i)
    QTest::keyClick(menu, Qt::Key_Down);
  return onItem() ? menu : nullptr;
}

} // namespace WindowWalk
