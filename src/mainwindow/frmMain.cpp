#include "mainwindow/frmMain.h"

#include "services/UnreadableName.h"
#include "state/AppInfo.h"
#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "state/SessionState.h"
#include "state/records/structVcUserInfo.h"
#include "controls/ApplicationAccessible.h"
#include "controls/ScrollBarAccessible.h"
#include "controls/KxMouseTip.h"
#include "util/KxNotification.h"
#include "util/CertainStep.h"
#include "util/SingleActionTimer.h"
#include "title/frmSubsPreview.h"
#include "helpers/ErrorParser.h"
#include "helpers/VcAccount.h"
#include "helpers/VcSession.h"
#include "i18n/LangCatalogue.h"
#include "i18n/Loc.h"
#include "mainwindow/LazyPages.h"
#include "mainwindow/MainMenu.h"
#include "mainwindow/MainToolbarDisplaySegment.h"
#include "mainwindow/NSToolbarMain.h"
#include "mainwindow/PagePanel.h"
#include "pages/PanelRegistry.h"
#include "mainwindow/PendingResize.h"
#include "mainwindow/SettingMirrors.h"
#include "mainwindow/SplitterLayout.h"
#include "mainwindow/StatusSources.h"
#include "mainwindow/TrayPresence.h"
#include "mainwindow/WindowPlacement.h"
#include "mainwindow/cntStatusBar.h"
#include "platform/AlertSound.h"
#include "platform/DesktopServices.h"
#include "platform/FontWarmUp.h"
#include "mainwindow/PreferencesLink.h"
#include "preferences/frmPreferences.h"
#include "services/WebHosts.h"
#include "support/clsMyHttpVersionCheck.h"
#include "support/frmDebug.h"
#include "support/frmInfo.h"
#include "support/frmVideoDebugInfo.h"
#include "util/ImagePlay.h"
#include "controls/MethodsToolsWidgets.h"
#include "util/MethodsTools.h"
#include "controls/OverlayScrollStyle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QLayout>
#include <QLoggingCategory>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

// Debug output of documents handed to the main window; switched on with
// QT_LOGGING_RULES="quorlight.documents.debug=true".
Q_LOGGING_CATEGORY(lcDocuments, "quorlight.documents", QtWarningMsg)
// Debug output of the window's first paint and of the status texts it shows;
// QT_LOGGING_RULES="quorlight.window.debug=true".
Q_LOGGING_CATEGORY(lcWindow, "quorlight.window", QtWarningMsg)

namespace {

QPointer<frmMain> g_instance;

constexpr int kInitSlowDelayMs = 100;
// The slow start-up (the log-in, the version check with its secure
// connection) waits for the window's first paint, so that a busy machine
// shows the window first; a window that never paints (started hidden) waits
// at most this long.
constexpr int kInitSlowPaintWaitMs = 2000;
constexpr int kLoginCheckMs = 5000;
constexpr int kAdjusterMs = 1000;
// A size change counts as finished once the window has kept its size this long.
constexpr int kResizedSettleMs = 150;
constexpr int kClosingEventsMs = 200;
constexpr qint64 kMaxWorkers = 32;

// The order of the first paint of the details.
constexpr int kPaintOrder[] = {PanelRegistry::kDownload, PanelRegistry::kSearch, PanelRegistry::kUpload,
                               PanelRegistry::kSync, PanelRegistry::kAddToTV};

KxPrefs &prefs()
{
  // A window opened without the application's start-up (a window's own
  // tests) still works on the application's store.
  if (!Globals::oGlbPrefs)
    Globals::oGlbPrefs = std::make_shared<KxPrefs>(true);
  return *Globals::oGlbPrefs;
}

} // namespace

// ---- the instance ---------------------------------------------------------------

frmMain *frmMain::instance()
{
  if (!g_instance) {
    g_instance = new frmMain();
    g_instance->AddMenuHandlers(g_instance);
    g_instance->Event_Open();
  }
  return g_instance;
}

bool frmMain::hasInstance()
{
  return !g_instance.isNull();
}

void frmMain::DiscardInstance()
{
  delete g_instance.data();
}

frmMain::frmMain()
{
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Quorlight"));
  // Open menus join the application's accessible tree; scroll bars are
  // named after what they scroll.
  ApplicationAccessible::Install();
  ScrollBarAccessible::Install();
  setMenuBar(MainMenu::instance());
  CreateControls();
  oSettings = std::make_unique<SettingMirrors>(Panels());
  qApp->installEventFilter(this);
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    if (!bClosed) {
      bAppQuitting = true;
      Event_Close();
    }
  });
  frmPreferences::fnShowAboutWithin = [] { frmInfo::instance()->ShowWithin(frmMain::instance()); };
  // The Search page's list lies where it lies whether or not the page was
  // built: asking for it builds the page.
  frmSubsPreview::fnSearchResultList = [](QWidget *window) -> QWidget * {
    const auto *main = qobject_cast<const frmMain *>(window);
    const FeaturePanel *search = main ? main->cntSearch1() : nullptr;
    return search ? search->findChild<QWidget *>(QStringLiteral("lbxSubsFound")) : nullptr;
  };
  oPreferencesLink = std::make_unique<PreferencesLink>(*this);
  frmPreferences::SetHost(oPreferencesLink.get());
  oTray = new TrayPresence(this);
  oTray->fnSummary = [this] {
    const PanelLookup pages = Panels();
    return TrayPresence::Summary(Globals::sGlbAppNameShort.isEmpty() ? QStringLiteral("Quorlight") : Globals::sGlbAppNameShort,
                                 StatusSources::RunningHelpers(pages) + StatusSources::ActiveConversions(pages),
                                 StatusSources::ActiveConversions(pages));
  };
  connect(oTray, &TrayPresence::ShowRequested, this, &frmMain::ShowApplication);
  // Once the keyring has answered, the log-in that waited for it goes out.
  // (The slow start-up's own log-in comes later, when it is still pending.)
  connect(SessionState::instance(), &SessionState::AccountLoaded, this, [this] {
    if (!bClosed && SingleActionTimer::PendingCalls(this, &frmMain::InitSlow) == 0)
      tmrLogin_Action();
  });
  connect(SessionState::instance(), &SessionState::SignedOn, this, &frmMain::RunQueueDriversAfterSignOn);
  connect(oTray, &TrayPresence::QuitRequested, this, &frmMain::QuitApp);
}

frmMain::~frmMain()
{
  if (frmPreferences::Host() == oPreferencesLink.get())
    frmPreferences::SetHost(nullptr);
}

// The page panel above the status bar; the feature panels on their pages.
void frmMain::CreateControls()
{
  // The panels measure their texts: the font configuration must be loaded.
  FontWarmUp::Wait();
  auto *content = new QWidget(this);
  auto *layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The window's sizes are those of its contents below the toolbar, as on
  // the desktops where menu bar and toolbar belong to the window's frame.
  content->setMinimumSize(WindowPlacement::kMinimumSize);
  content->setMaximumSize(WindowPlacement::kMaximumSize);
  setCentralWidget(content);

  oMainPanel = new PagePanel(PanelRegistry::kPageCount, content);
  oMainPanel->setObjectName(QStringLiteral("MainPanel"));
  layout->addWidget(oMainPanel, 1);
  connect(oMainPanel, &PagePanel::Change, this, &frmMain::MainPanel_Change);

  // Only the page on screen is built now; the others when first asked for.
  oPages = std::make_unique<LazyPages>(oMainPanel, this, [this](int page, FeaturePanel *panel) {
    if (bOpened)
      ReadyLatePage(page, panel);
  });
  oPages->Get(oMainPanel->Value());

  tmrLogin = new QTimer(this);
  tmrLogin->setObjectName(QStringLiteral("tmrLogin"));
  tmrLogin->setInterval(kLoginCheckMs);
  connect(tmrLogin, &QTimer::timeout, this, &frmMain::tmrLogin_Action);
  tmrLogin->start();

  oAdjuster = new QTimer(this);
  oAdjuster->setObjectName(QStringLiteral("tmrAdjuster"));
  oAdjuster->setInterval(kAdjusterMs);
  connect(oAdjuster, &QTimer::timeout, this, &frmMain::tmrAdjuster_Action);
  oAdjuster->start();

  oStatusBar = new cntStatusBar(content);  // names itself and keeps its own height
  // Files met in folder walks, on any page, whose names cannot be opened.
  UnreadableName::SetReporter([window = QPointer<frmMain>(this)](const QString &text) {
    if (window)
      window->ShowStatusText(text);
  });
  oStatusBar->fnPages = Panels();
  layout->addWidget(oStatusBar);
  connect(oStatusBar, &cntStatusBar::StopAllRequested, this, &frmMain::StopAll);
  connect(oStatusBar, &cntStatusBar::DebugLogRequested, this, [this] { frmDebug::instance()->ShowWithin(this); });

  oResized = new QTimer(this);
  oResized->setSingleShot(true);
  oResized->setInterval(kResizedSettleMs);
  connect(oResized, &QTimer::timeout, this, &frmMain::Event_Resized);
}

FeaturePanel *frmMain::Panel(int page) const
{
  return oPages->Get(page);
}

FeaturePanel *frmMain::BuiltPanel(int page) const
{
  return oPages->Existing(page);
}

// What Event_Open did for the pages built then, done for a page built later,
// with the settings and the work period the window holds now.
void frmMain::ReadyLatePage(int page, FeaturePanel *panel)
{
  // The panel takes its page's size now, shown or not, so that its bars and
  // columns are placed against it.
  QWidget *container = oMainPanel->Page(page);
  container->layout()->activate();
  PendingResize::Deliver(container);
  PendingResize::Deliver(panel);
  SplitterLayout::PlacePage(page, bLayoutReset ? nullptr : &prefs(), oPlacedContent, ContentSize(), Panels());
  oSettings->Ready(page);
  panel->NewWorkDictionaries();
  panel->UpdMetaData();
}

// ---- the pages' host ------------------------------------------------------------

void frmMain::ShowPage(PageId page)
{
  SelectPage(PageIndex(page));
}

std::optional<PageId> frmMain::ShownPage() const
{
  const int page = oMainPanel->Value();
  if (page < 0 || page >= kPanelPages)
    return std::nullopt;
  return PageId(page);
}

void frmMain::RefreshStatusBar()
{
  oStatusBar->Update();
}

void frmMain::RefreshStatusBarSoon()
{
  SingleActionTimer::CancelCall(oStatusBar, &cntStatusBar::Update);
  SingleActionTimer::CallLater(50, oStatusBar, &cntStatusBar::Update);
}

void frmMain::RepaintWindow()
{
  update();
}

void frmMain::ShowStatusText(const QString &text)
{
  // Before the window's first paint nobody could read it (a file named on
  // the command line): it waits for that paint and then has its whole time.
  if (!oPaintedAt.isValid()) {
    sStatusBeforePaint = text;
    return;
  }
  qCDebug(lcWindow, "Status text %s", qPrintable(text));
  oStatusBar->Show(text, true);
}

void frmMain::ShowVideoDebugInfo(const QString &file)
{
  frmVideoDebugInfo::GetvideoDebugInfo(file);
}

bool frmMain::HandOver(PageId page, const QString &file)
{
  FeaturePanel *target = FindPage(page);
  if (!target)
    return false;
  // A file handed over while a folder is walked comes after the folder's
  // files, and so do the headings and the count.
  target->InTurn([target, file] {
    target->RemoveFileDropItem(file);
    target->FillFileDrop(file);
  });
  target->InTurn([target] {
    target->UpdLbxHeaders();
    target->ProcFileDrop();
    target->iStatusImportCnt = 0;
  });
  return true;
}

FeaturePanel *frmMain::FindPage(PageId page) const
{
  return Panel(PageIndex(page));
}

FeaturePanel *frmMain::cntDownload1() const { return Panel(PanelRegistry::kDownload); }
FeaturePanel *frmMain::cntUpload1() const { return Panel(PanelRegistry::kUpload); }
FeaturePanel *frmMain::cntSync1() const { return Panel(PanelRegistry::kSync); }
FeaturePanel *frmMain::cntAddToTV1() const { return Panel(PanelRegistry::kAddToTV); }
FeaturePanel *frmMain::cntSearch1() const { return Panel(PanelRegistry::kSearch); }

PanelLookup frmMain::Panels() const
{
  return [window = QPointer<const frmMain>(this)](int page) { return window ? window->BuiltPanel(page) : nullptr; };
}

QAction *frmMain::MenuItem(const QString &name) const
{
  auto *bar = qobject_cast<MainMenu *>(menuBar());
  return bar ? bar->Item(name) : nullptr;
}

// ---- opening ----------------------------------------------------------------------

void frmMain::Event_Open()
{
  KxPrefs &store = prefs();
  InstallToolbar();
  setWindowTitle(store.LoadKey(QStringLiteral("sAppTitle"), Globals::sGlbAppNameAndVersion));
  ApplyStoredFrame();
  LayOutWhileHidden();
  SplitterLayout::Place(&store, ContentSize().width(), Panels());
  oPlacedContent = ContentSize();

  InitLanguages();
  oSettings->Load(store);
  Globals::bGlbSSLTLS = true;
  frmDebug::setBDebug(false);
  SetToolbarTips();
  VcAccount::Load();

  Globals::sGlbDelimiter = QStringLiteral("{|}");
  Globals::dicGlbCoverArt.clear();
  Globals::dicGlbMetaData.clear();
  for (int page : kPaintOrder) {
    if (FeaturePanel *panel = BuiltPanel(page))
      panel->NewWorkDictionaries();
  }
  Globals::oGlbVcUserInfo = std::make_shared<structVcUserInfo>();
  Globals::oGlbVcUserInfo->UserNickName = Loc::kGenNotApplicableAbbreviation();
  Globals::InitColors();
  Globals::cGlbDistinctColors = ImagePlay::GetDistinctColors();
  for (int page : kPaintOrder) {
    if (FeaturePanel *panel = BuiltPanel(page))
      panel->UpdMetaData();
  }
  Globals::iGlbMaxWorkers = kMaxWorkers;
  bOpened = true;
  oOpenedAt.start();
  SingleActionTimer::CallLater(kInitSlowDelayMs, this, &frmMain::InitSlow);
  show();
  update();
}

void frmMain::InstallToolbar()
{
  oMainToolbar = new NSToolbarMain(this);
  connect(oMainToolbar, &NSToolbarMain::pageRequested, this, &frmMain::SelectPage);
  connect(oMainToolbar, &NSToolbarMain::loginRequested, this, [this] { ShellLaunchLogin(true); });
  connect(oMainToolbar, &NSToolbarMain::quitRequested, this, &frmMain::QuitApp);
  oMainToolbar->Attach(this);
}

// The stored frame, centred when never placed, kept on the screen it lands on.
void frmMain::ApplyStoredFrame()
{
  KxPrefs &store = prefs();
  const QSize content(int(store.LoadKey(QStringLiteral("iWinWidth"), qint64(WindowPlacement::kDefaultSize.width()))),
                      int(store.LoadKey(QStringLiteral("iWinHeight"), qint64(WindowPlacement::kDefaultSize.height()))));
  const QPoint topLeft(int(store.LoadKey(QStringLiteral("iWinLeft"), qint64(-1))),
                       int(store.LoadKey(QStringLiteral("iWinTop"), qint64(-1))));
  ResizeContent(content);
  const QRect frame = WindowPlacement::OpeningFrame(QRect(topLeft, size()), WindowPlacement::AvailableScreens());
  setGeometry(frame);
}

int frmMain::ChromeHeight() const
{
  // Lays the menu bar and the toolbar out first, also while hidden.
  if (QLayout *frame = layout())
    frame->activate();
  return height() - centralWidget()->height();
}

QSize frmMain::ContentSize() const
{
  return centralWidget()->size();
}

void frmMain::ResizeContent(const QSize &content)
{
  // The contents' limits have the last word on the size.
  const QSize bounded = content.expandedTo(centralWidget()->minimumSize()).boundedTo(centralWidget()->maximumSize());
  resize(bounded.width(), bounded.height() + ChromeHeight());
}

// A hidden window lays out its contents only when shown; the splitters are
// placed against the contents at the window's size, so they are laid out now
// and the bars take note of the size. The bars have followed this size here:
// the delivered resize leaves no settling refit and repaint for after the show.
void frmMain::LayOutWhileHidden()
{
  PendingResize::Deliver(this);
  SplitterLayout::Refit(Panels());
  oResized->stop();
}

void frmMain::InitLanguages()
{
  LangCatalogue::InitLanguages();
}

void frmMain::SetToolbarTips()
{
  if (oMainToolbar)
    oMainToolbar->SetTips();
}

// ---- the slow part of start-up ------------------------------------------------------

// How long the slow start-up still waits: until the first paint and then its
// delay, so that the first frame's own events are handled before the secure
// connection is set up; at most the bound after the window opened.
int frmMain::InitSlowWait() const
{
  if (!oOpenedAt.isValid() || oOpenedAt.elapsed() >= kInitSlowPaintWaitMs)
    return 0;
  if (!oPaintedAt.isValid())
    return kInitSlowDelayMs;
  return int(std::max<qint64>(0, kInitSlowDelayMs - oPaintedAt.elapsed()));
}

void frmMain::InitSlow()
{
  if (const int wait = InitSlowWait(); wait > 0) {
    SingleActionTimer::CallLater(wait, this, &frmMain::InitSlow);
    return;
  }
  AppInfo::InitIdentity();
  setWindowTitle(Globals::sGlbAppNameAndVersion);
  FileAbout()->setText(Loc::kMenuAbout() + QStringLiteral("..."));
  FilePreferences()->setText(Loc::kMenuPreferences() + QStringLiteral("..."));
  FileOpen()->setText(Loc::kMenuOpen() + QStringLiteral("..."));
  FileCheckForUpdates()->setText(Loc::kMenuCheckForUpdates() + QStringLiteral(".."));

  // The version document is a setting (tests point it at the local machine).
  Globals::sGlbVersionCheckJsonFile = WebHosts::VersionCheckAddress().toString();
  Globals::sGlbUserAgentFake = QStringLiteral(
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_11_6) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/50.0.2661.102 Safari/537.36");

  // Prepares the alert sounds in the background (the sound keeps a worker
  // of its own), so the first one plays at once.
  if (AppInfo::oNotification && AppInfo::oNotification->bSound)
    Platform::alertSound().preload();
  ShellLaunchLogin(false);
  dNextVersionCheck = prefs().LoadKey(QStringLiteral("iNextVersionCheck"), clsMyHttpVersionCheck::NowSeconds());
  clsMyHttpVersionCheck::Check(this, dNextVersionCheck);
}

// ---- closing ----------------------------------------------------------------------

void frmMain::closeEvent(QCloseEvent *event)
{
  if (bClosed || Event_CancelClose(bAppQuitting)) {
    event->ignore();
    return;
  }
  event->accept();
  Event_Close();
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == this && event->type() == QEvent::Paint && !oPaintedAt.isValid()) {
    oPaintedAt.start();
    qCDebug(lcWindow, "First paint");
    if (!sStatusBeforePaint.isEmpty()) {
      QMetaObject::invokeMethod(
        this, [this] { ShowStatusText(std::exchange(sStatusBeforePaint, QString())); }, Qt::QueuedConnection);
    }
  }
  // The desktop asks the application to quit: the window closes for good.
  if (watched == qApp && event->type() == QEvent::Quit && !bClosed) {
    bAppQuitting = true;
    close();
  }
  return QMainWindow::eventFilter(watched, event);
}

bool frmMain::Event_CancelClose(bool appQuitting)
{
  if (appQuitting)
    return false;
  if (!TrayPresence::Available()) {
    // Without a tray nothing would show a hidden application: closing the
    // window quits, as Quit does.
    if (!AskQuitWhileConverting())
      return true;
    bAppQuitting = true;
    return false;
  }
  // Closing the window hides the application, which goes on working; the
  // tray icon, the next start of the application or its activation shows it
  // again.
  for (QWidget *window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) {
      if (window != this)
        oHiddenWithApp.append(window);
      window->hide();
    }
  }
  oTray->Show();
  return true;
}

void frmMain::ShowApplication()
{
  // The windows that the close button hid with the application come back
  // with it; the main window comes to the front.
  for (const QPointer<QWidget> &window : std::exchange(oHiddenWithApp, {})) {
    if (window)
      window->show();
  }
  show();
  raise();
  activateWindow();
}

void frmMain::showEvent(QShowEvent *event)
{
  QMainWindow::showEvent(event);
  oTray->Hide();
}

void frmMain::Event_Close()
{
  bClosed = true;
  Globals::bGlbIsClosing = true;
  // An open preferences window closes as its OK button would close it: what
  // is typed there (the account) is taken over before the settings are
  // saved. Its new log-in starts no helper any more.
  if (frmPreferences::hasInstance())
    frmPreferences::instance()->close();
  EndHelperProcessesOnClose();

  SingleActionTimer::CancelCall(&frmMain::InitSlow);
  for (int page : {PanelRegistry::kDownload, PanelRegistry::kUpload, PanelRegistry::kSync, PanelRegistry::kAddToTV}) {
    if (FeaturePanel *panel = BuiltPanel(page))
      panel->CancelPendingUpdates();
  }
  SingleActionTimer::CancelCall(&cntStatusBar::Update);

  KxPrefs &store = prefs();
  SaveFrame();
  // A page never built keeps the places its bars would have now; after a
  // reset of the layout, its defaults.
  SplitterLayout::Save(store, Panels(), oPlacedContent, ContentSize(), bLayoutReset, [this](int page) {
    const QWidget *container = oMainPanel->Page(page);
    return container ? container->height() : 0;
  });
  oSettings->Save(store);
  store.SaveKey(QStringLiteral("bSSLTLS"), true);
  VcAccount::SaveAtQuit(Globals::sGlbVcUsername, Globals::sGlbVcPassword);
  store.SaveKey(QStringLiteral("iNextVersionCheck"), dNextVersionCheck);
  store.SaveKey(QStringLiteral("NSNavLastUserSetHideExtensionButtonState"), false);

  MethodsTools::TempFolderDelete(Globals::fiGlbTempFolder, true);
  MethodsTools::CacheFolderDelete(Globals::fiGlbCacheFolder, true, 24);

  // Pending events (timers not cancelled, answers) run a last time.
  QEventLoop pending;
  QTimer::singleShot(kClosingEventsMs, &pending, &QEventLoop::quit);
  pending.exec();
  AppInfo::Quit(0);
}

// The frame as it stands, a zoomed window's included: it opens at that
// frame next time.
void frmMain::SaveFrame() const
{
  const QRect frame = geometry();
  KxPrefs &store = prefs();
  store.SaveKey(QStringLiteral("iWinTop"), qint64(frame.top()));
  store.SaveKey(QStringLiteral("iWinLeft"), qint64(frame.left()));
  store.SaveKey(QStringLiteral("iWinWidth"), qint64(frame.width()));
  store.SaveKey(QStringLiteral("iWinHeight"), qint64(ContentSize().height()));
}

// ---- placement and resizing -----------------------------------------------------

void frmMain::resizeEvent(QResizeEvent *event)
{
  QMainWindow::resizeEvent(event);
  Event_Resizing();
  oResized->start();
}

void frmMain::Event_Resizing()
{
  SplitterLayout::Refit(Panels());
  KxMouseTip::Hide();
}

void frmMain::Event_Resized()
{
  if (isMaximized() && width() < WindowPlacement::kZoomedMinimumWidth)
    resize(WindowPlacement::kZoomedMinimumWidth, height());
  SplitterLayout::Refit(Panels());
  update();
}

void frmMain::tmrAdjuster_Action()
{
  const QList<QRect> screens = WindowPlacement::AvailableScreens();
  if (!screens.isEmpty()) {
    const QRect frame = frameGeometry();
    const QRect placed = WindowPlacement::BelowMenuBar(frame, screens.first().top());
    if (placed != frame)
      move(placed.topLeft());
  }
  for (int page : {PanelRegistry::kDownload, PanelRegistry::kUpload, PanelRegistry::kSearch, PanelRegistry::kAddToTV}) {
    FeaturePanel *panel = BuiltPanel(page);
    QAbstractScrollArea *text = panel ? panel->txtMetaData() : nullptr;
    if (text && text->verticalScrollBar()->style() != OverlayScrollStyle::instance())
      MethodsTools::SetOverlayScroller(text);
  }
}

// ---- pages ------------------------------------------------------------------------

QString frmMain::PageTitle(int page)
{
  switch (page) {
  case PanelRegistry::kDownload:
    return Loc::kTitleDownloadSubtitles() + QStringLiteral(" - ") + Loc::kTitleAutoSearchByHash();
  case PanelRegistry::kUpload: return Loc::kTitleUploadSubtitles();
  case PanelRegistry::kSync: return Loc::kTitleSynchronizeSubtitles();
  case PanelRegistry::kAddToTV: return Loc::kTitleAddToTV();
  default: return QString();
  }
}

void frmMain::SelectPage(int page)
{
  // Built before it shows, so that its first paint has its content.
  Panel(page);
  oMainPanel->setValue(page);
}

void frmMain::MainPanel_Change(PagePanel *panel)
{
  if (Globals::bGlbSubsPreviewWindowIsOpen)
    frmSubsPreview::instance()->Close();
  const int page = panel->Value();
  Panel(page);
  if (page >= PanelRegistry::kDownload && page <= PanelRegistry::kAddToTV) {
    oStatusBar->Text().sFunctionName = PageTitle(page);
    if (oMainToolbar && oMainToolbar->BtDisplay)
      oMainToolbar->BtDisplay->setSelectedSegment(page);
    SplitterLayout::RefitPage(page, Panels());
  }
  oStatusBar->ShowFunctionName(oStatusBar->Text().sFunctionName);
}

// ---- documents opened with the application ------------------------------------------

void frmMain::HandleDroppedDocument(const QString &path)
{
  qCDebug(lcDocuments, "HandleDroppedDocument %s", qPrintable(path));
  if (!UnreadableName::Admit(path, [this](const QString &text) { ShowStatusText(text); }))
    return;
  // A name typed on the command line may name nothing: the user reads why
  // nothing was opened instead of losing the file without a word.
  if (!QFileInfo::exists(path)) {
    ShowStatusText(
      MethodsTools::ReplaceFirst(Loc::kErrorNoSuchFile(), u"{filename}", QFileInfo(path).fileName()));
    return;
  }
  // Each panel keeps what it accepts: a video goes to the video panel, a
  // subtitle to the subtitle panel, and a folder is searched by both. The
  // settings that choose them are read now.
  OpenedDocument document{path, -1, -1};
  switch (Globals::iGlbOpenVidFilesWith) {
  case 0: document.iVideoPanel = PanelRegistry::kDownload; break;
  case 1: document.iVideoPanel = PanelRegistry::kAddToTV; break;
  default: break;
  }
  switch (Globals::iGlbOpenSubFilesWith) {
  case 0: document.iSubtitlePanel = PanelRegistry::kUpload; break;
  case 1: document.iSubtitlePanel = PanelRegistry::kSync; break;
  default: break;
  }
  m_documents.push_back(document);
  ServeDocuments();
}

void frmMain::ServeDocuments()
{
  // A panel may walk a folder off this thread. The subtitle panel is served
  // once the video panel has taken the item, and the next document once
  // both have, so that items opened one after another are listed in that
  // order and the page of the last panel that took something is in front.
  if (bServingDocuments)
    return;
  bServingDocuments = true;
  while (!bDocumentUnderWay && !m_documents.empty()) {
    const OpenedDocument document = m_documents.front();
    m_documents.pop_front();
    bDocumentUnderWay = true;
    const QPointer<frmMain> self(this);
    const auto next = [self] {
      if (!self || Globals::bGlbIsClosing)
        return;
      self->bDocumentUnderWay = false;
      self->ServeDocuments();
    };
    OfferDocument(Panel(document.iVideoPanel), document.sPath, [self, document, next] {
      if (self && !Globals::bGlbIsClosing)
        self->OfferDocument(self->Panel(document.iSubtitlePanel), document.sPath, next);
    });
  }
  bServingDocuments = false;
}

// Queues the item afresh: a row that holds it already is replaced. Then runs
// once the panel has taken the item, or dropped it (Clear All).
void frmMain::OfferDocument(FeaturePanel *panel, const QString &path, const std::function<void()> &then)
{
  if (!panel) {
    then();
    return;
  }
  panel->InTurn([panel, path] {
    panel->iStatusImportCnt = 0;
    panel->RemoveFileDropItem(path);
    panel->FillFileDrop(path);
  });
  panel->InTurn([panel, then = CertainStep(then)] {
    if (!panel->tmrProcessGetInfo()->isActive())
      panel->tmrProcessGetInfo()->start();
    panel->UpdLbxHeaders();
    then();
  });
}

// ---- the service session ----------------------------------------------------------

void frmMain::ShellLaunchLogin(bool force)
{
  VcSession::instance().ShellLaunchLogin(force);
}

// The work that waited for the session starts now, page by page in a fixed
// order. A page not built yet has nothing waiting.
void frmMain::RunQueueDriversAfterSignOn()
{
  for (const PageId page : {PageId::Download, PageId::Upload, PageId::Sync, PageId::AddToTV}) {
    if (FeaturePanel *panel = BuiltPanel(int(page)))
      panel->ProcFileDrop();
  }
}

QString frmMain::ErrorParser(const QString &text)
{
  return ::ErrorParser::Parse(text);
}

QDateTime frmMain::oVcTokenTime() const
{
  return VcSession::instance().oVcTokenTime;
}

void frmMain::tmrLogin_Action()
{
  ShellLaunchLogin(false);
}
