// The main window's commands: the menu handlers, stopping, quitting and
// relaunching, and the factory settings and default layout.
#include "mainwindow/frmMain.h"

#include "state/Exceptions.h"
#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "services/DesktopOpen.h"
#include "pages/ConversionPage.h"
#include "helpers/clsMyShellMain.h"
#include "helpers/clsMyShellRestart.h"
#include "i18n/Loc.h"
#include "mainwindow/MainMenu.h"
#include "mainwindow/PagePanel.h"
#include "pages/PanelRegistry.h"
#include "mainwindow/PendingResize.h"
#include "mainwindow/SplitterLayout.h"
#include "mainwindow/WindowPlacement.h"
#include "mainwindow/cntStatusBar.h"
#include "mainwindow/FactoryDefaults.h"
#include "preferences/frmPreferences.h"
#include "support/frmInfo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {
// The pages of the page panel that hold no feature page yet.
constexpr int kMergeMetadataPage = 5;
constexpr int kWatchFoldersPage = 6;
constexpr int kConvertSubtitlesPage = 7;
constexpr int kConvertVideosPage = 8;


using Handler = bool (frmMain::*)();

// The command of each menu item, in the order of binding.
const QList<std::pair<const char *, Handler>> &menuHandlers()
{
  static const QList<std::pair<const char *, Handler>> handlers{
    {"FileClearAll", &frmMain::FileClearAll_Action},
    {"FileOpen", &frmMain::FileOpen_Action},
    {"FileAbout", &frmMain::FileAbout_Action},
    {"FilePreferences", &frmMain::FilePreferences_Action},
    {"GoDownloadSubtitles", &frmMain::GoDownloadSubtitles_Action},
    {"GoUploadSubtitles", &frmMain::GoUploadSubtitles_Action},
    {"FileQuit", &frmMain::FileQuit_Action},
    {"WindowMinimize", &frmMain::WindowMinimize_Action},
    {"WindowZoom", &frmMain::WindowZoom_Action},
    {"WindowResetLayout", &frmMain::WindowResetLayout_Action},
    {"GoSynchronizeSubtitles", &frmMain::GoSynchronizeSubtitles_Action},
    {"GoAddtoTV", &frmMain::GoAddtoTV_Action},
    {"FileCheckForUpdates", &frmMain::FileCheckForUpdates_Action},
    {"GoConvertSubtitles", &frmMain::GoConvertSubtitles_Action},
    {"GoConvertVideos", &frmMain::GoConvertVideos_Action},
    {"GoMergeMetadata", &frmMain::GoMergeMetadata_Action},
    {"GoWatchfolders", &frmMain::GoWatchfolders_Action},
  };
  return handlers;
}

// The panels in the order they stop and lay out their columns.
constexpr int kWorkOrder[] = {PanelRegistry::kDownload, PanelRegistry::kUpload, PanelRegistry::kSync,
                              PanelRegistry::kAddToTV, PanelRegistry::kSearch};

} // namespace

void frmMain::AddMenuHandlers(QObject *target)
{
  auto *window = qobject_cast<frmMain *>(target);
  if (!window)
    throw RuntimeException(QStringLiteral("AddMenuHandlers: the target is no main window"));
  for (const auto &[name, handler] : menuHandlers()) {
    QAction *item = window->MenuItem(QString::fromLatin1(name));
    connect(item, &QAction::triggered, window, [window, handler = handler] { (window->*handler)(); });
  }
}

// ---- File -----------------------------------------------------------------------

bool frmMain::FileClearAll_Action()
{
  // The Add-to-TV panel clears its whole video queue, wherever the focus is.
  const int page = MainPanel()->Value();
  if (FeaturePanel *panel = BuiltPanel(page))
    panel->ClearAll();
  return true;
}

bool frmMain::FileOpen_Action()
{
  const int page = MainPanel()->Value();
  FeaturePanel *panel = page <= PanelRegistry::kAddToTV ? Panel(page) : nullptr;
  if (!panel)
    return true;
  // The panel remembers its last focused control after the focus has left
  // it: only a control of the panel that holds the focus now counts.
  const QWidget *focus = QApplication::focusWidget();
  if (focus && !panel->isAncestorOf(focus))
    focus = nullptr;
  auto *converting = dynamic_cast<ConversionPage *>(panel);
  const bool subtitles = converting && focus && focus->objectName() == QLatin1String("lbxSubsFound");
  // The open dialog runs a loop of its own. The item pressed (a click, its
  // keys or a screen reader's press) returns first; the dialog of the page
  // and list chosen now comes right after, once however often Open was
  // pressed meanwhile.
  if (bOpenAsked)
    return true;
  bOpenAsked = true;
  QTimer::singleShot(0, this, [this, target = QPointer<FeaturePanel>(panel), subtitles] {
    if (auto *converting = dynamic_cast<ConversionPage *>(target.data()); converting && subtitles)
      converting->AddMediaDialogSub();
    else if (target)
      target->AddMediaDialog();
    bOpenAsked = false;
  });
  return true;
}

bool frmMain::FileAbout_Action()
{
  frmInfo::instance()->Show();
  return true;
}

bool frmMain::FilePreferences_Action()
{
  frmPreferences::instance()->Show();
  return true;
}

bool frmMain::FileCheckForUpdates_Action()
{
  DesktopOpen::OpenWebAddress(QUrl(Globals::sGlbVersionCheckUrl));
  return true;
}

bool frmMain::FileQuit_Action()
{
  QuitApp();
  return true;
}

// ---- Window -----------------------------------------------------------------------

bool frmMain::WindowMinimize_Action()
{
  showMinimized();
  return true;
}

bool frmMain::WindowZoom_Action()
{
  if (isMaximized())
    showNormal();
  else
    showMaximized();
  return true;
}

bool frmMain::WindowResetLayout_Action()
{
  RestoreLayout();
  return true;
}

bool frmMain::GoDownloadSubtitles_Action() { ShowPage(PageId::Download); return true; }
bool frmMain::GoUploadSubtitles_Action() { ShowPage(PageId::Upload); return true; }
bool frmMain::GoSynchronizeSubtitles_Action() { ShowPage(PageId::Sync); return true; }
bool frmMain::GoAddtoTV_Action() { ShowPage(PageId::AddToTV); return true; }
bool frmMain::GoMergeMetadata_Action() { SelectPage(kMergeMetadataPage); return true; }
bool frmMain::GoWatchfolders_Action() { SelectPage(kWatchFoldersPage); return true; }
bool frmMain::GoConvertSubtitles_Action() { SelectPage(kConvertSubtitlesPage); return true; }
bool frmMain::GoConvertVideos_Action() { SelectPage(kConvertVideosPage); return true; }

// ---- stop, quit and relaunch -----------------------------------------------------

void frmMain::StopAll()
{
  for (int page : kWorkOrder) {
    if (FeaturePanel *panel = BuiltPanel(page))
      panel->StopAll();
  }
  cntStatusBar1()->Update();
}

void frmMain::QuitApp()
{
  auto *addToTV = dynamic_cast<ConversionPage *>(BuiltPanel(PanelRegistry::kAddToTV));
  if (!addToTV || addToTV->RunningConversions() < 1) {
    QuitNow();
    return;
  }
  // The question runs a loop of its own. The Quit pressed (a click, the
  // menu, the tray or a screen reader's press) returns first; the question
  // comes right after, once however often Quit was pressed meanwhile.
  if (bQuitAsked)
    return;
  bQuitAsked = true;
  QTimer::singleShot(0, this, [this] {
    const bool quit = AskQuitWhileConverting();
    bQuitAsked = false;
    if (quit)
      QuitNow();
  });
}

void frmMain::QuitNow()
{
  hide();
  bAppQuitting = true;
  close();
}

// The relaunch helper starts a new copy once this one has ended, so it is
// started only when this copy is sure to quit: a user who keeps the
// running conversions keeps this copy, and no second one starts after it.
bool frmMain::RelaunchApp(const std::function<void()> &onceSure)
{
  if (!AskQuitWhileConverting())
    return false;
  if (onceSure)
    onceSure();
  hide();
  RepaintWindow();
  ShellRestartApp();
  QuitNow();
  return true;
}

// True to quit. While conversions run the user may keep them: the first
// video in work is selected and the Add-to-TV page shown, also when the
// question came while the window was hidden (the tray's Quit).
bool frmMain::AskQuitWhileConverting()
{
  auto *addToTV = dynamic_cast<ConversionPage *>(BuiltPanel(PanelRegistry::kAddToTV));
  if (!addToTV || addToTV->RunningConversions() < 1)
    return true;
  QMessageBox box(this);
  box.setObjectName(QStringLiteral("dlgQuitWhileConverting"));
  box.setIcon(QMessageBox::Warning);
  box.setWindowModality(Qt::WindowModal);
  box.setText(Loc::kAddToIStillBusyConvertingVideos() + QLatin1Char('.'));
  box.setInformativeText(Loc::kGenAllUnfinishedWillStop() + QLatin1Char('.') + QLatin1Char('\n')
                         + Loc::kGenStillWantToQuit());
  QPushButton *dontQuit = box.addButton(Loc::kGenDontQuit(), QMessageBox::RejectRole);
  box.addButton(Loc::kGenQuit(), QMessageBox::AcceptRole);
  box.setDefaultButton(dontQuit);
  box.setEscapeButton(dontQuit);
  box.exec();
  if (box.clickedButton() != dontQuit)
    return true;
  addToTV->SelectFirstConverting();
  ShowPage(PageId::AddToTV);
  ShowApplication();
  return false;
}

QString frmMain::RelaunchName()
{
  QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  const qsizetype debug = name.indexOf(QLatin1String(".debug"));
  if (debug >= 0)
    name.remove(debug, 6);
  return name;
}

void frmMain::ShellRestartApp()
{
  clsMyShellRestart::Submit(QStringLiteral("quoros"), {QStringLiteral("start"), RelaunchName()}, QString());
}

// Each page ends the helpers it runs, except the Search page's search
// requests, which end by themselves (their answers are dropped while the
// application closes); the relaunch request outlives the quit.
void frmMain::EndHelperProcessesOnClose()
{
  for (PageId page : kFeaturePages) {
    if (FeaturePanel *panel = BuiltPanel(PageIndex(page)))
      panel->EndHelpersOnClose();
  }
  clsMyShellMain::KillAll();
}

// ---- defaults ---------------------------------------------------------------------

void frmMain::RestoreDefaults()
{
  RestoreLayout();
  FactoryDefaults::Apply(Settings(), *Globals::oGlbPrefs, Panels());
  SetToolbarTips();
}

void frmMain::RestoreLayout()
{
  hide();
  if (isMaximized() || isMinimized())
    setWindowState(Qt::WindowNoState);
  ResizeContent(WindowPlacement::kDefaultSize);
  // Centred on the screen the window stands on, not moved to another.
  const QList<QRect> screens = WindowPlacement::AvailableScreens();
  if (!screens.isEmpty())
    setGeometry(WindowPlacement::Centred(size(), WindowPlacement::HomeScreen(geometry(), screens)));
  LayOutWhileHidden();
  SplitterLayout::Place(nullptr, ContentSize().width(), Panels());
  oPlacedContent = ContentSize();
  // The pages not built yet take the default places when they are; the
  // store learns of the reset only at the quit, with the other places.
  bLayoutReset = true;
  for (int page : kWorkOrder) {
    if (FeaturePanel *panel = BuiltPanel(page))
      panel->AdjustColumnWidths();
  }
  Globals::iGlbSubPreviewTopLeftWidthHeight.clear();
  show();
}
