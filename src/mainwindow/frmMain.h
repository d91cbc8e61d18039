// The main window: the toolbar, the page panel MainPanel with one feature
// panel per page (0 Download, 1 Upload, 2 Sync, 3 Add to TV, 4 Search; pages
// 5 to 8 stay empty) and the status bar along its bottom. It lives as long as
// the application: it loads every setting when it opens, saves them when it
// closes at quit, and controls stopping, quitting and relaunching.
//
// Its one instance is created and opened on first use of frmMain::instance().
// Closing it while the application keeps running only hides the application.
#pragma once

#include "pages/FeaturePanel.h"
#include "pages/PageHost.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>

#include <deque>
#include <functional>
#include <memory>

class LazyPages;
class NSToolbarMain;
class PreferencesLink;
class PagePanel;
class QAction;
class QTimer;
class SettingMirrors;
class TrayPresence;
class cntStatusBar;

class frmMain : public QMainWindow, public PageHost
{
  Q_OBJECT
public:
  // The main window, created and opened on first use.
  static frmMain *instance();
  // True once the main window exists; asks without creating it.
  static bool hasInstance();
  // Deletes the window without closing it, so that the next instance() opens
  // a new one (tests of the start-up).
  static void DiscardInstance();

  // ---- the pages' host ------------------------------------------------------

  void ShowPage(PageId page) override;
  std::optional<PageId> ShownPage() const override;
  void RefreshStatusBar() override;
  void RefreshStatusBarSoon() override;
  void RepaintWindow() override;
  void ShowStatusText(const QString &text) override;
  bool HandOver(PageId page, const QString &file) override;
  void ShowVideoDebugInfo(const QString &file) override;
  FeaturePanel *FindPage(PageId page) const override;

  // ---- controls --------------------------------------------------------------

  PagePanel *MainPanel() const { return oMainPanel; }
  // The feature panels, each built when first asked for; null for a page
  // without a panel.
  FeaturePanel *cntDownload1() const;
  FeaturePanel *cntUpload1() const;
  FeaturePanel *cntSync1() const;
  FeaturePanel *cntAddToTV1() const;
  FeaturePanel *cntSearch1() const;
  FeaturePanel *Panel(int page) const;
  // The panel of a page that has been built; null otherwise. Counting,
  // stopping, saving and closing look only at these.
  FeaturePanel *BuiltPanel(int page) const;
  // The built panels by page.
  PanelLookup Panels() const;
  cntStatusBar *cntStatusBar1() const { return oStatusBar; }
  QTimer *tmrAdjuster() const { return oAdjuster; }

  // Every 5 seconds: signs on again when the session is missing or stale.
  QTimer *tmrLogin = nullptr;

  // The toolbar, created by the Open event.
  NSToolbarMain *oMainToolbar = nullptr;
  // When the next automatic version check is due, in seconds since 1970.
  double dNextVersionCheck = 0;

  // ---- the menu bar's items, found by name ------------------------------------

  QAction *MenuItem(const QString &name) const;
#define QUOR_MENU_ITEM(name) \
  QAction *name() const { return MenuItem(QStringLiteral(#name)); }
  QUOR_MENU_ITEM(WindowMenu)
  QUOR_MENU_ITEM(GoConvertVideos)
  QUOR_MENU_ITEM(GoConvertSubtitles)
  QUOR_MENU_ITEM(GoWatchfolders)
  QUOR_MENU_ITEM(GoMergeMetadata)
  QUOR_MENU_ITEM(GoAddtoTV)
  QUOR_MENU_ITEM(GoSynchronizeSubtitles)
  QUOR_MENU_ITEM(GoUploadSubtitles)
  QUOR_MENU_ITEM(GoDownloadSubtitles)
  QUOR_MENU_ITEM(UntitledSeparator0)
  QUOR_MENU_ITEM(WindowResetLayout)
  QUOR_MENU_ITEM(UntitledSeparator)
  QUOR_MENU_ITEM(WindowZoom)
  QUOR_MENU_ITEM(WindowMinimize)
  QUOR_MENU_ITEM(EditMenu)
  QUOR_MENU_ITEM(EditSelectAll)
  QUOR_MENU_ITEM(EditSeparator2)
  QUOR_MENU_ITEM(EditClear)
  QUOR_MENU_ITEM(EditPaste)
  QUOR_MENU_ITEM(EditCopy)
  QUOR_MENU_ITEM(EditCut)
  QUOR_MENU_ITEM(EditSeparator1)
  QUOR_MENU_ITEM(EditUndo)
  QUOR_MENU_ITEM(About)
  QUOR_MENU_ITEM(FileQuit)
  QUOR_MENU_ITEM(UntitledSeparator2)
  QUOR_MENU_ITEM(FileCheckForUpdates)
  QUOR_MENU_ITEM(UntitledSeparator1)
  QUOR_MENU_ITEM(FilePreferences)
  QUOR_MENU_ITEM(FileAbout)
  QUOR_MENU_ITEM(FileClearAll)
  QUOR_MENU_ITEM(FileOpen)
#undef QUOR_MENU_ITEM

  // Binds the window's command handlers to the menu items of their names.
  // The target must be a main window.
  void AddMenuHandlers(QObject *target);

  // ---- events ----------------------------------------------------------------

  // True cancels the close: the application is hidden instead.
  bool Event_CancelClose(bool appQuitting);
  // Brings the application back: the main window shown, raised and active,
  // with the windows that were hidden with it (the tray's Show, a second
  // start with or without files).
  void ShowApplication();
  // The icon that shows the application while its window is hidden.
  TrayPresence *Tray() const { return oTray; }
  void Event_Open();
  void Event_Close();
  void Event_Resizing();
  void Event_Resized();
  void MainPanel_Change(PagePanel *panel);
  void tmrLogin_Action();
  void tmrAdjuster_Action();

  // ---- menu commands: each returns true once its work is done ------------------

  bool FileClearAll_Action();
  bool FileOpen_Action();
  bool FileAbout_Action();
  bool FilePreferences_Action();
  bool GoDownloadSubtitles_Action();
  bool GoUploadSubtitles_Action();
  bool FileQuit_Action();
  bool WindowMinimize_Action();
  bool WindowZoom_Action();
  bool WindowResetLayout_Action();
  bool GoSynchronizeSubtitles_Action();
  bool GoAddtoTV_Action();
  bool FileCheckForUpdates_Action();
  bool GoConvertSubtitles_Action();
  bool GoConvertVideos_Action();
  bool GoMergeMetadata_Action();
  bool GoWatchfolders_Action();

  // ---- application control ---------------------------------------------------

  // Factory settings and the default layout.
  void RestoreDefaults();
  // 1024 by 560, centred, every splitter and list column at its default.
  void RestoreLayout();
  // Builds the language catalogue once.
  void InitLanguages();
  // Takes a file or folder that the user opened with the application: offers
  // it to the video panel and then to the subtitle panel that the settings
  // choose.
  void HandleDroppedDocument(const QString &path);
  // Sets or clears the toolbar's tooltips by the tooltip switch.
  void SetToolbarTips();
  // Quits, first asking while conversions run: the question comes right
  // after this returns.
  void QuitApp();
  // Quits and has the service helper start the application again, first
  // asking while conversions run; "Don't Quit" keeps this copy, starts no
  // other and returns false. onceSure runs once the quit is certain, before
  // the window hides.
  bool RelaunchApp(const std::function<void()> &onceSure);
  // The slow part of start-up, run once 100 ms after the window opened.
  void InitSlow();
  int InitSlowWait() const;
  // Stops every panel's work, then recounts the status bar.
  void StopAll();
  // Asks the service helper to start the application again once this copy
  // has quit; the caller quits.
  void ShellRestartApp();
  // The file name under which the service helper starts the application.
  static QString RelaunchName();

  // The service session; the work is done by VcSession and ErrorParser.
  void ShellLaunchLogin(bool force);
  QString ErrorParser(const QString &text);
  // Time of the last log-in answer; invalid before the first.
  QDateTime oVcTokenTime() const;

  // The stored settings of the window and the panels (loaded by Event_Open).
  const SettingMirrors &Settings() const { return *oSettings; }

  // The size of the contents below the toolbar: the page panel and the
  // status bar. The stored and default sizes of the window are this size.
  QSize ContentSize() const;
  void ResizeContent(const QSize &content);

  // The title of a feature page in the status bar; empty for pages 4 to 8.
  static QString PageTitle(int page);

protected:
  void closeEvent(QCloseEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  frmMain();
  ~frmMain() override;
  void CreateControls();
  void InstallToolbar();
  void LayOutWhileHidden();
  void ApplyStoredFrame();
  void SaveFrame() const;
  // The height of the menu bar and the toolbar above the contents.
  int ChromeHeight() const;
  // Shows a page of the page panel by its number (0 to 8).
  void SelectPage(int page);
  // The documents opened, one at a time: each goes to its video panel, then,
  // once that panel has taken it (a folder walked), to its subtitle panel.
  void ServeDocuments();
  void OfferDocument(FeaturePanel *panel, const QString &path, const std::function<void()> &then);
  void ReadyLatePage(int page, FeaturePanel *panel);
  bool AskQuitWhileConverting();
  void QuitNow();
  void EndHelperProcessesOnClose();
  // After a log-in: one pass of the Download, Upload, Sync and Add-to-TV
  // queue drivers, in this order.
  void RunQueueDriversAfterSignOn();

  PagePanel *oMainPanel = nullptr;
  std::unique_ptr<LazyPages> oPages;
  // The size of the contents when the bars were last placed all together.
  QSize oPlacedContent;
  // The layout was reset since opening: pages built later take the default
  // places, not the stored ones.
  bool bLayoutReset = false;
  // Documents opened and not yet offered; the panels chosen when each came.
  struct OpenedDocument
  {
    QString sPath;
    int iVideoPanel = -1;     // page index, -1: none
    int iSubtitlePanel = -1;
  };
  std::deque<OpenedDocument> m_documents;
  bool bDocumentUnderWay = false;
  bool bServingDocuments = false;
  bool bOpened = false;
  QElapsedTimer oOpenedAt;     // since the window opened
  QElapsedTimer oPaintedAt;    // since its first paint (invalid before)
  QString sStatusBeforePaint;  // a status text that waits for the first paint
  cntStatusBar *oStatusBar = nullptr;
  QTimer *oAdjuster = nullptr;
  QTimer *oResized = nullptr;
  std::unique_ptr<SettingMirrors> oSettings;
  std::unique_ptr<PreferencesLink> oPreferencesLink;
  TrayPresence *oTray = nullptr;
  bool bAppQuitting = false;
  bool bQuitAsked = false;  // a Quit question is on its way or open
  bool bOpenAsked = false;  // an open dialog of File > Open is on its way or open
  bool bClosed = false;
  // The other windows that closing the main window hid with the application.
  QList<QPointer<QWidget>> oHiddenWithApp;
};
