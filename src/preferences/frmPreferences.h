// The preferences window, reduced for now to its toolbar and its page panel of
// five pages (0 General, 1 Download Subtitles, 2 Languages, 3 Watch Folders,
// 4 the service's log-in). The one window is built on first use; closing it
// deletes it, and the next use builds a new one that opens on the page last
// chosen with the toolbar (Globals::iGlbPreferencePanel).
#pragma once

#include <QDialog>
#include <functional>

class PrefsToolBar;
class QAction;
class QStackedWidget;

class frmPreferences : public QDialog
{
  Q_OBJECT
public:
  static constexpr int kPageCount = 5;
  static constexpr QSize kWindowSize{580, 557};

  // The one preferences window, built on first use.
  static frmPreferences *instance();
  // True while a preferences window exists; asks without building one.
  static bool hasInstance();

  // Shows the About window within the main window; installed by the main
  // window. The Info button calls it after closing the preferences window.
  static inline std::function<void()> fnShowAboutWithin;

  // Shows the window on its own.
  void Show();
  // Shows it modally within the parent window (the toolbar's Preferences button).
  void ShowModalWithin(QWidget *parent);
  // Shows it attached to the parent window, not modally (the status bar).
  void ShowWithin(QWidget *parent);

  PrefsToolBar *frmPreferencesToolBar() const { return oToolBar; }
  QStackedWidget *Panel() const { return oPanel; }

  // Handlers of the toolbar's events and of the page panel's change.
  void frmPreferencesToolBar_Open();
  void frmPreferencesToolBar_Action(QAction *item);
  void Panel_Change(int page);

signals:
  // The page panel shows another page.
  void pageChanged(int page);

private:
  frmPreferences();
  void ShowAttached(QWidget *parent, Qt::WindowModality modality);

  PrefsToolBar *oToolBar = nullptr;
  QStackedWidget *oPanel = nullptr;
};
