// The main window's toolbar: the Preferences button, a fixed space, the
// segmented control of the feature pages, a flexible space and the Quit
// button. It follows the desktop's style; it cannot be moved, floated,
// hidden or customised.
//
// The main window owns one instance (frmMain::oMainToolbar) and uses it so:
//
//   oMainToolbar = new NSToolbarMain(this);
//   connect(oMainToolbar, &NSToolbarMain::pageRequested, MainPanel, &QStackedWidget::setCurrentIndex);
//   connect(oMainToolbar, &NSToolbarMain::loginRequested, this, [this] { ShellLaunchLogin(true); });
//   connect(oMainToolbar, &NSToolbarMain::quitRequested, this, &frmMain::QuitApp);
//   oMainToolbar->Attach(this);          // builds the items: segment 0, page 0
//   ...
//   oMainToolbar->SetTips();             // after loading KxMouseTip::kxTipsEnabled
//
// and in its page change: `oMainToolbar->BtDisplay->setSelectedSegment(page)`
// for the pages 0 to 3.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QToolBar>

class QMainWindow;
class MainToolbarDisplaySegment;
class MainToolbarPreferencesButton;
class MainToolbarQuitButton;

class NSToolbarMain : public QToolBar
{
  Q_OBJECT
public:
  // Identifiers of the two kinds of space, made by the toolbar itself.
  static const QString NSToolbarSpaceItemIdentifier;
  static const QString NSToolbarFlexibleSpaceItemIdentifier;
  static constexpr int kFixedSpaceWidth = 16;

  explicit NSToolbarMain(QWidget *parent = nullptr);

  // The item identifiers in toolbar order; both the default and the allowed ones.
  const QStringList &ItemIdentifiers() const { return oItemIdentifiers; }
  const QStringList &Event_toolbarDefaultItemIdentifiers() const { return oItemIdentifiers; }
  const QStringList &Event_toolbarAllowedItemIdentifiers() const { return oItemIdentifiers; }

  // A new control for "preferences", "display" or "quit"; null for any other
  // identifier, the spaces included. Creating "display" selects segment 0 and
  // asks for page 0. Each call makes a new control; the field names the newest.
  QWidget *Event_itemForItemIdentifier(const QString &identifier, bool willBeInserted = true);

  // Puts the toolbar at the top of the window and builds its items in order.
  // Connect pageRequested before: the display item asks for page 0.
  void Attach(QMainWindow *window);

  // Shows the page of the selected segment; the Upload segment first asks for
  // a new log-in. The window is repainted in every case.
  void Navigate();

  // Sets every tool tip of the toolbar while KxMouseTip::kxTipsEnabled is
  // true, clears them otherwise. Texts in the interface language in force.
  void SetTips();

  QPointer<MainToolbarDisplaySegment> BtDisplay;
  QPointer<MainToolbarPreferencesButton> BtPreferences;
  QPointer<MainToolbarQuitButton> BtQuit;

signals:
  // The page (0 to 3) that the main window's page panel is to show.
  void pageRequested(int page);
  // A new log-in, whatever the state of the session (Upload segment).
  void loginRequested();
  // The Quit button was clicked.
  void quitRequested();

private:
  void AddSpace(bool flexible);
  void ShowGoMenuItems();

  QStringList oItemIdentifiers;
};
