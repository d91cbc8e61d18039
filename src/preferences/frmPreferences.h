// The preferences window: a modal dialog over the main window with its
// toolbar and a page panel of five pages (0 General, 1 Download Subtitles,
// 2 Languages, 3 Watch Folders, 4 the service account). Every control shows
// the value in force when the window is built and writes a change back at
// once; there is no Apply step. Closing the window, however it happens, writes
// the two lists back once more and takes over changed account credentials
// (Event_Close, run exactly once).
//
// The one window is built on first use and deleted when it closes; the next
// use builds a new one on the page last chosen with the toolbar
// (Globals::iGlbPreferencePanel). The rules live in plain classes
// (CredentialRules, LanguageListRules, PanelReach, AppLanguageRows); the
// window only binds them to its controls. Each control is reached by its
// typed accessor of the same name.
#pragma once

#include "pages/FeaturePanel.h"
#include "preferences/LanguageListRules.h"

#include <QDialog>

#include <array>
#include <functional>

class Canvas;
class KxAutoSizeButton;
class KxLabel;
class PreferencesHost;
class PrefsIconButton;
class PrefsListBox;
class PrefsToolBar;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QStackedWidget;
class btnHelp;

// A control of the window: the accessor of its name and the member behind it.
#define QUOR_PREFS_CONTROL(Type, name)     \
public:                                    \
  Type *name() const { return o_##name; } \
                                           \
private:                                   \
  Type *o_##name = nullptr;

class frmPreferences : public QDialog
{
  Q_OBJECT
public:
  static constexpr int kPageCount = 5;
  static constexpr int kWidth = 580;
  // The design size, before the first page fits the height.
  static constexpr QSize kWindowSize{580, 557};
  // The keys of the toolbar, whose buttons take no focus: the next and the
  // previous page (round), and Info.
  static constexpr QKeyCombination kNextPageKeys{Qt::ControlModifier, Qt::Key_PageDown};
  static constexpr QKeyCombination kPreviousPageKeys{Qt::ControlModifier, Qt::Key_PageUp};
  static constexpr QKeyCombination kInfoKeys{Qt::Key_F1};

  // The one preferences window, built on first use.
  static frmPreferences *instance();
  // True while a preferences window exists; asks without building one.
  static bool hasInstance();
  ~frmPreferences() override;

  // The main window's side; installed once by the main window.
  static void SetHost(PreferencesHost *host);
  static PreferencesHost *Host();
  // The host's feature pages; none without a host.
  static PanelLookup HostPanels();

  // Shows the About window within the main window; installed by the main
  // window. The Info button calls it after closing the preferences window.
  static inline std::function<void()> fnShowAboutWithin;
  // Asks for a folder to watch; empty when cancelled. The folder dialog
  // when not set (tests answer in its place).
  static inline std::function<QString(QWidget *parent)> fnChooseFolder;
  // Asks whether to relaunch in the language of that code. A dialog when
  // not set (tests answer in its place).
  static inline std::function<bool(const QString &code)> fnAskRelaunch;

  // Every opener shows the window modally within the main window: the File
  // menu (Show), the main toolbar (ShowModalWithin), the status bar's sign-on
  // text (ShowWithin, on page 4 for that one opening).
  void Show();
  void ShowModalWithin(QWidget *parent);
  void ShowWithin(QWidget *parent);

  // The height of the page panel for the page shown: 472, 316 or 228.
  int PageHeight() const;

  // ---- controls --------------------------------------------------------------
  QUOR_PREFS_CONTROL(QStackedWidget, Panel)
  QUOR_PREFS_CONTROL(PrefsToolBar, frmPreferencesToolBar)
  QUOR_PREFS_CONTROL(QCheckBox, CheckBox1)
  QUOR_PREFS_CONTROL(KxAutoSizeButton, btnGenMoreLess)
  QUOR_PREFS_CONTROL(KxAutoSizeButton, btnSSMoreLess)
  QUOR_PREFS_CONTROL(QCheckBox, cbGenSSLTLS)
  QUOR_PREFS_CONTROL(btnHelp, cvsGenHlp03)
  // General
  QUOR_PREFS_CONTROL(KxAutoSizeButton, btnGenOk)
  QUOR_PREFS_CONTROL(QGroupBox, grpInterface)
  QUOR_PREFS_CONTROL(QCheckBox, cbGenShowNotifications)
  QUOR_PREFS_CONTROL(QCheckBox, cbGenAlertSounds)
  QUOR_PREFS_CONTROL(QCheckBox, cbGenShowFancyColors)
  QUOR_PREFS_CONTROL(QCheckBox, cbGenShowToolTips)
  QUOR_PREFS_CONTROL(QLabel, lblGenTxt3)
  QUOR_PREFS_CONTROL(QComboBox, popAppLanguage)
  QUOR_PREFS_CONTROL(QGroupBox, grpDefaultSettings)
  QUOR_PREFS_CONTROL(KxAutoSizeButton, btnGenRestoreLayout)
  QUOR_PREFS_CONTROL(KxAutoSizeButton, btnGenRestoreDefaults)
  QUOR_PREFS_CONTROL(QGroupBox, grpOpenFiles)
  QUOR_PREFS_CONTROL(btnHelp, cvsGenHlp01)
  QUOR_PREFS_CONTROL(QLabel, lblGenTxt1)
  QUOR_PREFS_CONTROL(QLabel, lblGenTxt2)
  QUOR_PREFS_CONTROL(QComboBox, popOpenVideoFiles)
  QUOR_PREFS_CONTROL(QComboBox, popOpenSubtitleFiles)
  QUOR_PREFS_CONTROL(QGroupBox, grpConnection)
  QUOR_PREFS_CONTROL(QLabel, lblGenTxt01)
  QUOR_PREFS_CONTROL(QLabel, lblGenRequestDelayMs)
  QUOR_PREFS_CONTROL(btnHelp, cvsGenHlp02)
  QUOR_PREFS_CONTROL(QSlider, sldrGenRequestDelay)
  QUOR_PREFS_CONTROL(QGroupBox, grpVideoPlayer)
  QUOR_PREFS_CONTROL(QCheckBox, cbGenVideoPlayer)
  QUOR_PREFS_CONTROL(btnHelp, cvsGenHlp05)
  QUOR_PREFS_CONTROL(QGroupBox, grpUpdates)
  QUOR_PREFS_CONTROL(QCheckBox, cbGenUpdate)
  QUOR_PREFS_CONTROL(btnHelp, cvsGenHlp04)
  QUOR_PREFS_CONTROL(KxAutoSizeButton, btnCheckForUpdate)
  // Download Subtitles
  QUOR_PREFS_CONTROL(KxAutoSizeButton, btnSSOk)
  QUOR_PREFS_CONTROL(QGroupBox, grpFiles)
  QUOR_PREFS_CONTROL(QCheckBox, cbSSAutoSave)
  QUOR_PREFS_CONTROL(btnHelp, cvsSSHlp01)
  QUOR_PREFS_CONTROL(QCheckBox, cbSSOverWrite)
  QUOR_PREFS_CONTROL(btnHelp, cvsSSHlp02)
  QUOR_PREFS_CONTROL(QCheckBox, cbSSSaveWithLangCode)
  QUOR_PREFS_CONTROL(btnHelp, cvsSSHlp03)
  QUOR_PREFS_CONTROL(QGroupBox, grpLanguages)
  QUOR_PREFS_CONTROL(btnHelp, cvsSSHlp04)
  QUOR_PREFS_CONTROL(QGroupBox, grpHI)
  // Languages
  QUOR_PREFS_CONTROL(QLabel, lblLngTxt03)
  QUOR_PREFS_CONTROL(QLabel, lblLngCount)
  QUOR_PREFS_CONTROL(PrefsIconButton, cvsLngBtnClearAll)
  QUOR_PREFS_CONTROL(PrefsIconButton, cvsLngBtnRemove)
  QUOR_PREFS_CONTROL(PrefsIconButton, cvsLngBtnAdd)
  QUOR_PREFS_CONTROL(QLabel, lblLngTxt02)
  QUOR_PREFS_CONTROL(PrefsListBox, lbxLngLangPriorities)
  QUOR_PREFS_CONTROL(KxAutoSizeButton, btnLngOK)
  // Watch Folders
  QUOR_PREFS_CONTROL(PrefsListBox, lbxWatchFolders)
  QUOR_PREFS_CONTROL(QLabel, lblWatchTxt01)
  QUOR_PREFS_CONTROL(PrefsIconButton, cvsWatchBtnRemove)
  QUOR_PREFS_CONTROL(PrefsIconButton, cvsWatchBtnAdd)
  QUOR_PREFS_CONTROL(KxAutoSizeButton, btnWatchOk)
  QUOR_PREFS_CONTROL(QCheckBox, cbWatchEnable)
  QUOR_PREFS_CONTROL(PrefsIconButton, cvsWatchBtnClearAll)
  // service account
  QUOR_PREFS_CONTROL(QLineEdit, txtVcUsername)
  QUOR_PREFS_CONTROL(QLineEdit, txtVcPassword)
  QUOR_PREFS_CONTROL(QLabel, lblVcTxt02)
  QUOR_PREFS_CONTROL(QLabel, lblVcTxt03)
  QUOR_PREFS_CONTROL(Canvas, cvsVcLogo)
  QUOR_PREFS_CONTROL(QLabel, lblVcTxt01)
  QUOR_PREFS_CONTROL(KxAutoSizeButton, btnVcOk)
  QUOR_PREFS_CONTROL(QLabel, lblVcTxt04)
  QUOR_PREFS_CONTROL(KxLabel, lblVcCreateUser)

public:
  // The radio-button arrays by member index: rbSSAllOrFirst 0 (all) and 1
  // (first); rbSSHI 0 (no preference), 1 (only), 2 (none).
  QRadioButton *rbSSAllOrFirst(int index) const { return oAllOrFirst.at(size_t(index)); }
  QRadioButton *rbSSHI(int index) const { return oHI.at(size_t(index)); }

  // ---- handlers ----------------------------------------------------------------

  void frmPreferencesToolBar_Open();
  void frmPreferencesToolBar_Action(QAction *item);
  void Panel_Change(int page);
  void AdjustHeightMoreAndLess();
  // The close handling: the lists written back, then the credentials.
  void Event_Close();

  void cbGenShowFancyColors_Action();
  void cbGenShowToolTips_Action();
  void sldrGenRequestDelay_ValueChanged(int value);
  void popAppLanguage_Change(int index);
  void btnGenRestoreLayout_Action();
  void btnGenRestoreDefaults_Action();
  void cbSSAutoSave_Action();

  // The language list: written back, one row removed, the picker shown.
  void UpdPrefLanguages();
  void RemoveLanguage();
  void ShowLanguagePicker();
  // The codes of the listed languages, and the picker's adding of rows.
  QStringList ChosenLanguageCodes() const;
  void AddLanguageRows(const QList<LanguageRow> &rows);
  // The watch-folder list written back to the Download page.
  void UpdWatchFolders();
  void AddWatchFolder();

  // The popup's accepted row, to which a cancelled change returns.
  int iPreviousListindex = 0;
  bool bPopAppLanguageIsFilling = false;
  bool bGenShowMore = true;
  bool bSSShowMore = true;

signals:
  // The page panel shows another page.
  void pageChanged(int page);

protected:
  void done(int result) override;
  void closeEvent(QCloseEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  frmPreferences();
  void CreateWindowControls();
  void CreateGeneralPage(QWidget *page);
  void CreateInterfaceGroup(QWidget *page);
  void CreateOpenFilesGroup(QWidget *page);
  void CreateLowerGeneralGroups(QWidget *page);
  void CreateDownloadPage(QWidget *page);
  void CreateLanguagesPage(QWidget *page);
  void CreateWatchFoldersPage(QWidget *page);
  void CreateAccountPage(QWidget *page);
  void SetTabOrders();
  void ConnectToolBarKeys();
  // The keys of a list and its three drawn buttons: "+" adds, Delete,
  // Backspace or "-" removes, the clear keys empty it.
  static void GiveButtonKeys(PrefsListBox *list, PrefsIconButton *add, PrefsIconButton *remove,
                             PrefsIconButton *clear);
  void FillAppLanguage();
  void FillLanguages();
  void FillWatchFolders();
  void RemoveSelectedRow(PrefsListBox *list);
  void ApplyCredentials();
  // False when the user keeps the application; nothing changed then.
  bool Relaunch(const QString &code);
  bool AskRelaunch(const QString &code);
  KxAutoSizeButton *MakeOkButton(QWidget *page, const char *name, int top);
  // The OK button of the page; null for no page.
  KxAutoSizeButton *OkButton(int page) const;
  void ShowAttached(QWidget *parent);
  void RunCloseOnce();

  std::array<QRadioButton *, 2> oAllOrFirst{};
  std::array<QRadioButton *, 3> oHI{};
  bool bCloseHandled = false;
};

#undef QUOR_PREFS_CONTROL
