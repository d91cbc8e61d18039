// The application's menu bar: the menus File (named "About"), Edit
// ("EditMenu") and Window ("WindowMenu"). Every menu and item has a name,
// unique in the whole bar, by which the main window finds it and binds its
// commands. The bar has no behaviour of its own; the Edit items carry out the
// desktop's standard editing on the focused text control (EditCommands).
//
// Item kinds map onto the desktop's menu roles: an application-menu item, the
// preferences item and the quit item move to the application menu where the
// desktop has one (macOS); elsewhere they stay in the File menu.
#pragma once

#include <QAction>
#include <QMenuBar>

class QMenu;

class MainMenu : public QMenuBar
{
  Q_OBJECT
public:
  enum class Kind { Plain, ApplicationMenu, Preferences, Quit };

  // The one menu bar, built on first use (and again if its window took it
  // along when it went).
  static MainMenu *instance();

  // The menu or item of that name anywhere in the bar (a menu is given as its
  // menu action); null when there is none.
  QAction *Item(const QString &name) const;

  static Kind KindOf(const QAction *item);

private:
  MainMenu();

  void Untitled0();
  void Untitled1();
  void Untitled2();

  QMenu *AddMenu(const QString &name, const QString &caption);
  QAction *AddItem(const QString &menuName, const QString &name, Kind kind, const QString &caption,
                   const QString &shortcut = QString(), bool visible = true);
  QAction *AddSeparator(const QString &menuName, const QString &name, Kind kind);
  void ConnectEditItems(QMenu *editMenu);
};
