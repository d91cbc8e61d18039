/*
 * Builds the single menu bar from named menus and actions and keeps it reachable through a guarded
 * pointer. AddMenu must run before any AddItem on that menu, because an item finds its menu by the
 * menu action's name through Item. Each item's Kind becomes an explicit menu role. The Edit items
 * are tied to EditCommands, so they act on whichever widget has focus at the moment they fire.
 */
#include "mainwindow/MainMenu.h"

#include "i18n/Loc.h"
#include "mainwindow/EditCommands.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>

namespace {

// A guarded pointer that turns null once the bar is destroyed, so that instance then builds a new
// bar.
QPointer<MainMenu> g_menuBar;

QAction::MenuRole roleOf(MainMenu::Kind kind)
{
  switch (kind) {
  case MainMenu::Kind::ApplicationMenu: return QAction::ApplicationSpecificRole;
  case MainMenu::Kind::Preferences: return QAction::PreferencesRole;
  case MainMenu::Kind::Quit: return QAction::QuitRole;
  case MainMenu::Kind::Plain: break;
  }
  // Never guessed from the caption: a plain item stays where it is.
  return QAction::NoRole;
}

const QList<std::pair<const char *, EditCommands::Command>> &editItems()
{
  static const QList<std::pair<const char *, EditCommands::Command>> items{
    {"EditUndo", EditCommands::Command::Undo},   {"EditCut", EditCommands::Command::Cut},
    {"EditCopy", EditCommands::Command::Copy},   {"EditPaste", EditCommands::Command::Paste},
    {"EditClear", EditCommands::Command::Clear}, {"EditSelectAll", EditCommands::Command::SelectAll}};
  return items;
}

} // namespace

MainMenu *MainMenu::instance()
{
  if (!g_menuBar)
    g_menuBar = new MainMenu();
  return g_menuBar;
}

MainMenu::MainMenu()
{
  setObjectName(QStringLiteral("MainMenu"));
  // The three menus are added in this order, which is their order in the bar: File, Edit, Window.
  Untitled0();
  Untitled1();
  Untitled2();
}

QAction *MainMenu::Item(const QString &name) const
{
  // Searches recursively, so items inside menus are found as well. Names must be unique across the
  // bar, because with two objects of one name either may come back.
  return findChild<QAction *>(name);
}

MainMenu::Kind MainMenu::KindOf(const QAction *item)
{
  switch (item->menuRole()) {
  case QAction::ApplicationSpecificRole: return Kind::ApplicationMenu;
  case QAction::PreferencesRole: return Kind::Preferences;
  case QAction::QuitRole: return Kind::Quit;
  default: return Kind::Plain;
  }
}

QMenu *MainMenu::AddMenu(const QString &name, const QString &caption)
{
  auto *menu = new QMenu(caption, this);
  menu->setObjectName(name + QStringLiteral("Popup"));
  QAction *action = menu->menuAction();
  action->setObjectName(name);
  // The menu action is set to NoRole too. Otherwise Qt's default text heuristic could move an
  // action whose caption looks like About, Preferences or Quit.
  action->setMenuRole(QAction::NoRole);
  addMenu(menu);
  return menu;
}

QAction *MainMenu::AddItem(const QString &menuName, const QString &name, Kind kind, const QString &caption,
                           const QString &shortcut, bool visible)
{
  QMenu *menu = Item(menuName)->menu();
  auto *item = new QAction(caption, menu);
  item->setObjectName(name);
  item->setMenuRole(roleOf(kind));
  if (!shortcut.isEmpty())
    item->setShortcut(QKeySequence::fromString(shortcut, QKeySequence::PortableText));
  item->setVisible(visible);
  menu->addAction(item);
  return item;
}

QAction *MainMenu::AddSeparator(const QString &menuName, const QString &name, Kind kind)
{
  // A line without a caption: the desktop's menus would show one beside it.
  QAction *separator = AddItem(menuName, name, kind, QString());
  separator->setSeparator(true);
  return separator;
}

// File: Open and Clear All, then the items of the application menu.
void MainMenu::Untitled0()
{
  const QString m = QStringLiteral("About");
  AddMenu(m, Loc::kMenuFile());
  AddItem(m, QStringLiteral("FileOpen"), Kind::Plain, Loc::kMenuOpen(), QStringLiteral("Ctrl+O"));
  AddItem(m, QStringLiteral("FileClearAll"), Kind::Plain, Loc::kGenClearAll());
  AddItem(m, QStringLiteral("FileAbout"), Kind::ApplicationMenu, Loc::kMenuAbout());
  AddItem(m, QStringLiteral("FilePreferences"), Kind::Preferences, Loc::kMenuPreferences());
  // Separators are given the application-menu kind, like the items they stand between.
  AddSeparator(m, QStringLiteral("UntitledSeparator1"), Kind::ApplicationMenu);
  AddItem(m, QStringLiteral("FileCheckForUpdates"), Kind::ApplicationMenu, Loc::kMenuCheckForUpdates());
  AddSeparator(m, QStringLiteral("UntitledSeparator2"), Kind::ApplicationMenu);
  AddItem(m, QStringLiteral("FileQuit"), Kind::Quit, Loc::kMenuQuit(), QStringLiteral("Ctrl+Q"));
}

void MainMenu::Untitled1()
{
  const QString m = QStringLiteral("EditMenu");
  QMenu *menu = AddMenu(m, Loc::kMenuEdit());
  AddItem(m, QStringLiteral("EditUndo"), Kind::Plain, Loc::kMenuUndo(), QStringLiteral("Ctrl+Z"));
  AddSeparator(m, QStringLiteral("EditSeparator1"), Kind::Plain);
  AddItem(m, QStringLiteral("EditCut"), Kind::Plain, Loc::kMenuCut(), QStringLiteral("Ctrl+X"));
  AddItem(m, QStringLiteral("EditCopy"), Kind::Plain, Loc::kMenuCopy(), QStringLiteral("Ctrl+C"));
  AddItem(m, QStringLiteral("EditPaste"), Kind::Plain, Loc::kMenuPaste(), QStringLiteral("Ctrl+V"));
  AddItem(m, QStringLiteral("EditClear"), Kind::Plain, Loc::kGenDelete());
  AddSeparator(m, QStringLiteral("EditSeparator2"), Kind::Plain);
  AddItem(m, QStringLiteral("EditSelectAll"), Kind::Plain, Loc::kGenSelectAll(), QStringLiteral("Ctrl+A"));
  // Connected only after all six Edit items exist, because ConnectEditItems looks each one up by
  // name.
  ConnectEditItems(menu);
}

// Window: the window commands, then the page commands, which are shown once
// the toolbar offers their pages.
void MainMenu::Untitled2()
{
  const QString m = QStringLiteral("WindowMenu");
  AddMenu(m, Loc::kMenuWindow());
  AddItem(m, QStringLiteral("WindowMinimize"), Kind::Plain, Loc::kMenuMinimize(), QStringLiteral("Ctrl+M"));
  AddItem(m, QStringLiteral("WindowZoom"), Kind::Plain, Loc::kMenuZoom());
  AddSeparator(m, QStringLiteral("UntitledSeparator"), Kind::Plain);
  AddItem(m, QStringLiteral("WindowResetLayout"), Kind::Plain, Loc::kPrefsGenResetLayout());
  AddSeparator(m, QStringLiteral("UntitledSeparator0"), Kind::Plain);
  const std::pair<const char *, QString> pages[] = {
    {"GoDownloadSubtitles", Loc::kTitleDownloadSubtitles()},
    {"GoUploadSubtitles", Loc::kTitleUploadSubtitles()},
    {"GoSynchronizeSubtitles", Loc::kTitleSynchronizeSubtitles()},
    {"GoAddtoTV", Loc::kTitleAddToTV()},
    {"GoMergeMetadata", Loc::kTitleMergeMetadata()},
    {"GoWatchfolders", Loc::kTitleWatchFolders()},
    {"GoConvertSubtitles", Loc::kTitleConvertSubtitles()},
    {"GoConvertVideos", Loc::kTitleConvertVideos()},
  };
  int digit = 1;
  for (const auto &[name, caption] : pages)
    AddItem(m, QString::fromLatin1(name), Kind::Plain, caption, QStringLiteral("Ctrl+%1").arg(digit++), false);
}

void MainMenu::ConnectEditItems(QMenu *editMenu)
{
  for (const auto &[name, command] : editItems()) {
    connect(Item(QString::fromLatin1(name)), &QAction::triggered, this,
            [command = command] { EditCommands::Perform(command, QApplication::focusWidget()); });
  }
  // Each command is offered while it can act on the focused control.
  connect(editMenu, &QMenu::aboutToShow, this, [this] {
    for (const auto &[name, command] : editItems())
      Item(QString::fromLatin1(name))->setEnabled(EditCommands::CanPerform(command, QApplication::focusWidget()));
  });
  connect(editMenu, &QMenu::aboutToHide, this, [this] {
    // Shortcuts reach the focused control again whatever the menu showed.
    for (const auto &[name, command] : editItems())
      Item(QString::fromLatin1(name))->setEnabled(true);
  });
}
