/*
 * Builds the preferences toolbar's nine items and tells a flexible space from a button. Spaces are
 * widget actions holding an empty widget that expands sideways, tagged with a dynamic property
 * that IsSpace reads. Buttons are plain actions; the page toggles are also made checkable and join
 * the exclusive group oPages. Item counts by actions() order, so the order in which the
 * constructor adds items fixes every index. Each button's widget gets the toolbar as its event
 * filter, which swallows tool tips.
 */
#include "preferences/PrefsToolBar.h"

#include "state/Pictures.h"
#include "controls/PageButtonAccessible.h"
#include "i18n/Loc.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QImage>
#include <QPixmap>

namespace {
// The dynamic property that marks a flexible space; AddSpace sets it and IsSpace reads it.
const char *const kSpaceProperty = "quorSpace";
}

PrefsToolBar::PrefsToolBar(QWidget *parent) : QToolBar(parent), oPages(new QActionGroup(this))
{
  setObjectName(QStringLiteral("frmPreferencesToolBar"));
  setMovable(false);
  setFloatable(false);
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  setIconSize(QSize(32, 32));
  setContextMenuPolicy(Qt::PreventContextMenu);
  oPages->setExclusive(true);

  // This order fixes the indices that Item and PageItem use: 0 space, 1 to 5 the page toggles, 6
  // space, 7 Info, 8 space.
  ToolItem3 = AddSpace(QStringLiteral("ToolItem3"));
  TBGeneral = AddButton(QStringLiteral("TBGeneral"), Loc::kMenuGeneral(), Pictures::p05_h_64(), true);
  TBSaveSettings = AddButton(QStringLiteral("TBSaveSettings"), Loc::kTitleDownloadSubtitles(),
                             Pictures::p06_h_64(), true);
  TBLang = AddButton(QStringLiteral("TBLang"), Loc::kGenLanguages(), Pictures::p07_h_64(), true);
  TBWatch = AddButton(QStringLiteral("TBWatch"), Loc::kTitleWatchFolders(), Pictures::p08_h_64(), true);
  // The service's name is the same in every language.
  TBVc = AddButton(QStringLiteral("TBVc"), QStringLiteral("Vellumcatalog"), Pictures::p09_h_64(), true);
  ToolItem1 = AddSpace(QStringLiteral("ToolItem1"));
  TBInfo = AddButton(QStringLiteral("TBInfo"), Loc::kGenInformationShort(), Pictures::p10_h_64(), false);
  ToolItem2 = AddSpace(QStringLiteral("ToolItem2"));
  // The group is exclusive, so General starts as the one pressed toggle.
  TBGeneral->setChecked(true);
}

QAction *PrefsToolBar::AddSpace(const QString &name)
{
  auto *space = new QWidget(this);
  // Expanding width makes the three spaces share the toolbar's spare width.
  space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  QAction *item = addWidget(space);
  item->setObjectName(name);
  item->setProperty(kSpaceProperty, true);
  return item;
}

QAction *PrefsToolBar::AddButton(const QString &name, const QString &caption,
                                 const QImage &picture, bool toggle)
{
  QAction *item = addAction(caption);
  item->setObjectName(name);
  item->setEnabled(true);
  // A null picture leaves the action with its caption only.
  if (!picture.isNull())
    item->setIcon(QIcon(QPixmap::fromImage(picture)));
  if (toggle) {
    item->setCheckable(true);
    // Only toggles join the group, so Info is not checkable and pressing it never releases the
    // page toggle that is down.
    oPages->addAction(item);
  }
  QWidget *button = widgetForAction(item);
  // A page button pressed by a screen reader clicks, as the pointer does.
  if (auto *pageButton = qobject_cast<QAbstractButton *>(button); toggle && pageButton)
    PageButtonAccessible::Mark(pageButton);
  // The caption is shown under the picture; no tool tip repeats it.
  if (button)
    button->installEventFilter(this);
  return item;
}

QAction *PrefsToolBar::Item(int index) const
{
  const QList<QAction *> items = actions();
  // An index outside the list gives null, for example Item(9) or Item(-1).
  return (index >= 0 && index < items.size()) ? items.at(index) : nullptr;
}

bool PrefsToolBar::eventFilter(QObject *watched, QEvent *event)
{
  // Returning true ends the tool-tip event for every watched button; all other events go on to the
  // base class.
  if (event->type() == QEvent::ToolTip)
    return true;
  return QToolBar::eventFilter(watched, event);
}

bool PrefsToolBar::IsSpace(const QAction *item)
{
  // A null item gives false, and so does an action without the property, whose empty value
  // converts to false.
  return item && item->property(kSpaceProperty).toBool();
}
