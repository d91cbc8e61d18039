// The preferences window's General page: interface switches, the interface
// language, the layout and factory resets, the pages that take opened files,
// the worker delay, the video player and the update notices.
#include "preferences/frmPreferences.h"

#include "controls/CaptionedCombo.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxMouseTip.h"
#include "controls/btnHelp.h"
#include "controls/WheelPassingSlider.h"
#include "i18n/Loc.h"
#include "preferences/AppLanguageRows.h"
#include "preferences/PanelReach.h"
#include "preferences/PreferencesHost.h"
#include "preferences/PrefsLayout.h"
#include "services/DesktopOpen.h"
#include "state/AppInfo.h"
#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "i18n/AppLanguage.h"
#include "util/KxNotification.h"
#include "util/MethodsTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QUrl>

namespace {

using PrefsLayout::Check;
using PrefsLayout::Group;
using PrefsLayout::Help;
using PrefsLayout::Label;

QString Colon(const QString &text)
{
  return text + QLatin1Char(':');
}

// The combo gets its accessible caption through CaptionedCombo::Mark rather than
// setAccessibleName.
QComboBox *Popup(QWidget *parent, const char *name, const QString &accessible, const QRect &onPage)
{
  auto *popup = new CaptionedCombo(parent);
  popup->setObjectName(QString::fromLatin1(name));
  CaptionedCombo::Mark(popup, accessible);
  PrefsLayout::Place(popup, onPage);
  return popup;
}

// A popup of two rows whose selected index is the stored value.
void BindChoice(QComboBox *popup, const QStringList &rows, qint64 &value)
{
  // The rows are added and the index set before the connect. The index change from -1 to 0 caused
  // by adding the first row, and the stored index itself, are therefore never written back.
  popup->addItems(rows);
  popup->setCurrentIndex(int(value));
  // The lambda keeps a reference to value, so value must live as long as the popup. Both callers
  // pass globals.
  QObject::connect(popup, &QComboBox::currentIndexChanged, popup, [&value](int index) { value = index; });
}

// The worker delay's range and its value without a Download page.
constexpr int kDelayMin = 10;
constexpr int kDelayMax = 1000;
constexpr int kDelayDesign = 100;

} // namespace

// The groups are built top to bottom on the page.
void frmPreferences::CreateGeneralPage(QWidget *page)
{
  o_btnGenOk = MakeOkButton(page, "btnGenOk", 436);
  CreateInterfaceGroup(page);
  CreateOpenFilesGroup(page);
  CreateLowerGeneralGroups(page);
}

void frmPreferences::CreateInterfaceGroup(QWidget *page)
{
  o_grpInterface = Group(page, "grpInterface", Colon(Loc::kPrefsGenInterface()), {16, 8, 548, 94});
  QWidget *g = o_grpInterface;
  o_cbGenShowNotifications = Check(g, "cbGenShowNotifications", Loc::kPrefsGenShowNotifications(), {36, 30, 220, 20});
  o_cbGenAlertSounds = Check(g, "cbGenAlertSounds", Loc::kPrefsGenAlertSounds(), {36, 52, 220, 20});
  o_cbGenShowFancyColors = Check(g, "cbGenShowFancyColors", Loc::kPrefsGenShowFancyColors(), {300, 30, 220, 20});
  o_cbGenShowToolTips = Check(g, "cbGenShowToolTips", Loc::kPrefsGenShowTooltips(), {300, 52, 220, 20});
  o_lblGenTxt3 = Label(g, "lblGenTxt3", Colon(Loc::kGenLanguage()), {36, 74, 260, 20});
  o_lblGenTxt3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  o_popAppLanguage = Popup(g, "popAppLanguage", Loc::kGenLanguage(), {300, 75, 180, 20});
  o_lblGenTxt3->setBuddy(o_popAppLanguage);

  // The two notification boxes are bound only when a notifier exists. Without one they stay
  // unchecked and change nothing.
  if (KxNotification *notifier = AppInfo::oNotification) {
    PrefsLayout::BindSwitch(o_cbGenShowNotifications, notifier->bEnabled);
    PrefsLayout::BindSwitch(o_cbGenAlertSounds, notifier->bSound);
  }
  // The box is checked before its handler is connected, so building the page does not refresh the
  // panels or repaint. The tooltip box below follows the same order.
  o_cbGenShowFancyColors->setChecked(Globals::bGlbShowFancyColors);
  connect(o_cbGenShowFancyColors, &QCheckBox::toggled, this, &frmPreferences::cbGenShowFancyColors_Action);
  o_cbGenShowToolTips->setChecked(KxMouseTip::kxTipsEnabled);
  connect(o_cbGenShowToolTips, &QCheckBox::toggled, this, &frmPreferences::cbGenShowToolTips_Action);
  // The rows are filled and the stored language selected before the change handler is connected.
  FillAppLanguage();
  connect(o_popAppLanguage, &QComboBox::currentIndexChanged, this, &frmPreferences::popAppLanguage_Change);

  o_grpDefaultSettings = Group(page, "grpDefaultSettings", Colon(Loc::kPrefsDefaultSettings()), {16, 108, 548, 58});
  o_btnGenRestoreLayout = PrefsLayout::AutoButton(o_grpDefaultSettings, "btnGenRestoreLayout",
                                                  Loc::kPrefsGenResetLayout(), {36, 134, 140, 20}, 0, 140);
  o_btnGenRestoreDefaults = PrefsLayout::AutoButton(o_grpDefaultSettings, "btnGenRestoreDefaults",
                                                    Loc::kPrefsGenResetAll(), {300, 134, 180, 20}, 0, 140);
  connect(o_btnGenRestoreLayout, &QPushButton::clicked, this, &frmPreferences::btnGenRestoreLayout_Action);
  connect(o_btnGenRestoreDefaults, &QPushButton::clicked, this, &frmPreferences::btnGenRestoreDefaults_Action);
}

void frmPreferences::CreateOpenFilesGroup(QWidget *page)
{
  o_grpOpenFiles = Group(page, "grpOpenFiles", Colon(Loc::kPrefsGenOpenFilesWith()), {18, 172, 548, 70});
  QWidget *g = o_grpOpenFiles;
  o_cvsGenHlp01 = Help(g, "cvsGenHlp01", Loc::kHelpOpenWith(), {538, 194, 18, 18});
  o_lblGenTxt1 = Label(g, "lblGenTxt1", Colon(Loc::kGenVideoFiles()), {40, 194, 248, 20});
  o_lblGenTxt2 = Label(g, "lblGenTxt2", Colon(Loc::kGenSubtitleFiles()), {40, 216, 248, 20});
  o_popOpenVideoFiles = Popup(g, "popOpenVideoFiles", Loc::kGenVideoFiles(), {300, 195, 180, 20});
  o_popOpenSubtitleFiles = Popup(g, "popOpenSubtitleFiles", Loc::kGenSubtitleFiles(), {300, 217, 180, 20});
  o_lblGenTxt1->setBuddy(o_popOpenVideoFiles);
  o_lblGenTxt2->setBuddy(o_popOpenSubtitleFiles);
  // The row order is the stored value: 0 opens video files in Download Subtitles and 1 in Add To
  // TV. The second popup works the same with Upload and Synchronize.
  BindChoice(o_popOpenVideoFiles, {Loc::kTitleDownloadSubtitles(), Loc::kTitleAddToTV()},
             Globals::iGlbOpenVidFilesWith);
  BindChoice(o_popOpenSubtitleFiles, {Loc::kTitleUploadSubtitles(), Loc::kTitleSynchronizeSubtitles()},
             Globals::iGlbOpenSubFilesWith);
}

void frmPreferences::CreateLowerGeneralGroups(QWidget *page)
{
  o_grpConnection = Group(page, "grpConnection", Colon(Loc::kPrefsGenConnection()), {16, 248, 548, 50});
  QWidget *g = o_grpConnection;
  o_lblGenTxt01 = Label(g, "lblGenTxt01", Colon(Loc::kPrefsGenWorkerDelay()), {40, 270, 248, 20});
  // This "0 ms" is replaced below as soon as the slider holds its value.
  o_lblGenRequestDelayMs = Label(g, "lblGenRequestDelayMs", QStringLiteral("0 ms"), {459, 269, 52, 20});
  o_cvsGenHlp02 = Help(g, "cvsGenHlp02", Loc::kHelpWorkersDelay(), {536, 270, 18, 18});
  o_sldrGenRequestDelay = new WheelPassingSlider(Qt::Horizontal, g);
  o_sldrGenRequestDelay->setObjectName(QStringLiteral("sldrGenRequestDelay"));
  o_sldrGenRequestDelay->setAccessibleName(Loc::kPrefsGenWorkerDelay());
  PrefsLayout::Place(o_sldrGenRequestDelay, {300, 277, 150, 20});
  // The range is 10 to 1000 ms. Both step sizes are 1, so keys and clicks on the track move the
  // delay by one millisecond. With tracking on, valueChanged fires during a drag, so the delay and
  // its label follow the handle.
  o_sldrGenRequestDelay->setRange(kDelayMin, kDelayMax);
  o_sldrGenRequestDelay->setSingleStep(1);
  o_sldrGenRequestDelay->setPageStep(1);
  o_sldrGenRequestDelay->setTracking(true);
  // The panels' delay is read, with 100 as the fallback. The slider clamps it into range, so a
  // stored 5 shows as 10. It is not written back, because the handler is connected only below.
  o_sldrGenRequestDelay->setValue(PanelReach::WorkDelay(HostPanels(), kDelayDesign));
  // The label is set directly because valueChanged is not connected yet.
  PrefsLayout::SetText(o_lblGenRequestDelayMs, QString::number(o_sldrGenRequestDelay->value()) + QStringLiteral(" ms"));
  o_lblGenTxt01->setBuddy(o_sldrGenRequestDelay);
  connect(o_sldrGenRequestDelay, &QSlider::valueChanged, this, &frmPreferences::sldrGenRequestDelay_ValueChanged);

  o_grpVideoPlayer = Group(page, "grpVideoPlayer", Colon(Loc::kPrefsGenVideoPlayer()), {16, 304, 548, 50});
  o_cbGenVideoPlayer = Check(o_grpVideoPlayer, "cbGenVideoPlayer", Loc::kPrefsGenLaunchPlayerForeground(),
                             {36, 326, 488, 20});
  o_cvsGenHlp05 = Help(o_grpVideoPlayer, "cvsGenHlp05", Loc::kHelpStartVideoPlayerInForeground() + QLatin1Char('.'),
                       {536, 326, 18, 18});
  PrefsLayout::BindSwitch(o_cbGenVideoPlayer, Globals::bGlbPlayerForeground);

  o_grpUpdates = Group(page, "grpUpdates", Colon(Loc::kPrefsGenUpdates()), {16, 360, 548, 70});
  o_cbGenUpdate = Check(o_grpUpdates, "cbGenUpdate", Loc::kPrefsGenUpdatesNotify(), {36, 382, 488, 20});
  o_cvsGenHlp04 = Help(o_grpUpdates, "cvsGenHlp04", Loc::kHelpNotifyOnUpdates(), {536, 382, 18, 18});
  o_btnCheckForUpdate = PrefsLayout::AutoButton(o_grpUpdates, "btnCheckForUpdate", Loc::kPrefsGenCheckNow(),
                                                {36, 404, 140, 20}, 20, 140);
  PrefsLayout::BindSwitch(o_cbGenUpdate, Globals::bGlbCheckForUpdates);
  // The dots go on the caption only, so the width stays that of the words.
  connect(o_btnCheckForUpdate, &KxAutoSizeButton::Open, this,
          [this] {
            o_btnCheckForUpdate->setText(o_btnCheckForUpdate->kxText() + QStringLiteral("..."));
            o_btnCheckForUpdate->setAccessibleName(o_btnCheckForUpdate->text());
          });
  // The button opens the version-check address in the desktop's browser and does no check of its
  // own.
  connect(o_btnCheckForUpdate, &QPushButton::clicked, this,
          [] { DesktopOpen::OpenWebAddress(QUrl(Globals::sGlbVersionCheckUrl)); });
}

// ---- handlers ---------------------------------------------------------------------

void frmPreferences::cbGenShowFancyColors_Action()
{
  // The global changes first, so the panels and the host repaint with the new colors.
  Globals::bGlbShowFancyColors = o_cbGenShowFancyColors->isChecked();
  PanelReach::RefreshDisplays(HostPanels());
  if (PreferencesHost *host = Host())
    host->RepaintWindow();
}

// The help buttons draw only while tooltips are on: repainting shows or hides
// them at once.
void frmPreferences::cbGenShowToolTips_Action()
{
  // The global is written before the toolbar tips are set again, so the host reads the new state.
  KxMouseTip::kxTipsEnabled = o_cbGenShowToolTips->isChecked();
  if (PreferencesHost *host = Host()) {
    host->SetToolbarTips();
    host->RepaintWindow();
  }
  update();
  // findChildren reaches the help buttons of every page, not only the one shown.
  for (btnHelp *help : findChildren<btnHelp *>())
    help->update();
}

void frmPreferences::sldrGenRequestDelay_ValueChanged(int value)
{
  // With tracking on, every step during a drag writes the delay to the panels at once.
  PanelReach::SetWorkDelay(HostPanels(), value);
  PrefsLayout::SetText(o_lblGenRequestDelayMs, QString::number(value) + QStringLiteral(" ms"));
}

void frmPreferences::FillAppLanguage()
{
  // While this flag is set, popAppLanguage_Change ignores the index changes caused by adding rows
  // and selecting the stored one.
  bPopAppLanguageIsFilling = true;
  const QList<AppLanguageRow> rows = AppLanguageRows::Build();
  for (const AppLanguageRow &row : rows) {
    // A separator takes a row index of its own, so the indices count separators. Each language row
    // carries its code as item data.
    if (row.separator)
      o_popAppLanguage->insertSeparator(o_popAppLanguage->count());
    else
      o_popAppLanguage->addItem(row.text, row.code);
  }
  // The row shown now is remembered, so a declined or failed relaunch can return to it.
  iPreviousListindex = AppLanguageRows::Selected(rows);
  o_popAppLanguage->setCurrentIndex(iPreviousListindex);
  bPopAppLanguageIsFilling = false;
}

void frmPreferences::popAppLanguage_Change(int index)
{
  // Changes made while filling, and picking the row already in use, do nothing.
  if (bPopAppLanguageIsFilling || index == iPreviousListindex)
    return;
  const QString code = o_popAppLanguage->itemData(index).toString();
  // The new row stays selected only when the user accepts and Relaunch reports success. Otherwise
  // the popup goes back.
  if (AskRelaunch(code) && Relaunch(code))
    return;
  // The blocker keeps the reset from calling this handler again. iPreviousListindex stays as it
  // was.
  const QSignalBlocker quiet(o_popAppLanguage);
  o_popAppLanguage->setCurrentIndex(iPreviousListindex);
}

// The question in the interface language and in the chosen one.
bool frmPreferences::AskRelaunch(const QString &code)
{
  // When set, fnAskRelaunch replaces the dialog, sound included, and its answer is returned.
  if (fnAskRelaunch)
    return fnAskRelaunch(code);
  MethodsTools::SoundPlay(QStringLiteral("Pop"));
  QMessageBox box(this);
  box.setObjectName(QStringLiteral("dlgRelaunch"));
  box.setWindowModality(Qt::WindowModal);
  box.setText(Loc::kHelpNeedsRelaunch());
  // The main text is in the interface language, and the informative text is in the language of the
  // chosen code.
  box.setInformativeText(Loc::kHelpNeedsRelaunch(code));
  QPushButton *cancel =
    box.addButton(AppLanguageRows::InBoth(Loc::kGenCancel(), Loc::kGenCancel(code)), QMessageBox::RejectRole);
  QPushButton *relaunch =
    box.addButton(AppLanguageRows::InBoth(Loc::kGenRelaunch(), Loc::kGenRelaunch(code)), QMessageBox::AcceptRole);
  box.setDefaultButton(relaunch);
  box.setEscapeButton(cancel);
  box.exec();
  // Only the relaunch button counts as yes. Escape or Cancel returns false.
  return box.clickedButton() == relaunch;
}

// The language read at the next start, then the relaunch through the
// service helper. The language is stored and the window hidden only once
// the quit is certain: a user who keeps the running conversions keeps this
// window as it was and the language in use, now and at the next start.
bool frmPreferences::Relaunch(const QString &code)
{
  const auto storeAndHide = [this, code] {
    // The code is stored as a one-item list under AppLanguage's key. Without a preferences object
    // nothing is stored, but the window is still hidden.
    if (Globals::oGlbPrefs)
      Globals::oGlbPrefs->SaveKey(QString::fromLatin1(AppLanguage::kAppleLanguagesKey), QStringList{code});
    hide();
  };
  // With a host, RelaunchApp decides whether to run storeAndHide, and its result is returned.
  // Without a host, the language is stored at once and success is reported.
  if (PreferencesHost *host = Host())
    return host->RelaunchApp(storeAndHide);
  storeAndHide();
  return true;
}

void frmPreferences::btnGenRestoreLayout_Action()
{
  // The window closes first, and then the host rebuilds its layout.
  close();
  if (PreferencesHost *host = Host())
    host->RestoreLayout();
}

void frmPreferences::btnGenRestoreDefaults_Action()
{
  close();
  // The host is fetched once. The connected flag is cleared even without a host, and only a host
  // repaints and signs on again.
  PreferencesHost *host = Host();
  if (host)
    host->RestoreDefaults();
  Globals::bGlbVcConnected = false;
  if (host) {
    host->RepaintWindow();
    host->ShellLaunchLogin(true);
  }
}
