// The preferences window's toolbar: a flexible space, one toggle button per
// page (General, Download Subtitles, Languages, Watch Folders, the service's
// log-in), a flexible space, the Info button and a last flexible space. The
// button of page p stands at index p + 1. The toggles form an exclusive group:
// pushing one releases the others. The window handles the clicks
// (QToolBar::actionTriggered); the toolbar only builds its items.
#pragma once

#include <QToolBar>

class QAction;
class QActionGroup;

class PrefsToolBar : public QToolBar
{
  Q_OBJECT
public:
  static constexpr int kItemCount = 9;

  explicit PrefsToolBar(QWidget *parent = nullptr);

  // The item at that index (0 to 8) in toolbar order, null outside.
  QAction *Item(int index) const;
  // The toggle of page 0 to 4, null for another page.
  QAction *PageItem(int page) const { return (page >= 0 && page <= 4) ? Item(page + 1) : nullptr; }
  // Whether the item is one of the flexible spaces.
  static bool IsSpace(const QAction *item);

  QAction *ToolItem3 = nullptr;
  QAction *TBGeneral = nullptr;
  QAction *TBSaveSettings = nullptr;
  QAction *TBLang = nullptr;
  QAction *TBWatch = nullptr;
  QAction *TBVc = nullptr;
  QAction *ToolItem1 = nullptr;
  QAction *TBInfo = nullptr;
  QAction *ToolItem2 = nullptr;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QAction *AddSpace(const QString &name);
  QAction *AddButton(const QString &name, const QString &caption, const QImage &picture,
                     bool toggle);

  QActionGroup *oPages = nullptr;
};
