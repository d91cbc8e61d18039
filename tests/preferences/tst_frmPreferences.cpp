// The preferences window against a recording host and fake feature pages:
// page heights, the worker-delay slider, the colour refresh, the switches
// and radio arrays, both lists, the picker, the icon buttons' edges, and the
// close handling that runs once however the window closes.
#include "common/ContextualPresses.h"
#include "common/FakeFeaturePanel.h"
#include "common/TestLanguages.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "controls/Canvas.h"
#include "controls/KxLabel.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxFonts.h"
#include "controls/KxMouseTip.h"
#include "helpers/VcAccount.h"
#include "i18n/Loc.h"
#include "mock/AccountSecretStoreFake.h"
#include "platform/AccountSecrets.h"
#include "platform/Platform.h"
#include "preferences/PreferencesHost.h"
#include "preferences/PrefsIconButton.h"
#include "preferences/PrefsListBox.h"
#include "preferences/PrefsToolBar.h"
#include "preferences/frmLanguages.h"
#include "preferences/frmPreferences.h"
#include "services/DesktopOpen.h"
#include "services/WebHosts.h"
#include "state/Globals.h"
#include "state/records/structLanguages.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

namespace {

// Records what the window asks, in the fake pages' call log.
// The name assistive technology reads for a control.
static QString ReadName(QWidget *control)
{
  QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
  return face ? face->text(QAccessible::Name) : QString();
}

class RecordingPrefsHost : public PreferencesHost
{
public:
  RecordingPrefsHost()
  {
    for (int page = 0; page < kPanelPages; ++page)
      panels << new FakeFeaturePanel(page, &main);
  }
  QWidget *HostWindow() const override { return const_cast<QWidget *>(&main); }
  PanelLookup Panels() const override
  {
    return [this](int page) -> FeaturePanel * { return page >= 0 && page < panels.size() ? panels.at(page) : nullptr; };
  }
  void RepaintWindow() override { Log("RepaintWindow"); }
  void SetToolbarTips() override { Log("SetToolbarTips"); }
  void RestoreLayout() override { Log("RestoreLayout"); }
  void RestoreDefaults() override { Log("RestoreDefaults"); }
  void ShellLaunchLogin(bool force) override { Log(force ? "ShellLaunchLogin(true)" : "ShellLaunchLogin(false)"); }
  bool RelaunchApp(const std::function<void()> &onceSure) override
  {
    Log("RelaunchApp");
    if (onceSure)
      onceSure();
    return true;
  }

  static void Log(const char *call) { FakeFeaturePanel::Calls() << QStringLiteral("Host.") + QLatin1String(call); }

  QWidget main;
  QList<FakeFeaturePanel *> panels;
};

using TestLanguages::Make;

QStringList Logins()
{
  return FakeFeaturePanel::Calls().filter(QStringLiteral("ShellLaunchLogin"));
}

void CloseAndWait(frmPreferences *prefs)
{
  QPointer<frmPreferences> gone = prefs;
  prefs->close();
  QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), TestSupport::kWaitMs);
}

} // namespace

class TestFrmPreferences : public QObject
{
  Q_OBJECT

  RecordingPrefsHost *host = nullptr;
  AccountSecretStoreFake *secrets = nullptr;

  frmPreferences *Open()
  {
    frmPreferences *prefs = frmPreferences::instance();
    prefs->Show();
    return prefs;
  }

private slots:
  void initTestCase()
  {
    Globals::InitColors();
    auto store = std::make_unique<AccountSecretStoreFake>();
    secrets = store.get();
    Platform::setAccountSecrets(std::move(store));
    Globals::oGlbSupportedLangs = {Make("ger", "de", "German"), Make("eng", "en", "English"),
                                   Make("fre", "fr", "French"), Make("fin", "fi", "Finnish"),
                                   Make("xxx", "xx", "Fake")};
    Globals::sGlbSearchLangsDefault = {"ger", "eng"};
    DesktopOpen::fnOpenUrl = [](const QUrl &) {};
  }

  void init()
  {
    host = new RecordingPrefsHost;
    host->main.show();
    frmPreferences::SetHost(host);
    Globals::iGlbPreferencePanel = 0;
    Globals::sGlbVcUsername.clear();
    Globals::sGlbVcPassword.clear();
    Globals::sGlbSearchLangs = {"fre", "zzz", "ger"};
    FakeFeaturePanel::Calls().clear();
  }

  void cleanup()
  {
    if (frmPreferences::hasInstance())
      delete frmPreferences::instance();
    frmPreferences::SetHost(nullptr);
    frmPreferences::fnChooseFolder = nullptr;
    delete host;
    host = nullptr;
  }

  void pageHeights_data()
  {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("okTop");
    QTest::newRow("General") << 0 << 472 << 436;
    QTest::newRow("Download Subtitles") << 1 << 316 << 280;
    QTest::newRow("Languages") << 2 << 228 << 192;
    QTest::newRow("Watch Folders") << 3 << 228 << 192;
    QTest::newRow("account") << 4 << 228 << 192;
  }

  void pageHeights()
  {
    QFETCH(int, page);
    QFETCH(int, height);
    QFETCH(int, okTop);
    frmPreferences *prefs = Open();
    // Through another page first, so that the height is fitted anew.
    prefs->frmPreferencesToolBar()->PageItem((page + 1) % frmPreferences::kPageCount)->trigger();
    prefs->frmPreferencesToolBar()->PageItem(page)->trigger();
    QCOMPARE(prefs->PageHeight(), height);
    QCOMPARE(prefs->Panel()->height(), height);
    KxAutoSizeButton *const oks[] = {prefs->btnGenOk(), prefs->btnSSOk(), prefs->btnLngOK(), prefs->btnWatchOk(),
                                     prefs->btnVcOk()};
    QCOMPARE(oks[page]->y(), okTop);
    QCOMPARE(Globals::iGlbPreferencePanel, qint64(page));
    QTRY_COMPARE_WITH_TIMEOUT(prefs->height(), prefs->frmPreferencesToolBar()->height() + height,
                              TestSupport::kWaitMs);
  }

  // Return on any page presses that page's OK button, which closes the
  // window, from the page's first control, whichever page was shown before.
  void returnPressesTheShownPagesOk_data()
  {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    QTest::newRow("General") << 0 << "cbGenShowNotifications";
    QTest::newRow("Download Subtitles") << 1 << "cbSSAutoSave";
    QTest::newRow("Languages") << 2 << "lbxLngLangPriorities";
    QTest::newRow("Watch Folders") << 3 << "cbWatchEnable";
    QTest::newRow("account") << 4 << "txtVcUsername";
  }

  void returnPressesTheShownPagesOk()
  {
    QFETCH(int, page);
    QFETCH(QString, control);
    Globals::iGlbPreferencePanel = (page + 1) % frmPreferences::kPageCount;
    frmPreferences *prefs = Open();
    QPointer<frmPreferences> gone = prefs;
    QVERIFY(QTest::qWaitForWindowExposed(prefs));
    prefs->frmPreferencesToolBar()->PageItem(page)->trigger();
    KxAutoSizeButton *const oks[] = {prefs->btnGenOk(), prefs->btnSSOk(), prefs->btnLngOK(), prefs->btnWatchOk(),
                                     prefs->btnVcOk()};
    QVERIFY(oks[page]->isDefault());
    QSignalSpy pressed(oks[page], &QPushButton::clicked);
    auto *first = prefs->findChild<QWidget *>(control);
    QVERIFY(first && first->isVisible());
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(pressed.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), TestSupport::kWaitMs);
  }

  void sliderReachesEveryWorkTimer()
  {
    host->panels.at(0)->tmrProcessGetInfo()->setInterval(120);
    frmPreferences *prefs = Open();
    QCOMPARE(prefs->sldrGenRequestDelay()->value(), 120);
    QCOMPARE(prefs->lblGenRequestDelayMs()->text(), QStringLiteral("120 ms"));
    prefs->sldrGenRequestDelay()->setValue(250);
    QCOMPARE(prefs->lblGenRequestDelayMs()->text(), QStringLiteral("250 ms"));
    QCOMPARE(ReadName(prefs->lblGenRequestDelayMs()), QStringLiteral("250 ms"));  // as a screen reader reads it
    int timers = 0;
    for (FakeFeaturePanel *panel : host->panels) {
      QCOMPARE(panel->tmrProcessGetInfo()->interval(), 250);
      ++timers;
      if (QTimer *uploads = panel->tmrProcessUploads()) {
        QCOMPARE(uploads->interval(), 250);
        ++timers;
      }
    }
    QCOMPARE(timers, 6);
  }

  void fancyColoursRefreshEveryPageInOrder()
  {
    Globals::bGlbShowFancyColors = false;
    frmPreferences *prefs = Open();
    FakeFeaturePanel::Calls().clear();
    prefs->cbGenShowFancyColors()->click();
    QVERIFY(Globals::bGlbShowFancyColors);
    QCOMPARE(FakeFeaturePanel::Calls(), (QStringList{"Download.UpdMetaData", "Upload.UpdMetaData", "Sync.UpdMetaData",
                                                     "AddToTV.UpdMetaData", "Search.UpdMetaData", "Host.RepaintWindow"}));
  }

  void tooltipSwitchActsAtOnce()
  {
    KxMouseTip::kxTipsEnabled = true;
    frmPreferences *prefs = Open();
    QVERIFY(prefs->cbGenShowToolTips()->isChecked());
    prefs->cbGenShowToolTips()->click();
    QVERIFY(!KxMouseTip::kxTipsEnabled);
    QVERIFY(FakeFeaturePanel::Calls().contains("Host.SetToolbarTips"));
    prefs->cbGenShowToolTips()->click();
    QVERIFY(KxMouseTip::kxTipsEnabled);
  }

  void downloadChoicesWriteAtOnce()
  {
    Globals::bGlbAutoSave = true;
    Globals::bGlbLangPrioDownload = true;
    host->panels.at(0)->iPrefHI = 0;
    frmPreferences *prefs = Open();
    QVERIFY(prefs->rbSSAllOrFirst(1)->isChecked());
    QVERIFY(prefs->rbSSHI(0)->isChecked());
    QCOMPARE(prefs->rbSSHI(1)->y() < prefs->rbSSHI(2)->y(), true);
    prefs->rbSSAllOrFirst(0)->click();
    QVERIFY(!Globals::bGlbLangPrioDownload);
    prefs->rbSSHI(1)->click();
    QCOMPARE(host->panels.at(0)->iPrefHI, qint64(1));
    // Manual saving disables the choices and keeps them.
    prefs->cbSSAutoSave()->click();
    QVERIFY(!Globals::bGlbAutoSave);
    QVERIFY(!prefs->rbSSHI(1)->isEnabled());
    QVERIFY(prefs->rbSSHI(1)->isChecked());
  }

  // Tab stops at every choice of both groups in the page's order, after a
  // click on one of them too; the arrows choose within a group and write the
  // choice; each is a radio button to assistive technology.
  void downloadChoicesAreTabStops()
  {
    Globals::bGlbAutoSave = true;
    Globals::bGlbLangPrioDownload = true;
    host->panels.at(0)->iPrefHI = 0;
    Globals::iGlbPreferencePanel = 0;
    frmPreferences *prefs = Open();
    prefs->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(prefs));
    prefs->frmPreferencesToolBar()->PageItem(1)->trigger();
    QRadioButton *clicked = prefs->rbSSHI(2);
    QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(6, clicked->height() / 2));
    QTRY_VERIFY_WITH_TIMEOUT(clicked->hasFocus(), TestSupport::kWaitMs);
    QCOMPARE(host->panels.at(0)->iPrefHI, qint64(2));
    const QStringList order{"cbSSAutoSave",    "cbSSOverWrite", "cbSSSaveWithLangCode", "rbSSAllOrFirst1",
                            "rbSSAllOrFirst0", "rbSSHI1",       "rbSSHI2",              "rbSSHI0",
                            "btnSSOk"};
    prefs->cbSSAutoSave()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(prefs->cbSSAutoSave()->hasFocus(), TestSupport::kWaitMs);
    QStringList walked{order.first()};
    for (qsizetype i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(none)"));
    }
    QCOMPARE(walked, order);
    QCOMPARE(host->panels.at(0)->iPrefHI, qint64(2));
    QVERIFY(Globals::bGlbLangPrioDownload);
    for (QRadioButton *choice : {prefs->rbSSAllOrFirst(0), prefs->rbSSAllOrFirst(1), prefs->rbSSHI(0),
                                 prefs->rbSSHI(1), prefs->rbSSHI(2)})
      QCOMPARE(QAccessible::queryAccessibleInterface(choice)->role(), QAccessible::RadioButton);

    QTest::keyClick(prefs->rbSSHI(1), Qt::Key_Down);
    QVERIFY(prefs->rbSSHI(2)->hasFocus() && prefs->rbSSHI(2)->isChecked());
    QTest::keyClick(prefs->rbSSHI(2), Qt::Key_Down);
    QVERIFY(prefs->rbSSHI(0)->hasFocus() && prefs->rbSSHI(0)->isChecked() && !prefs->rbSSHI(2)->isChecked());
    QCOMPARE(host->panels.at(0)->iPrefHI, qint64(0));
    QTest::keyClick(prefs->rbSSAllOrFirst(1), Qt::Key_Down);
    QVERIFY(prefs->rbSSAllOrFirst(0)->isChecked() && !prefs->rbSSAllOrFirst(1)->isChecked());
    QVERIFY(!Globals::bGlbLangPrioDownload);
  }

  void iconGlyphEdges_data()
  {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("smoothed");
    QTest::newRow("clear all: slanted cross") << "cvsLngBtnClearAll" << true;
    QTest::newRow("add: straight plus") << "cvsLngBtnAdd" << false;
    QTest::newRow("remove: straight minus") << "cvsWatchBtnRemove" << false;
  }
  // The slanted lines of the clear button's cross are smoothed, so partly
  // covered pixels lie between the ink and the ground; the straight lines
  // of the plus and minus fill whole pixels and stay two colours.
  void iconGlyphEdges()
  {
    QFETCH(QString, button);
    QFETCH(bool, smoothed);
    frmPreferences *prefs = Open();
    auto *icon = prefs->findChild<PrefsIconButton *>(button);
    QVERIFY(icon);
    const QImage image = icon->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() >= 2, qPrintable(QString::number(colours.size())));
    QCOMPARE(colours.size() > 2, smoothed);
  }

  void languageListWritesBackAtOnce()
  {
    frmPreferences *prefs = Open();
    PrefsListBox *list = prefs->lbxLngLangPriorities();
    // The code the catalogue lacks has no row; choosing the first row on
    // opening writes the list back without it.
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(Globals::sGlbSearchLangs, (QStringList{"fre", "ger"}));
    // The hint beside the list is in the small system font, like every
    // other small text of the window.
    const QLabel *hint = prefs->findChild<QLabel *>(QStringLiteral("lblLngTxt03"));
    QVERIFY(hint);
    QCOMPARE(hint->font().pixelSize(), KxFonts::SmallSystem().pixelSize());
    QCOMPARE(prefs->lblLngCount()->text(), QStringLiteral("(2)"));
    QCOMPARE(ReadName(prefs->lblLngCount()), QStringLiteral("(2)"));
    QCOMPARE(list->SelectedRow(), 0);
    prefs->RemoveLanguage();
    QCOMPARE(Globals::sGlbSearchLangs, QStringList{"ger"});
    QCOMPARE(list->SelectedRow(), 0);
    prefs->cvsLngBtnClearAll()->Activated();
    QCOMPARE(list->topLevelItemCount(), 0);
    QCOMPARE(prefs->lblLngCount()->text(), QStringLiteral("(0)"));
    QCOMPARE(Globals::sGlbSearchLangs, (QStringList{"ger", "eng"}));
    // Removing from the empty list changes nothing and breaks nothing.
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(prefs->lblLngCount()->text(), QStringLiteral("(0)"));
  }

  // Stored codes match the catalogue's whatever their letter case; opening
  // the window writes them back as the catalogue spells them.
  void storedCodesMatchIgnoringCase()
  {
    Globals::sGlbSearchLangs = {"ENG", "Fre"};
    frmPreferences *prefs = Open();
    QCOMPARE(prefs->lbxLngLangPriorities()->topLevelItemCount(), 2);
    QCOMPARE(prefs->lbxLngLangPriorities()->topLevelItem(0)->text(0), QStringLiteral("English"));
    QCOMPARE(Globals::sGlbSearchLangs, (QStringList{"eng", "fre"}));
    CloseAndWait(prefs);
    QCOMPARE(Globals::sGlbSearchLangs, (QStringList{"eng", "fre"}));
  }

  void pickerAddsTheFilteredLanguage()
  {
    frmPreferences *prefs = Open();
    QTest::keyClick(prefs->lbxLngLangPriorities(), Qt::Key_Plus);
    QVERIFY(frmLanguages::hasInstance());
    frmLanguages *picker = frmLanguages::instance(prefs);
    // Neither the chosen languages nor the "xx" entry are offered.
    QCOMPARE(picker->lbxLanguages()->topLevelItemCount(), 2);
    QTest::keyClicks(picker->txtFilter(), QStringLiteral("fr"));
    QCOMPARE(picker->lbxLanguages()->topLevelItemCount(), 0);
    picker->txtFilter()->setText(QStringLiteral("fi"));
    QCOMPARE(picker->lbxLanguages()->topLevelItemCount(), 1);
    QPointer<frmLanguages> gone = picker;
    picker->btnAdd()->click();
    QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), TestSupport::kWaitMs);
    QCOMPARE(prefs->lblLngCount()->text(), QStringLiteral("(3)"));
    QCOMPARE(Globals::sGlbSearchLangs, (QStringList{"fre", "ger", "fin"}));
  }

  void watchFoldersSortedAddedAndWrittenBack()
  {
    host->panels.at(0)->sPrefWatchFolders = {"/videos/Mid", "/gone/away", "/videos/Alpha"};
    frmPreferences *prefs = Open();
    PrefsListBox *list = prefs->lbxWatchFolders();
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("/gone/away"));
    frmPreferences::fnChooseFolder = [](QWidget *) { return QStringLiteral("/videos/Zeta"); };
    prefs->cvsWatchBtnAdd()->Activated();
    QCOMPARE(host->panels.at(0)->sPrefWatchFolders,
             (QStringList{"/gone/away", "/videos/Alpha", "/videos/Mid", "/videos/Zeta"}));
    frmPreferences::fnChooseFolder = [](QWidget *) { return QString(); };
    prefs->cvsWatchBtnAdd()->Activated();
    QCOMPARE(list->topLevelItemCount(), 4);
    prefs->cvsWatchBtnClearAll()->Activated();
    prefs->cvsWatchBtnRemove()->Activated();
    QCOMPARE(host->panels.at(0)->sPrefWatchFolders, QStringList{});
  }

  // The watch-folder list's keys do what its drawn buttons do, which take
  // no focus: "+" adds a folder, Delete, Backspace and "-" remove the
  // selected one (also with Control and Shift held), Control+Shift+K
  // empties the list; each change is written back at once.
  void watchFolderKeys_data()
  {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("folders");
    const int none = Qt::NoModifier;
    QTest::newRow("+") << int(Qt::Key_Plus) << none << QStringList{"/videos/Alpha", "/videos/Mid", "/videos/Zeta"};
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << QStringList{"/videos/Mid"};
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << QStringList{"/videos/Mid"};
    QTest::newRow("-") << int(Qt::Key_Minus) << none << QStringList{"/videos/Mid"};
    const int controlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Control+Shift+Delete") << int(Qt::Key_Delete) << controlShift << QStringList{"/videos/Mid"};
    QTest::newRow("Control+Shift+K") << int(Qt::Key_K) << controlShift << QStringList{};
  }

  void watchFolderKeys()
  {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, folders);
    host->panels.at(0)->sPrefWatchFolders = {"/videos/Mid", "/videos/Alpha"};
    Globals::iGlbPreferencePanel = 3;
    frmPreferences::fnChooseFolder = [](QWidget *) { return QStringLiteral("/videos/Zeta"); };
    frmPreferences *prefs = Open();
    QVERIFY(QTest::qWaitForWindowActive(prefs));
    PrefsListBox *list = prefs->lbxWatchFolders();
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(list->SelectedRow(), 0);
    QTest::keyClick(list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(host->panels.at(0)->sPrefWatchFolders, folders);
    QCOMPARE(list->topLevelItemCount(), folders.size());
  }

  // Control+Up and Control+Down move the selected row as a drag does: the
  // language list writes its new order back at once, the folder list with
  // the window's close; the row is chosen and stops at the ends.
  void rowsMoveByControlArrows()
  {
    Globals::sGlbSearchLangs = {"fre", "ger", "eng"};
    Globals::iGlbPreferencePanel = 2;
    frmPreferences *prefs = Open();
    QVERIFY(QTest::qWaitForWindowActive(prefs));
    PrefsListBox *list = prefs->lbxLngLangPriorities();
    list->setFocus(Qt::TabFocusReason);
    QCOMPARE(list->SelectedRow(), 0);
    const std::pair<Qt::Key, QStringList> steps[] = {{Qt::Key_Down, {"ger", "fre", "eng"}},
                                                     {Qt::Key_Down, {"ger", "eng", "fre"}},
                                                     {Qt::Key_Down, {"ger", "eng", "fre"}},
                                                     {Qt::Key_Up, {"ger", "fre", "eng"}}};
    for (const auto &[key, codes] : steps) {
      QTest::keyClick(list, key, Qt::ControlModifier);
      QCOMPARE(Globals::sGlbSearchLangs, codes);
    }
    QCOMPARE(list->SelectedRow(), 1);
    QCOMPARE(PrefsListBox::RowTag(list->topLevelItem(1)), QStringLiteral("fre"));

    CloseAndWait(prefs);
    host->panels.at(0)->sPrefWatchFolders = {"/videos/Alpha", "/videos/Mid"};
    Globals::iGlbPreferencePanel = 3;
    prefs = Open();
    QVERIFY(QTest::qWaitForWindowActive(prefs));
    list = prefs->lbxWatchFolders();
    // Here no row is chosen: the move takes the one the focus stands on.
    list->setFocus(Qt::TabFocusReason);
    QCOMPARE(list->SelectedRow(), -1);
    QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(list->SelectedRow(), 1);
    CloseAndWait(prefs);
    QCOMPARE(host->panels.at(0)->sPrefWatchFolders, (QStringList{"/videos/Mid", "/videos/Alpha"}));
  }

  // The toolbar's buttons take no focus: Control+Page Down and Control+Page
  // Up push the next and the previous page's button (round the ends) from
  // the control that holds the focus, and the page is remembered; F1
  // pushes Info, which closes the window and shows About.
  void toolBarKeys_data()
  {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("next") << 1 << int(Qt::Key_PageDown) << 2;
    QTest::newRow("next from the last") << 4 << int(Qt::Key_PageDown) << 0;
    QTest::newRow("previous") << 3 << int(Qt::Key_PageUp) << 2;
    QTest::newRow("previous from the first") << 0 << int(Qt::Key_PageUp) << 4;
    QTest::newRow("Info") << 2 << int(Qt::Key_F1) << -1;
  }

  void toolBarKeys()
  {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    int abouts = 0;
    frmPreferences::fnShowAboutWithin = [&abouts] { ++abouts; };
    Globals::iGlbPreferencePanel = from;
    frmPreferences *prefs = Open();
    QPointer<frmPreferences> gone = prefs;
    QVERIFY(QTest::qWaitForWindowActive(prefs));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && focus->window() == prefs);
    QTest::keyClick(focus, Qt::Key(key), key == Qt::Key_F1 ? Qt::NoModifier : Qt::ControlModifier);
    if (to < 0) {
      QTRY_VERIFY_WITH_TIMEOUT(gone.isNull() || !gone->isVisible(), TestSupport::kWaitMs);
      QCOMPARE(abouts, 1);
      QCOMPARE(Globals::iGlbPreferencePanel, qint64(from));
    } else {
      QCOMPARE(prefs->Panel()->currentIndex(), to);
      QVERIFY(prefs->frmPreferencesToolBar()->PageItem(to)->isChecked());
      QCOMPARE(Globals::iGlbPreferencePanel, qint64(to));
      QCOMPARE(abouts, 0);
    }
    frmPreferences::fnShowAboutWithin = nullptr;
  }

  // Check Now carries its dots on the caption only; assistive technology
  // reads the caption as shown.
  void checkNowReadsAsShown()
  {
    frmPreferences *prefs = Open();
    QVERIFY(QTest::qWaitForWindowExposed(prefs));
    KxAutoSizeButton *button = prefs->btnCheckForUpdate();
    QCOMPARE(button->text(), Loc::kPrefsGenCheckNow() + QStringLiteral("..."));
    QCOMPARE(button->kxText(), Loc::kPrefsGenCheckNow());
    QCOMPARE(ReadName(button), button->text());
  }

  // A chosen language stays chosen, so Remove always finds a row; the
  // folder list lets a Control-click take its choice away.
  void controlClickKeepsOnlyTheLanguageChoice_data()
  {
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("kept");
    QTest::newRow("languages") << 2 << true;
    QTest::newRow("watch folders") << 3 << false;
  }

  void controlClickKeepsOnlyTheLanguageChoice()
  {
    QFETCH(int, page);
    QFETCH(bool, kept);
    host->panels.at(0)->sPrefWatchFolders = {"/videos/Mid", "/videos/Alpha"};
    frmPreferences *prefs = Open();
    prefs->frmPreferencesToolBar()->PageItem(page)->trigger();
    PrefsListBox *list = page == 2 ? prefs->lbxLngLangPriorities() : prefs->lbxWatchFolders();
    QVERIFY(QTest::qWaitForWindowExposed(prefs));
    const QPoint row = list->visualItemRect(list->topLevelItem(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row);
    QCOMPARE(list->SelectedRow(), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, row);
    QCOMPARE(list->SelectedRow(), kept ? 0 : -1);
    // Another row still replaces the choice.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->topLevelItem(1)).center());
    QCOMPARE(list->SelectedRow(), 1);
  }

  // A click on a folder shows its whole path as a tip; the next move of
  // the pointer over the list takes it away. The contextual click, however
  // it is made, shows no tip.
  void folderTipLeavesWithThePointer_data()
  {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("shown");
    QTest::newRow("click") << int(Qt::LeftButton) << int(Qt::NoModifier) << true;
    for (const ContextualPress &press : kContextualPresses)
      QTest::newRow(press.sName) << int(press.eButton) << int(press.oModifiers.toInt()) << false;
  }

  void folderTipLeavesWithThePointer()
  {
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(bool, shown);
    host->panels.at(0)->sPrefWatchFolders = {"/videos/Mid"};
    KxMouseTip::kxTipsEnabled = true;
    KxMouseTip::Hide();
    frmPreferences *prefs = Open();
    prefs->frmPreferencesToolBar()->PageItem(3)->trigger();
    PrefsListBox *list = prefs->lbxWatchFolders();
    QVERIFY(QTest::qWaitForWindowExposed(prefs));
    const QPoint at = list->visualItemRect(list->topLevelItem(0)).center();
    QTest::mouseClick(list->viewport(), Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), at);
    QCOMPARE(KxMouseTip::tipText(), shown ? QStringLiteral("/videos/Mid") : QString());
    if (!shown)
      return;
    // Shown once the button is up, after its delay.
    QTRY_VERIFY_WITH_TIMEOUT(KxMouseTip::current() && KxMouseTip::current()->isVisible(), TestSupport::kWaitMs);
    const QPoint moved = at + QPoint(5, 0);
    QMouseEvent move(QEvent::MouseMove, moved, list->viewport()->mapToGlobal(moved), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    // At once: the tip would also fade by itself after a while.
    QCOMPARE(KxMouseTip::tipText(), QString());
  }

  // Both lists stripe every even row position, those below their rows and
  // those of an emptied list too; a language's native name wider than its
  // column runs to the list's edge and is cut there, without a mark.
  void listsDrawTheirRowPositionsAndWholeNames_data()
  {
    QTest::addColumn<int>("page");
    QTest::newRow("languages") << 2;
    QTest::newRow("watch folders") << 3;
  }

  void listsDrawTheirRowPositionsAndWholeNames()
  {
    QFETCH(int, page);
    const struct CatalogueKept {
      decltype(Globals::oGlbSupportedLangs) saved = Globals::oGlbSupportedLangs;
      ~CatalogueKept() { Globals::oGlbSupportedLangs = saved; }
    } kept;
    const QString wide(60, QLatin1Char('W'));
    Globals::oGlbSupportedLangs[2] = Make("fre", "fr", "French", wide);
    Globals::sGlbSearchLangs = {"ger", "fre"};
    host->panels.at(0)->sPrefWatchFolders = {"/videos/Alpha", "/videos/" + wide};
    Globals::iGlbPreferencePanel = page;
    frmPreferences *prefs = Open();
    QVERIFY(QTest::qWaitForWindowActive(prefs));
    PrefsListBox *list = page == 2 ? prefs->lbxLngLangPriorities() : prefs->lbxWatchFolders();
    QCOMPARE(list->topLevelItemCount(), 2);
    const QColor plain = list->palette().color(QPalette::Base);
    const int height = list->visualItemRect(list->topLevelItem(0)).height();
    // The colour of each row position from the first one given down to the
    // bottom, as drawn.
    const auto positionFaults = [&](int first) {
      const QImage shot = list->viewport()->grab().toImage();
      QStringList faults;
      for (int row = first, y = first * height; y + height <= shot.height(); ++row, y += height) {
        const QColor wanted = row % 2 == 0 ? Globals::cGlbColorAlternateRow : plain;
        const QColor drawn = shot.pixelColor(shot.width() / 2, y + height / 2);
        if (drawn != wanted)
          faults << QStringLiteral("row position %1: %2, not %3").arg(row).arg(drawn.name(), wanted.name());
      }
      return faults.join(QStringLiteral("; "));
    };
    QTRY_COMPARE_WITH_TIMEOUT(positionFaults(2), QString(), TestSupport::kWaitMs);

    if (page == 2) {
      // The upper half of the name's letters in its last pixels, where an
      // ellipsis leaves the paper blank.
      const QImage shot = list->viewport()->grab().toImage();
      const QRect cell = list->visualRect(list->model()->index(1, 1));
      QCOMPARE(cell.right(), shot.width() - 1);
      const int ascent = QFontMetrics(list->font()).ascent();
      bool inked = false;
      for (int x = cell.right() - 6; x <= cell.right(); ++x)
        for (int y = cell.top() + 1; y <= cell.top() + ascent / 2 + 1; ++y)
          inked = inked || qGray(shot.pixel(x, y)) < 160;
      QVERIFY2(inked, "the native name ends before the list's edge");
    }

    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(list->topLevelItemCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(positionFaults(0), QString(), TestSupport::kWaitMs);
  }

  void closeHandlingRunsOnce_data()
  {
    QTest::addColumn<QString>("how");
    QTest::newRow("OK button") << "ok";
    QTest::newRow("Return") << "return";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("close") << "close";
    QTest::newRow("logo") << "logo";
  }

  void closeHandlingRunsOnce()
  {
    QFETCH(QString, how);
    Globals::iGlbPreferencePanel = 4;
    frmPreferences *prefs = Open();
    QPointer<frmPreferences> gone = prefs;
    prefs->txtVcUsername()->setText(QStringLiteral("alice"));
    prefs->txtVcPassword()->setText(QStringLiteral("open sesame"));
    if (how == "ok")
      prefs->btnVcOk()->click();
    else if (how == "return")
      QTest::keyClick(prefs->txtVcPassword(), Qt::Key_Return);
    else if (how == "escape")
      QTest::keyClick(prefs->txtVcPassword(), Qt::Key_Escape);
    else if (how == "close")
      prefs->close();
    else
      QTest::mouseClick(prefs->cvsVcLogo(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), TestSupport::kWaitMs);
    QCOMPARE(Logins(), QStringList{"Host.ShellLaunchLogin(true)"});
    QCOMPARE(Globals::sGlbVcUsername, QStringLiteral("alice"));
    QCOMPARE(Globals::sGlbVcPassword, VcAccount::PasswordDigest(QStringLiteral("open sesame")));
    QVERIFY(!Globals::bGlbVcConnected);
    QCOMPARE(secrets->secrets.values(), QStringList{Globals::sGlbVcPassword});
  }

  // The logo and the link take no focus: from a field of the account page,
  // Control+Shift+W does what a click on the logo does (the window closes,
  // taking the typed name, then the service's site opens) and
  // Control+Shift+N what a click on the link does (the new-account page
  // opens, the window stays). A screen reader reads each key as its
  // control's press.
  void accountLinksByKeys_data()
  {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("closes");
    QUrl newAccount = WebHosts::ServiceSiteUrl();
    newAccount.setPath(QStringLiteral("/newuser"));
    QTest::newRow("logo") << int(Qt::Key_W) << WebHosts::ServiceSiteUrl().toString() << true;
    QTest::newRow("link") << int(Qt::Key_N) << newAccount.toString() << false;
  }
  void accountLinksByKeys()
  {
    QFETCH(int, key);
    QFETCH(QString, opened);
    QFETCH(bool, closes);
    Globals::iGlbPreferencePanel = 4;
    frmPreferences *prefs = Open();
    QPointer<frmPreferences> window = prefs;
    QVERIFY(QTest::qWaitForWindowActive(prefs));
    QStringList urls;
    DesktopOpen::fnOpenUrl = [&urls, window](const QUrl &address) {
      urls << address.toString() + (window && window->isVisible() ? QStringLiteral(" (window open)") : QString());
    };
    const auto restore = qScopeGuard([] { DesktopOpen::fnOpenUrl = [](const QUrl &) {}; });
    QTest::mouseClick(prefs->txtVcUsername(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(prefs->txtVcUsername()->hasFocus(), TestSupport::kWaitMs);
    QTest::keyClicks(prefs->txtVcUsername(), QStringLiteral("alice"));
    QTest::keyClick(prefs->txtVcUsername(), Qt::Key(key), Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(urls, QStringList{opened + (closes ? QString() : QStringLiteral(" (window open)"))},
                              TestSupport::kWaitMs);
    QCOMPARE(window && window->isVisible(), !closes);
    QCOMPARE(Globals::sGlbVcUsername, closes ? QStringLiteral("alice") : QString());
    if (!closes)
      QCOMPARE(prefs->txtVcUsername()->text(), QStringLiteral("alice"));
    QWidget *control = closes ? static_cast<QWidget *>(prefs->cvsVcLogo()) : prefs->lblVcCreateUser();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
    QVERIFY(face && face->actionInterface());
    QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QCOMPARE(face->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key(key))
                           .toString(QKeySequence::NativeText)});
  }

  void storedPasswordShowsOnlyAHint()
  {
    Globals::sGlbVcUsername = QStringLiteral("alice");
    Globals::sGlbVcPassword = VcAccount::PasswordDigest(QStringLiteral("open sesame"));
    frmPreferences *prefs = Open();
    QCOMPARE(prefs->txtVcUsername()->text(), QStringLiteral("alice"));
    QCOMPARE(prefs->txtVcPassword()->text(), QString());
    QCOMPARE(prefs->txtVcPassword()->placeholderText(), QStringLiteral("Hidden"));
    CloseAndWait(prefs);
    QVERIFY(Logins().isEmpty());
    prefs = Open();
    prefs->txtVcUsername()->setText(QString());
    QCOMPARE(prefs->txtVcPassword()->placeholderText(), QString());
    CloseAndWait(prefs);
    QCOMPARE(Logins(), QStringList{"Host.ShellLaunchLogin(true)"});
    QVERIFY(Globals::sGlbVcUsername.isEmpty());
    QVERIFY(Globals::sGlbVcPassword.isEmpty());
  }

  void pastesComeOntoOneLine_data()
  {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("kept");
    QTest::newRow("user name") << "txtVcUsername" << "\r\nalice\r\n" << "alice";
    QTest::newRow("password copied with its line end") << "txtVcPassword" << "open sesame\n" << "open sesame";
    QTest::newRow("picker filter") << "txtFilter" << "Fre\rnch\r\n" << "Fre nch";
  }

  // A pasted text comes onto a field's one line: a copied password's line
  // end is not part of it.
  void pastesComeOntoOneLine()
  {
    QFETCH(QString, field);
    QFETCH(QString, clipboard);
    QFETCH(QString, kept);
    Globals::iGlbPreferencePanel = field == QLatin1String("txtFilter") ? 2 : 4;
    frmPreferences *prefs = Open();
    QVERIFY(QTest::qWaitForWindowActive(prefs));
    QWidget *window = prefs;
    if (field == QLatin1String("txtFilter")) {
      QTest::keyClick(prefs->lbxLngLangPriorities(), Qt::Key_Plus);
      QVERIFY(frmLanguages::hasInstance());
      window = frmLanguages::instance(prefs);
      QVERIFY(QTest::qWaitForWindowActive(window));
    }
    auto *edit = window->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    edit->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), 10000);
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(edit->text(), kept, 10000);
  }

  // The account page's instruction opens the page at the top of its box,
  // centred across it, one line or wrapped.
  void accountInstructionStandsAtTheTop()
  {
    Globals::iGlbPreferencePanel = 4;
    frmPreferences *prefs = Open();
    QLabel *label = prefs->lblVcTxt04();
    QTRY_VERIFY(label->isVisible());
    for (const int width : {label->width(), label->width() / 2}) {
      label->resize(width, label->height());
      const QImage shot = label->grab().toImage();
      int top = -1, left = shot.width(), right = -1;
      for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
          if (qGray(shot.pixel(x, y)) >= 128)
            continue;
          if (top < 0)
            top = y;
          left = qMin(left, x);
          right = qMax(right, x);
        }
      }
      QVERIFY2(top >= 0 && top < 7, qPrintable(QStringLiteral("text starts %1 px down").arg(top)));
      QVERIFY2(qAbs(left - (shot.width() - 1 - right)) <= 3,
               qPrintable(QStringLiteral("margins %1 and %2").arg(left).arg(shot.width() - 1 - right)));
    }
  }

  void relaunchOnlyWhenConfirmed_data()
  {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Relaunch") << true;
  }

  void relaunchOnlyWhenConfirmed()
  {
    QFETCH(bool, confirm);
    Globals::sGlbLanguageSystem = "en";
    Globals::sGlbLanguageApp = "en";
    Globals::sGlbAppLangsSupported = {"en", "de", "fr"};
    Globals::dicGlbSupportedLangs639_1ToName = {{"en", "English"}, {"de", "German"}, {"fr", "French"}};
    Globals::dicGlbSupportedLangs639_1ToNameNative = {{"en", "English"}, {"de", "Deutsch"}, {"fr", "Français"}};
    QString asked;
    frmPreferences::fnAskRelaunch = [&](const QString &code) {
      asked = code;
      return confirm;
    };
    frmPreferences *prefs = Open();
    QCOMPARE(prefs->popAppLanguage()->currentText(), QStringLiteral("English - English"));
    // Row 1 is the separator.
    QCOMPARE(prefs->popAppLanguage()->itemText(2), QStringLiteral("German - Deutsch"));
    prefs->popAppLanguage()->setCurrentIndex(2);
    frmPreferences::fnAskRelaunch = nullptr;
    QCOMPARE(asked, QStringLiteral("de"));
    QCOMPARE(FakeFeaturePanel::Calls().contains("Host.RelaunchApp"), confirm);
    QCOMPARE(prefs->popAppLanguage()->currentIndex(), confirm ? 2 : 0);
  }
};

QUOR_TEST_MAIN(TestFrmPreferences)
#include "tst_frmPreferences.moc"
