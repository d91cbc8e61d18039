// The preferences window's frame: the one instance, its openers, the toolbar
// and page panel, the height that fits each page, and the close handling.
// The pages are built in frmPreferencesGeneral.cpp, frmPreferencesDownload.cpp,
// frmPreferencesLists.cpp and frmPreferencesAccount.cpp.
#include "preferences/frmPreferences.h"

#include "controls/KxAutoSizeButton.h"
#include "controls/KxFonts.h"
#include "controls/MainWindowLookup.h"
#include "controls/btnHelp.h"
#include "i18n/Loc.h"
#include "preferences/PreferencesHost.h"
#include "preferences/PrefsLayout.h"
#include "preferences/PrefsListBox.h"
#include "preferences/PrefsToolBar.h"
#include "state/Globals.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QGroupBox>
#include <QPointer>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
QPointer<frmPreferences> g_instance;
PreferencesHost *g_host = nullptr;

// A dialog with a title and no title-bar buttons: the OK buttons, Return and
// Escape close it.
constexpr Qt::WindowFlags kFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Space between the last group and the OK button, and below the OK button.
constexpr int kOkGap = 6;
constexpr int kBottomMargin = 16;
// The OK button's top on the three list and account pages.
constexpr int kShortPageOkTop = 192;
} // namespace

frmPreferences *frmPreferences::instance()
{
  if (!g_instance) {
    g_instance = new frmPreferences();
    g_instance->frmPreferencesToolBar_Open();
  }
  return g_instance;
}

bool frmPreferences::hasInstance()
{
  return !g_instance.isNull();
}

void frmPreferences::SetHost(PreferencesHost *host)
{
  g_host = host;
}

PreferencesHost *frmPreferences::Host()
{
  return g_host;
}

PanelLookup frmPreferences::HostPanels()
{
  return g_host ? g_host->Panels() : PanelLookup();
}

frmPreferences::frmPreferences() : QDialog(nullptr, kFlags)
{
  setObjectName(QStringLiteral("frmPreferences"));
  setAttribute(Qt::WA_DeleteOnClose);
  // The same title in every interface language: not the menu item's text,
  // which a translation changes.
  setWindowTitle(QStringLiteral("Preferences"));
  setAccessibleName(windowTitle());
  resize(kWindowSize);
  // Every control of the window draws its text in the regular control font;
  // the controls take it from here unless they name their own.
  setFont(KxFonts::System());

  o_frmPreferencesToolBar = new PrefsToolBar(this);
  o_Panel = new QStackedWidget(this);
  o_Panel->setObjectName(QStringLiteral("Panel"));
  o_Panel->setFixedSize(kWindowSize);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->setSizeConstraint(QLayout::SetFixedSize);
  column->addWidget(o_frmPreferencesToolBar);
  column->addWidget(o_Panel);

  using Builder = void (frmPreferences::*)(QWidget *);
  const Builder builders[kPageCount] = {&frmPreferences::CreateGeneralPage, &frmPreferences::CreateDownloadPage,
                                        &frmPreferences::CreateLanguagesPage,
                                        &frmPreferences::CreateWatchFoldersPage, &frmPreferences::CreateAccountPage};
  for (int page = 0; page < kPageCount; ++page) {
    auto *pane = new QWidget(o_Panel);
    pane->setObjectName(QStringLiteral("Page%1").arg(page));
    PrefsLayout::MarkPage(pane);
    o_Panel->addWidget(pane);
    (this->*builders[page])(pane);
  }
  CreateWindowControls();
  SetTabOrders();

  connect(o_frmPreferencesToolBar, &QToolBar::actionTriggered, this, &frmPreferences::frmPreferencesToolBar_Action);
  ConnectToolBarKeys();
  connect(o_Panel, &QStackedWidget::currentChanged, this, &frmPreferences::Panel_Change);
}

// The controls that lie on the window itself, outside the visible area: they
// are kept for their settings but take no focus, so the user cannot reach them.
void frmPreferences::CreateWindowControls()
{
  o_CheckBox1 = new QCheckBox(Loc::kPrefsSavingIgnoreVidsWithSubs(), this);
  o_CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  o_CheckBox1->setGeometry(-422, -85, 488, 20);
  o_btnGenMoreLess = PrefsLayout::AutoButton(this, "btnGenMoreLess", Loc::kGenShowLess(), {-136, 460, 100, 20}, 0, 80);
  o_btnGenMoreLess->setVisible(false);
  o_btnSSMoreLess = PrefsLayout::AutoButton(this, "btnSSMoreLess", Loc::kGenShowLess(), {-136, 284, 100, 20}, 0, 80);
  o_btnSSMoreLess->setVisible(false);
  o_cbGenSSLTLS = new QCheckBox(Loc::kPrefsGenSSLTLSEncryption(), this);
  o_cbGenSSLTLS->setObjectName(QStringLiteral("cbGenSSLTLS"));
  o_cbGenSSLTLS->setGeometry(-512, 233, 488, 20);
  o_cbGenSSLTLS->setChecked(true);
  o_cvsGenHlp03 = new btnHelp(o_cbGenSSLTLS);
  o_cvsGenHlp03->setObjectName(QStringLiteral("cvsGenHlp03"));
  o_cvsGenHlp03->kxTipText = Loc::kHelpEncryptCommunication();
  o_cvsGenHlp03->setGeometry(-295 + 512, 0, 18, 18);
  for (QWidget *hidden : std::initializer_list<QWidget *>{o_CheckBox1, o_btnGenMoreLess, o_btnSSMoreLess,
                                                          o_cbGenSSLTLS, o_cvsGenHlp03})
    hidden->setFocusPolicy(Qt::NoFocus);
  // Out of sight, and so out of what assistive technology reads as showing.
  o_CheckBox1->setVisible(false);
  o_cbGenSSLTLS->setVisible(false);
  // Whatever the box shows, the connection stays encrypted.
  connect(o_cbGenSSLTLS, &QCheckBox::clicked, this, [] { Globals::bGlbSSLTLS = true; });
  connect(o_btnGenMoreLess, &QPushButton::clicked, this, [this] {
    bGenShowMore = !bGenShowMore;
    AdjustHeightMoreAndLess();
  });
  connect(o_btnSSMoreLess, &QPushButton::clicked, this, [this] {
    bSSShowMore = !bSSShowMore;
    AdjustHeightMoreAndLess();
  });
}

frmPreferences::~frmPreferences()
{
  // The controls go after this part of the window: a signal they give while
  // they are taken down must not reach it.
  for (QObject *control : findChildren<QObject *>())
    control->disconnect(this);
}

// Keyboard focus follows each page's order of reading.
void frmPreferences::SetTabOrders()
{
  const std::initializer_list<std::initializer_list<QWidget *>> chains = {
    {o_cbGenShowNotifications, o_cbGenShowFancyColors, o_cbGenAlertSounds, o_cbGenShowToolTips, o_popAppLanguage,
     o_btnGenRestoreLayout, o_btnGenRestoreDefaults, o_popOpenVideoFiles, o_popOpenSubtitleFiles,
     o_sldrGenRequestDelay, o_cbGenVideoPlayer, o_cbGenUpdate, o_btnCheckForUpdate, o_btnGenOk},
    {o_cbSSAutoSave, o_cbSSOverWrite, o_cbSSSaveWithLangCode, oAllOrFirst[1], oAllOrFirst[0], oHI[1], oHI[2], oHI[0],
     o_btnSSOk},
    {o_lbxLngLangPriorities, o_btnLngOK},
    {o_cbWatchEnable, o_lbxWatchFolders, o_btnWatchOk},
    {o_txtVcUsername, o_txtVcPassword, o_btnVcOk}};
  for (const auto &chain : chains) {
    QWidget *before = nullptr;
    for (QWidget *control : chain) {
      if (before)
        setTabOrder(before, control);
      before = control;
    }
  }
}

KxAutoSizeButton *frmPreferences::MakeOkButton(QWidget *page, const char *name, int top)
{
  auto *ok = PrefsLayout::AutoButton(page, name, Loc::kGenOK(), {484, top, 80, 20}, 0, 80);
  ok->kxAutoSizeLock = 1;
  connect(ok, &QPushButton::clicked, this, &QDialog::close);
  return ok;
}

// ---- opening --------------------------------------------------------------------

void frmPreferences::Show()
{
  ShowAttached(g_host ? g_host->HostWindow() : MainWindowLookup::Find());
}

void frmPreferences::ShowModalWithin(QWidget *parent)
{
  ShowAttached(parent);
}

void frmPreferences::ShowWithin(QWidget *parent)
{
  ShowAttached(parent);
}

void frmPreferences::ShowAttached(QWidget *parent)
{
  QWidget *top = parent ? parent->window() : nullptr;
  if (parentWidget() != top) {
    const bool wasVisible = isVisible();
    setParent(top, kFlags);
    if (wasVisible)
      hide();
  }
  if (!isVisible())
    setWindowModality(Qt::WindowModal);
  show();
  raise();
  activateWindow();
}

// Centred over the main window, both Show-More flags set.
void frmPreferences::showEvent(QShowEvent *event)
{
  QDialog::showEvent(event);
  if (QWidget *main = parentWidget()) {
    const QRect over = main->frameGeometry();
    move(int(over.left() + over.width() / 2.0 - width() / 2.0), int(over.top() + over.height() / 2.0 - height() / 2.0));
  }
  bGenShowMore = true;
  bSSShowMore = true;
}

// ---- the toolbar and the pages --------------------------------------------------

void frmPreferences::frmPreferencesToolBar_Open()
{
  // Passing through page 1 makes the page change run also when the
  // remembered page is the first one, which the panel already shows.
  o_Panel->setCurrentIndex(1);
  o_Panel->setCurrentIndex(int(Globals::iGlbPreferencePanel));
  if (QAction *item = o_frmPreferencesToolBar->PageItem(int(Globals::iGlbPreferencePanel)))
    item->setChecked(true);
}

void frmPreferences::frmPreferencesToolBar_Action(QAction *item)
{
  for (int page = 0; page < kPageCount; ++page) {
    if (item == o_frmPreferencesToolBar->PageItem(page)) {
      o_Panel->setCurrentIndex(page);
      item->setChecked(true);
      Globals::iGlbPreferencePanel = page;
      return;
    }
  }
  if (item == o_frmPreferencesToolBar->TBInfo) {
    close();
    if (fnShowAboutWithin)
      fnShowAboutWithin();
  }
}

void frmPreferences::ConnectToolBarKeys()
{
  // The keys push the toolbar's items as a click does, so the page shown is
  // remembered and Info closes the window first.
  const auto keys = [this](QKeyCombination combination, std::function<QAction *()> item) {
    auto *shortcut = new QShortcut(QKeySequence(combination), this);
    connect(shortcut, &QShortcut::activated, this, [item] {
      if (QAction *chosen = item())
        chosen->trigger();
    });
  };
  const auto step = [this](int by) {
    return o_frmPreferencesToolBar->PageItem((o_Panel->currentIndex() + by + kPageCount) % kPageCount);
  };
  keys(kNextPageKeys, [step] { return step(1); });
  keys(kPreviousPageKeys, [step] { return step(-1); });
  keys(kInfoKeys, [this] { return o_frmPreferencesToolBar->TBInfo; });
}

void frmPreferences::Panel_Change(int page)
{
  AdjustHeightMoreAndLess();
  // Return presses the OK button of the page shown (Escape closes the
  // window as it does): a dialog has one default button, and a hidden one
  // would take no key at all.
  if (KxAutoSizeButton *ok = OkButton(page))
    ok->setDefault(true);
  emit pageChanged(page);
}

KxAutoSizeButton *frmPreferences::OkButton(int page) const
{
  KxAutoSizeButton *const oks[kPageCount] = {o_btnGenOk, o_btnSSOk, o_btnLngOK, o_btnWatchOk, o_btnVcOk};
  return page >= 0 && page < kPageCount ? oks[page] : nullptr;
}

// Shows the groups of the page, puts its OK button under them and makes the
// page panel end 16 pixels below it: 472 (General), 316 (Download Subtitles)
// or 228 high.
void frmPreferences::AdjustHeightMoreAndLess()
{
  const QString less = Loc::kGenShowLess() + QStringLiteral("...");
  KxAutoSizeButton *ok = nullptr;
  switch (o_Panel->currentIndex()) {
  case 0:
    o_btnGenMoreLess->setKxText(less);
    for (QGroupBox *group : {o_grpConnection, o_grpOpenFiles, o_grpVideoPlayer, o_grpUpdates})
      group->setVisible(true);
    ok = o_btnGenOk;
    ok->move(ok->x(), o_grpUpdates->geometry().bottom() + 1 + kOkGap);
    o_btnGenMoreLess->move(o_btnGenMoreLess->x(), ok->y());
    break;
  case 1:
    o_btnSSMoreLess->setKxText(less);
    o_grpHI->setVisible(true);
    ok = o_btnSSOk;
    ok->move(ok->x(), o_grpHI->geometry().bottom() + 1 + kOkGap);
    o_btnSSMoreLess->move(o_btnSSMoreLess->x(), ok->y());
    break;
  case 2:
  case 3:
  case 4:
    ok = OkButton(o_Panel->currentIndex());
    ok->move(ok->x(), kShortPageOkTop);
    break;
  default:
    return;
  }
  o_Panel->setFixedSize(kWidth, ok->y() + ok->height() + kBottomMargin);
}

int frmPreferences::PageHeight() const
{
  return o_Panel->height();
}

// ---- closing --------------------------------------------------------------------

void frmPreferences::done(int result)
{
  RunCloseOnce();
  QDialog::done(result);
}

void frmPreferences::closeEvent(QCloseEvent *event)
{
  QDialog::closeEvent(event);
  if (event->isAccepted())
    RunCloseOnce();
}

void frmPreferences::RunCloseOnce()
{
  if (bCloseHandled)
    return;
  bCloseHandled = true;
  Event_Close();
}

void frmPreferences::Event_Close()
{
  UpdPrefLanguages();
  UpdWatchFolders();
  ApplyCredentials();
}
