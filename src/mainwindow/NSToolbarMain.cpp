/*
 * Builds the main window's fixed toolbar from a list of item identifiers and turns its controls'
 * actions into signals for the window. The constructor fixes the identifier list; Attach walks it,
 * making the spaces itself and asking Event_itemForItemIdentifier for each control, which stores
 * the newest control in BtPreferences, BtDisplay or BtQuit. Navigate and SetTips work through
 * those fields, so both rely on Attach having built the controls first.
 */
#include "mainwindow/NSToolbarMain.h"

#include "controls/KxMouseTip.h"
#include "i18n/Loc.h"
#include "mainwindow/MainToolbarDisplaySegment.h"
#include "mainwindow/MainToolbarPreferencesButton.h"
#include "mainwindow/MainToolbarQuitButton.h"

#include <QAction>
#include <QToolButton>
#include <QMainWindow>

const QString NSToolbarMain::NSToolbarSpaceItemIdentifier = QStringLiteral("NSToolbarSpaceItem");
const QString NSToolbarMain::NSToolbarFlexibleSpaceItemIdentifier =
  QStringLiteral("NSToolbarFlexibleSpaceItem");

NSToolbarMain::NSToolbarMain(QWidget *parent) : QToolBar(parent)
{
  setObjectName(QStringLiteral("MainToolBar"));
  setWindowTitle(QStringLiteral("MainToolBar"));
  setMovable(false);
  setFloatable(false);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setContextMenuPolicy(Qt::PreventContextMenu);
  toggleViewAction()->setVisible(false);
  // The order here is the order of the widgets on the bar, since Attach adds them in list order.
  oItemIdentifiers = {QStringLiteral("preferences"), NSToolbarSpaceItemIdentifier,
                      QStringLiteral("display"), NSToolbarFlexibleSpaceItemIdentifier,
                      QStringLiteral("quit")};
}

QWidget *NSToolbarMain::Event_itemForItemIdentifier(const QString &identifier, bool)
{
  if (identifier == QLatin1String("preferences")) {
    BtPreferences = new MainToolbarPreferencesButton(this);
    return BtPreferences;
  }
  if (identifier == QLatin1String("quit")) {
    BtQuit = new MainToolbarQuitButton(this);
    // The button's signal is forwarded to the toolbar's own, so the window connects once to the
    // toolbar rather than to each button.
    connect(BtQuit, &MainToolbarQuitButton::quitRequested, this, &NSToolbarMain::quitRequested);
    return BtQuit;
  }
  if (identifier == QLatin1String("display")) {
    BtDisplay = new MainToolbarDisplaySegment(this);
    connect(BtDisplay, &MainToolbarDisplaySegment::Action, this, &NSToolbarMain::Navigate);
    // During Attach the toolbar has already been added to the window, so window() here reaches the
    // main window's actions.
    ShowGoMenuItems();
    // The field is set before the page changes: the page change reads it back.
    BtDisplay->setSelectedSegment(0);
    // Emitted while Attach runs, so only receivers connected before Attach see page 0.
    emit pageRequested(0);
    return BtDisplay;
  }
  return nullptr;
}

void NSToolbarMain::Attach(QMainWindow *window)
{
  // Added to the window before the items are built, so that creating "display" finds the window's
  // Go actions through window().
  window->addToolBar(Qt::TopToolBarArea, this);
  for (const QString &identifier : oItemIdentifiers) {
    if (identifier == NSToolbarSpaceItemIdentifier)
      AddSpace(false);
    else if (identifier == NSToolbarFlexibleSpaceItemIdentifier)
      AddSpace(true);
    else if (QWidget *item = Event_itemForItemIdentifier(identifier, true))
      addWidget(item)->setObjectName(identifier);
  }
  setVisible(true);
}

void NSToolbarMain::AddSpace(bool flexible)
{
  auto *space = new QWidget(this);
  if (flexible)
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  else
    space->setFixedWidth(kFixedSpaceWidth);
  addWidget(space)->setObjectName(flexible ? NSToolbarFlexibleSpaceItemIdentifier
                                           : NSToolbarSpaceItemIdentifier);
}

void NSToolbarMain::ShowGoMenuItems()
{
  // The menu bar makes the Go items hidden; the segments stand for them.
  QWidget *win = window();
  // A toolbar with no parent window is its own window and has no menu actions to search.
  if (win == this)
    return;
  const QStringList names = MainToolbarDisplaySegment::GoMenuItemNames();
  // findChildren searches all descendants, so every action of the window whose object name is
  // listed is shown.
  for (QAction *action : win->findChildren<QAction *>()) {
    if (names.contains(action->objectName()))
      action->setVisible(true);
  }
}

void NSToolbarMain::Navigate()
{
  const int segment = BtDisplay->selectedSegment();
  // For example, segment 1 emits loginRequested and then pageRequested(1); any value outside 0 to
  // 3 emits nothing.
  switch (segment) {
  case 1:
    emit loginRequested();
    emit pageRequested(1);
    break;
  case 0:
  case 2:
  case 3:
    emit pageRequested(segment);
    break;
  default:
    break;
  }
  if (QWidget *win = window())
    win->update();
}

void NSToolbarMain::SetTips()
{
  // Read once, so all the tips of one call agree.
  const bool on = KxMouseTip::kxTipsEnabled;
  BtPreferences->setToolTip(on ? Loc::kMenuPreferences() : QString());
  for (int i = 0; i < BtDisplay->segmentCount(); ++i)
    BtDisplay->setToolTipForSegment(i, on ? MainToolbarDisplaySegment::SegmentTitle(i) : QString());
  BtQuit->setToolTip(on ? Loc::kMenuQuit() : QString());
  // The symbols carry no caption: the names say what the tips say, with the
  // tips switched off too.
  BtPreferences->setAccessibleName(Loc::kMenuPreferences());
  for (int i = 0; i < BtDisplay->segmentCount(); ++i)
    BtDisplay->segmentButton(i)->setAccessibleName(MainToolbarDisplaySegment::SegmentTitle(i));
  BtQuit->setAccessibleName(Loc::kMenuQuit());
}
