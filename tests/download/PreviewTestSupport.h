// Small waits, positions and readings shared by the preview window's tests.
#pragma once

#include "common/PopupMenuTexts.h"
#include "common/TestWait.h"
#include "controls/ListBox.h"
#include "state/Globals.h"
#include "title/frmSubsPreview.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>
#include <QtTest>

namespace PreviewTestSupport {

// Applies the close rules now, as the close timer's next tick would; a
// window that has closed already is left alone. Whether a window stays is
// then known at once, however slowly the timer ticks on a busy machine.
inline void applyCloseRules(frmSubsPreview *window)
{
  if (Globals::bGlbSubsPreviewWindowIsOpen)
    window->tmrCloseMe_Action();
}

inline QPoint centreOf(const QWidget *widget)
{
  return widget->mapToGlobal(widget->rect().center());
}

// The text the open preview window shows; empty while none is open.
inline QString previewText()
{
  if (!Globals::bGlbSubsPreviewWindowIsOpen || !frmSubsPreview::hasInstance())
    return QString();
  return frmSubsPreview::instance()->txtPreview()->toPlainText();
}

// The user's road to a quick look chosen from a list of subtitles found
// while the preview is open: Space opens it on the selected row; a right
// click on row `to` closes it and opens the list's menu, where "Quick Look"
// is chosen. Back in the event loop, once the window that the click closed
// is gone, the preview shows that row's subtitle (file id `toId`, text
// `text`), and one Space closes it.
inline void QuickLookFromTheMenu(ListBox *list, int to, const QString &toId, const QString &text)
{
  QVERIFY(list->ListIndex() >= 0 && list->ListIndex() != to);
  QTest::keyClick(list, Qt::Key_Space);
  QVERIFY(Globals::bGlbSubsPreviewWindowIsOpen);
  const QPointer<frmSubsPreview> first = frmSubsPreview::instance();
  QVERIFY(first->isVisible());

  const QPoint at = list->visualRect(list->model()->index(to, 0)).center();
  bool closedWithTheMenuOpen = false;
  QAction *quickLook = nullptr;
  OnNextPopupMenu([&] { QTest::mousePress(list->viewport(), Qt::RightButton, {}, at); },
                  [&](QMenu *menu) {
                    closedWithTheMenuOpen = !Globals::bGlbSubsPreviewWindowIsOpen;
                    for (QAction *action : menu->actions()) {
                      if (action->data().toString() == QLatin1String("quicklook"))
                        quickLook = action;
                    }
                    if (quickLook)
                      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(quickLook).center());
                    else
                      menu->close();
                  });
  QVERIFY(closedWithTheMenuOpen);
  QVERIFY(quickLook);
  QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
  QCOMPARE(list->ListIndex(), to);
  QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), TestSupport::kWaitMs);
  QVERIFY(Globals::bGlbSubsPreviewWindowIsOpen);
  QVERIFY(frmSubsPreview::hasInstance());
  const QPointer<frmSubsPreview> shown = frmSubsPreview::instance();
  QVERIFY(shown->isVisible());
  QCOMPARE(shown->sCurrentSubtitleID, toId);
  QTRY_COMPARE_WITH_TIMEOUT(previewText(), text, TestSupport::kWaitMs);

  QTest::keyClick(list, Qt::Key_Space);
  QVERIFY(!Globals::bGlbSubsPreviewWindowIsOpen);
  QVERIFY(!shown || !shown->isVisible());
}

} // namespace PreviewTestSupport
