// The main window's stored settings: every key loaded into its mirror with
// its default, saved back at quit, the factory defaults, the work interval,
// the window frame (a frame off every screen or larger than the screen
// included) and the splitters.
#include "common/MainWindowFixture.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "app/App.h"
#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "controls/KxMouseTip.h"
#include "util/KxNotification.h"
#include "controls/KxSplitter.h"
#include "mainwindow/PagePanel.h"
#include "pages/PanelRegistry.h"
#include "mainwindow/SettingMirrors.h"
#include "mainwindow/WindowPlacement.h"
#include "mainwindow/frmMain.h"
#include "helpers/VcAccount.h"
#include "mock/AccountSecretStoreFake.h"
#include "mock/PreferencesStoreFake.h"
#include "util/MethodsTools.h"
#include "controls/OverlayScrollStyle.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <limits>

#include <utime.h>

using namespace PanelRegistry;

namespace {

// A setting as the user sees it: its key, its default and a value away from
// the default.
struct Setting
{
  // The preference key; the same name is looked up in the mirror table.
  const char *key;
  // The value expected on a first start with nothing stored.
  QVariant byDefault;
  // A value away from the default, stored before opening to prove it loads and saves unchanged.
  QVariant stored;
};

// A fixed value stored in the fake keyring as the password of the user "demo". The tests check
// that it comes back unchanged.
const QString kDigest = QStringLiteral("FE01CE2A7FBAC8FAFAED7C982A04E229");

const QList<Setting> &settings()
{
  // Built once and reused: 30 settings. Numbers are qint64, so stored() and storeTyped() take the
  // LongLong branch. sSearchLangs is left out, since its default comes from a global, and the
  // tests handle it on its own.
  static const QList<Setting> all{
    {"sWatchFolders", QStringList(), QStringList{"/videos/new", "/videos/more"}},
    {"bEnableWatchFolders", false, true},
    {"sLastOpenedPath", QString(), QStringLiteral("/videos/last")},
    {"bCheckForUpdates", true, false},
    {"bAutoSave", true, false},
    {"bOverwrite", true, false},
    {"bIncLangCode", false, true},
    {"iProcessDelay", qint64(100), qint64(250)},
    {"bHostOverride", false, true},
    {"sHostOverride", QString(), QStringLiteral("http://staging.example/xml-rpc")},  // default checked apart
    {"sSyncEncodingOpen", QStringLiteral("UTF8"), QStringLiteral("CP1252")},
    {"sMetaEncodingOpen", QStringLiteral("UTF8"), QStringLiteral("ISO-8859-1")},
    {"bVideoPlayerForeground", true, false},
    {"bStripHtmlMeta", false, true},
    {"bStripHtmlSync", false, true},
    {"bStripSpacesMeta", false, true},
    {"bStripSpacesSync", false, true},
    {"iMetaChapters", qint64(0), qint64(5)},
    {"bOptimizeFiles", true, false},
    {"bMoveToTrash", false, true},
    {"iMetaConcurrentconversions", qint64(1), qint64(3)},
    {"bLangPrioDownload", true, false},
    {"iHearingImpaired", qint64(0), qint64(2)},
    {"bShowColors", false, true},
    {"bNotifications", true, false},
    {"bNotificationSounds", true, false},
    {"iOpenVidFilesWith", qint64(0), qint64(1)},
    {"iOpenSubFilesWith", qint64(1), qint64(0)},
    {"bShowToolTips", true, false},
    {"sVcUsername", QString(), QStringLiteral("demo")},
  };
  return all;
}

// Where the running application keeps each setting, read directly.
QVariant mirror(MainWindowFixture &f, const QString &key)
{
  // The table is rebuilt on each call from live fields, so it always reads current values. A key
  // missing from the table gives an invalid QVariant, which fails any comparison.
  FakeFeaturePanel *download = f.Fake(kDownload);
  FakeFeaturePanel *sync = f.Fake(kSync);
  FakeFeaturePanel *tv = f.Fake(kAddToTV);
  // Reaches the Add-to-TV settings pane through the conversion panel. This needs that page's fake
  // to be a FakeConversionPanel.
  auto *details = qobject_cast<FakeDetailsPane *>(static_cast<FakeConversionPanel *>(tv)->ConversionSettings());
  const KxNotification &notes = *App::instance()->Notification;
  const QHash<QString, QVariant> mirrors{
    {"sSearchLangs", Globals::sGlbSearchLangs},
    {"sWatchFolders", download->sPrefWatchFolders},
    {"bEnableWatchFolders", Globals::bGlbWatchFoldersEnable},
    {"sLastOpenedPath", Globals::sGlbLastOpenPath},
    {"bCheckForUpdates", Globals::bGlbCheckForUpdates},
    {"bAutoSave", Globals::bGlbAutoSave},
    {"bOverwrite", Globals::bGlbOverWrite},
    {"bIncLangCode", Globals::bGlbIncludeLangCode},
    {"iProcessDelay", qint64(download->tmrProcessGetInfo()->interval())},
    {"bHostOverride", Globals::bGlbHostOverride},
    {"sHostOverride", Globals::sGlbHostOverride},
    {"sSyncEncodingOpen", sync->sPrefSyncEncodingOpen},
    {"sMetaEncodingOpen", tv->sPrefSyncEncodingOpen},
    {"bVideoPlayerForeground", Globals::bGlbPlayerForeground},
    {"bStripHtmlMeta", tv->bStripHtml},
    {"bStripHtmlSync", sync->bStripHtml},
    {"bStripSpacesMeta", tv->bStripSpaces},
    {"bStripSpacesSync", sync->bStripSpaces},
    {"iMetaChapters", details->iMetaChapterMinutes},
    {"bOptimizeFiles", details->bOptimize},
    {"bMoveToTrash", details->bMovetoTrash},
    {"iMetaConcurrentconversions", details->iMetaMaxConcurrentConvs},
    {"bLangPrioDownload", Globals::bGlbLangPrioDownload},
    {"iHearingImpaired", download->iPrefHI},
    {"bShowColors", Globals::bGlbShowFancyColors},
    {"bNotifications", notes.bEnabled},
    {"bNotificationSounds", notes.bSound},
    {"iOpenVidFilesWith", Globals::iGlbOpenVidFilesWith},
    {"iOpenSubFilesWith", Globals::iGlbOpenSubFilesWith},
    {"bShowToolTips", KxMouseTip::kxTipsEnabled},
    {"sVcUsername", Globals::sGlbVcUsername},
  };
  return mirrors.value(key);
}

// The stored value of a key, read as the value's type.
QVariant stored(KxPrefs &prefs, const QString &key, const QVariant &like)
{
  // Each fallback differs from any expected value: the opposite boolean, -12345, or "<absent>". So
  // an absent key always fails its comparison. Example: for like = true, an absent key reads
  // false.
  switch (like.typeId()) {
  case QMetaType::Bool: return prefs.LoadKey(key, !like.toBool());
  case QMetaType::LongLong: return prefs.LoadKey(key, qint64(-12345));
  case QMetaType::QStringList: return prefs.LoadKey(key, QStringList{"<absent>"});
  default: return prefs.LoadKey(key, QStringLiteral("<absent>"));
  }
}

// Saves with the C++ type the QVariant holds, so each key is read back by stored() as the same
// type.
void storeTyped(KxPrefs &prefs, const QString &key, const QVariant &value)
{
  switch (value.typeId()) {
  case QMetaType::Bool: prefs.SaveKey(key, value.toBool()); break;
  case QMetaType::LongLong: prefs.SaveKey(key, value.toLongLong()); break;
  case QMetaType::QStringList: prefs.SaveKey(key, value.toStringList()); break;
  default: prefs.SaveKey(key, value.toString()); break;
  }
}

QString describe(const QVariant &v)
{
  // String lists are joined with '|' so a failure message shows every element.
  return v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char('|')) : v.toString();
}

// Returns splitter bar number `number` of the given page's fake panel.
KxSplitter *bar(MainWindowFixture &f, int page, int number)
{
  return f.Fake(page)->cvsSplitter(number);
}

// The bars' positions: left edges of vertical bars, top edges of horizontal ones.
QList<int> barPositions(MainWindowFixture &f)
{
  // Nine positions in the order of the expected lists below: vertical bars give x, horizontal ones
  // y. Bar 4 is the Search page's.
  return {bar(f, kDownload, 1)->x(), bar(f, kDownload, 2)->y(), bar(f, kUpload, 3)->x(), bar(f, kSearch, 4)->x(),
          bar(f, kSync, 5)->y(),     bar(f, kSync, 6)->x(),     bar(f, kAddToTV, 7)->y(), bar(f, kAddToTV, 8)->y(),
          bar(f, kAddToTV, 9)->x()};
}

void touch(const QString &path, int ageHours)
{
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.close();
  // The access and modification times are set ageHours back; 0 means now.
  const time_t when = time(nullptr) - time_t(ageHours) * 3600;
  utimbuf times{when, when};
  QCOMPARE(::utime(QFile::encodeName(path).constData(), &times), 0);
}

} // namespace

class TestMainWindowSettings : public QObject
{
  Q_OBJECT
  MainWindowFixture f;

private slots:
  void initTestCase() { f.Install(); }

  // Each test opens the window itself, after storing what it needs.
  void init() { f.SetStored(); }
  void cleanup() { frmMain::DiscardInstance(); }

  void firstStartLoadsEveryDefaultAndQuitSavesIt()
  {
    // Nothing is stored on a first start, so every mirror must hold its default.
    frmMain *window = f.Open();
    QVERIFY(!Globals::sGlbSearchLangsDefault.isEmpty());
    QCOMPARE(Globals::sGlbSearchLangs, Globals::sGlbSearchLangsDefault);
    for (const Setting &s : settings()) {
      // sHostOverride is skipped because its real default is computed. Its scheme and path are
      // checked next.
      if (QLatin1String(s.key) != QLatin1String("sHostOverride"))
        QVERIFY2(mirror(f, s.key) == s.byDefault, s.key);
    }
    const QUrl endpoint(Globals::sGlbHostOverride);
    QCOMPARE(endpoint.scheme(), QStringLiteral("http"));
    QCOMPARE(endpoint.path(), QStringLiteral("/xml-rpc"));
    QVERIFY(Globals::bGlbSSLTLS);
    QCOMPARE(Globals::sGlbDelimiter, QStringLiteral("{|}"));
    QCOMPARE(Globals::iGlbMaxWorkers, qint64(32));
    QCOMPARE(Globals::cGlbColorBrown, QColor(153, 87, 0));
    QCOMPARE(Globals::cGlbColorGreyLight4, QColor(220, 220, 220));
    // Only the size of the colour table is checked, not its entries.
    QCOMPARE(Globals::cGlbDistinctColors.size(), 269);
    QCOMPARE(window->windowTitle(), Globals::sGlbAppNameAndVersion);
    QCOMPARE(window->ContentSize(), QSize(1024, 560));
    for (int page : {kUpload, kSync, kAddToTV, kSearch})
      QCOMPARE(f.Fake(page)->tmrProcessGetInfo()->interval(), 100);
    QCOMPARE(f.Fake(kUpload)->tmrProcessUploads()->interval(), 100);

    // The frame is read before closing so the saved left and top can be compared with it.
    const QRect frame = window->geometry();
    // Close runs the quit, which must write every setting, each as its default here.
    f.Close();
    for (const Setting &s : settings()) {
      if (QLatin1String(s.key) != QLatin1String("sHostOverride"))
        QVERIFY2(stored(f.Prefs(), s.key, s.byDefault) == s.byDefault, s.key);
    }
    KxPrefs &prefs = f.Prefs();
    QCOMPARE(prefs.LoadKey(QStringLiteral("sSearchLangs"), QStringList()), Globals::sGlbSearchLangsDefault);
    QCOMPARE(prefs.LoadKey(QStringLiteral("sHostOverride"), QString()), endpoint.toString());
    QCOMPARE(prefs.LoadKey(QStringLiteral("iWinLeft"), qint64(-1)), qint64(frame.left()));
    QCOMPARE(prefs.LoadKey(QStringLiteral("iWinTop"), qint64(-1)), qint64(frame.top()));
    QCOMPARE(prefs.LoadKey(QStringLiteral("iWinWidth"), qint64(0)), qint64(1024));
    QCOMPARE(prefs.LoadKey(QStringLiteral("bSSLTLS"), false), true);
    // The quit writes this key as false.
    QCOMPARE(prefs.LoadKey(QStringLiteral("NSNavLastUserSetHideExtensionButtonState"), true), false);
    QVERIFY(prefs.HasKey(QStringLiteral("iNextVersionCheck")));
    // The password is never written to the preferences.
    QVERIFY(!prefs.HasKey(QStringLiteral("sVcPassword")));
    QCOMPARE(f.quits.last(), 0);
  }

  // A window zoomed at the quit is saved at the frame it stands at.
  void zoomedWindowSavesItsCurrentFrame()
  {
    frmMain *window = f.Open();
    // Maximising goes through the window system, so both checks wait until it takes effect.
    window->WindowZoom()->trigger();
    QTRY_VERIFY(window->isMaximized());
    QTRY_VERIFY(window->width() > 1024);
    const QRect frame = window->geometry();
    const int contentHeight = window->ContentSize().height();
    f.Close();
    KxPrefs &prefs = f.Prefs();
    QCOMPARE(prefs.LoadKey(QStringLiteral("iWinLeft"), qint64(-1)), qint64(frame.left()));
    QCOMPARE(prefs.LoadKey(QStringLiteral("iWinTop"), qint64(-1)), qint64(frame.top()));
    QCOMPARE(prefs.LoadKey(QStringLiteral("iWinWidth"), qint64(0)), qint64(frame.width()));
    // Left, top and width come from the frame, but the stored height is the content height.
    QCOMPARE(prefs.LoadKey(QStringLiteral("iWinHeight"), qint64(0)), qint64(contentHeight));
  }

  void storedValuesLoadAndSaveUnchanged()
  {
    // sSearchLangs is stored apart because it is not in the list.
    f.Prefs().SaveKey(QStringLiteral("sSearchLangs"), QStringList{"ger", "fre"});
    for (const Setting &s : settings())
      storeTyped(f.Prefs(), s.key, s.stored);
    // The password is stored under "demo", the user name the list stores for sVcUsername.
    f.Secrets().secrets.insert(QStringLiteral("demo"), kDigest);

    f.Open();
    QCOMPARE(Globals::sGlbSearchLangs, (QStringList{"ger", "fre"}));
    for (const Setting &s : settings())
      QVERIFY2(mirror(f, s.key) == s.stored, qPrintable(QStringLiteral("%1: %2").arg(s.key, describe(mirror(f, s.key)))));
    QTRY_COMPARE_WITH_TIMEOUT(Globals::sGlbVcPassword, kDigest, TestSupport::kWaitMs);  // the keyring answers in its own time

    f.SetStored();  // what the quit writes, and only that
    f.Close();
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("sSearchLangs"), QStringList()), (QStringList{"ger", "fre"}));
    for (const Setting &s : settings())
      QVERIFY2(stored(f.Prefs(), s.key, s.stored) == s.stored, s.key);
    QCOMPARE(f.Secrets().secrets.value(QStringLiteral("demo")), kDigest);
    // Quitting must never write an sAppTitle key.
    QVERIFY(!f.Store().values.contains(QStringLiteral("sAppTitle")));
  }

  // A quit from the File menu whose keyring read gave no password keeps the
  // stored one: the keyring has not answered yet, refused to be read, or ran
  // out of patience. The user name is saved all the same.
  void quitKeepsAPasswordItNeverRead_data()
  {
    // late: the keyring holds the read unanswered. refuses: it rejects the read. silent: it holds
    // the read while the patience is cut to 50 ms, so the application gives up.
    QTest::addColumn<QString>("keyring");
    QTest::newRow("answers after the quit") << "late";
    QTest::newRow("refuses to be read") << "refuses";
    QTest::newRow("runs out of patience") << "silent";
  }

  void quitKeepsAPasswordItNeverRead()
  {
    QFETCH(QString, keyring);
    f.Prefs().SaveKey(QString::fromLatin1(VcAccount::kUsernameKey), QStringLiteral("demo"));
    AccountSecretStoreFake &secrets = f.Secrets();
    secrets.secrets.insert(QStringLiteral("demo"), kDigest);
    secrets.bRefuseReads = keyring == QLatin1String("refuses");
    // Held reads apply to "late" and "silent". "refuses" fails at once.
    secrets.bHold = !secrets.bRefuseReads;
    // The old patience is kept for restoring at the end. 600000 ms keeps "late" from timing out
    // during the test.
    const int patience =
      std::exchange(VcAccount::iKeyringPatienceMs, keyring == QLatin1String("silent") ? 50 : 600000);

    f.Open();
    // For "late" the read is still pending after opening. The other modes wait until loading has
    // ended without a password.
    if (keyring == QLatin1String("late"))
      QVERIFY(VcAccount::IsLoading());
    else
      QTRY_VERIFY_WITH_TIMEOUT(!VcAccount::IsLoading(), TestSupport::kWaitMs);
    QVERIFY(Globals::sGlbVcPassword.isEmpty());
    // Calls are cleared so any keyring access by the quit shows up: the quit must neither write
    // nor delete the stored password.
    secrets.calls.clear();
    QVERIFY(f.QuitFromFileMenu());
    f.Close();
    QCOMPARE(secrets.secrets.value(QStringLiteral("demo")), kDigest);
    QVERIFY2(secrets.calls.isEmpty(), qPrintable(secrets.calls.join(QStringLiteral(", "))));
    QCOMPARE(f.Prefs().LoadKey(QString::fromLatin1(VcAccount::kUsernameKey), QString()), QStringLiteral("demo"));

    // Patience and fake keyring are restored so later tests start clean.
    VcAccount::iKeyringPatienceMs = patience;
    secrets.bHold = secrets.bRefuseReads = false;
    secrets.held.clear();
    secrets.secrets.clear();
  }

  void workIntervalOfZeroOrLessIsTheDefault_data()
  {
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<int>("period");
    // 0 and -40 load as the default 100. 1 and 750 are kept as stored.
    QTest::newRow("zero") << qint64(0) << 100;
    QTest::newRow("negative") << qint64(-40) << 100;
    QTest::newRow("one") << qint64(1) << 1;
    QTest::newRow("slower") << qint64(750) << 750;
  }

  void workIntervalOfZeroOrLessIsTheDefault()
  {
    QFETCH(qint64, stored);
    QFETCH(int, period);
    f.Prefs().SaveKey(QStringLiteral("iProcessDelay"), stored);
    f.Open();
    for (int page = 0; page < kPanelPages; ++page)
      QCOMPARE(f.Fake(page)->tmrProcessGetInfo()->interval(), period);
    QCOMPARE(f.Fake(kUpload)->tmrProcessUploads()->interval(), period);
    // The Download panel's period is the one that is saved.
    f.Fake(kUpload)->tmrProcessGetInfo()->setInterval(999);
    f.Close();
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("iProcessDelay"), qint64(0)), qint64(period));
  }

  // A number stored outside what the application can use (an edited or
  // damaged file) loads as its default; one inside stays.
  void numbersOutOfRangeLoadAsDefaults_data()
  {
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<qint64>("loaded");
    // iMetaChapters: max and 7 (not offered) load as 0, 15 is kept. Concurrent conversions: 0
    // loads as 1, 5 is kept. Hearing impaired: 3 loads as 0.
    QTest::newRow("chapters, huge") << "iMetaChapters" << std::numeric_limits<qint64>::max() << qint64(0);
    QTest::newRow("chapters, not offered") << "iMetaChapters" << qint64(7) << qint64(0);
    QTest::newRow("chapters, offered") << "iMetaChapters" << qint64(15) << qint64(15);
    QTest::newRow("conversions, none") << "iMetaConcurrentconversions" << qint64(0) << qint64(1);
    QTest::newRow("conversions, five") << "iMetaConcurrentconversions" << qint64(5) << qint64(5);
    QTest::newRow("hearing impaired") << "iHearingImpaired" << qint64(3) << qint64(0);
    // Any other value than a page's sends such files to no page.
    QTest::newRow("videos open with no page") << "iOpenVidFilesWith" << qint64(-1) << qint64(-1);
    QTest::newRow("subtitles open with no page") << "iOpenSubFilesWith" << qint64(9) << qint64(9);
  }

  void numbersOutOfRangeLoadAsDefaults()
  {
    QFETCH(QString, key);
    QFETCH(qint64, stored);
    QFETCH(qint64, loaded);
    f.Prefs().SaveKey(key, stored);
    f.Open();
    QCOMPARE(mirror(f, key).toLongLong(), loaded);
    f.Close();
    // The -100 fallback would show a key the quit failed to write.
    QCOMPARE(f.Prefs().LoadKey(key, qint64(-100)), loaded);
  }

  void factoryDefaults()
  {
    // Every setting is stored away from its default, along with a language override, a save type,
    // a width, a password and a fresh cache file.
    for (const Setting &s : settings())
      storeTyped(f.Prefs(), s.key, s.stored);
    f.Prefs().SaveKey(QStringLiteral("sSearchLangs"), QStringList{"ger"});
    f.Prefs().SaveKey(QStringLiteral("AppleLanguages"), QStringList{"de"});
    f.Prefs().SaveKey(QStringLiteral("iSyncEncodingSave"), qint64(3));
    f.Prefs().SaveKey(QStringLiteral("iWinWidth"), qint64(1200));
    f.Secrets().secrets.insert(QStringLiteral("demo"), kDigest);
    QVERIFY(MethodsTools::CacheFolderCreate());
    const QString young = Globals::fiGlbCacheFolder + QStringLiteral("/young.jpg");
    // Age 0: even a brand-new cache file must be removed by the reset.
    touch(young, 0);
    frmMain *window = f.Open();
    // The Search bar is moved to 200 so the reset must return it to 508.
    bar(f, kSearch, 4)->move(200, 0);
    // The Sync page exists: its save-type popup is reset (a page built later
    // reads the stored save type, which the reset writes at once).
    QVERIFY(f.Fake(kSync));

    window->RestoreDefaults();
    for (const Setting &s : settings()) {
      // bShowColors is the one factory value that differs from its first-start default: true
      // instead of false.
      const QVariant factory = QLatin1String(s.key) == QLatin1String("bShowColors") ? QVariant(true) : s.byDefault;
      if (QLatin1String(s.key) != QLatin1String("sHostOverride"))
        QVERIFY2(mirror(f, s.key) == factory, s.key);
    }
    // The host override is compared with the computed default, since the list's empty string is
    // not it.
    QCOMPARE(Globals::sGlbHostOverride, SettingMirrors::DefaultHostOverride());
    QCOMPARE(Globals::sGlbSearchLangs, Globals::sGlbSearchLangsDefault);
    QVERIFY(Globals::sGlbVcPassword.isEmpty());
    QVERIFY(Globals::bGlbSSLTLS);
    for (int page = 0; page < kPanelPages; ++page)
      QCOMPARE(f.Fake(page)->tmrProcessGetInfo()->interval(), 100);
    QCOMPARE(f.Fake(kSync)->popSaveType()->currentIndex(), 0);
    QVERIFY(!QFile::exists(young));
    // The default layout comes with it.
    QVERIFY(window->isVisible());
    QCOMPARE(window->ContentSize(), QSize(1024, 560));
    QCOMPARE(bar(f, kSearch, 4)->x(), 508);
    // Written at once: the language override and the save type; the rest waits for the quit.
    QVERIFY(!f.Prefs().HasKey(QStringLiteral("AppleLanguages")));
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("iSyncEncodingSave"), qint64(-1)), qint64(0));
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("bAutoSave"), true), false);
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("iWinWidth"), qint64(0)), qint64(1200));
    f.Close();
    // After the quit, the factory values are stored: colours on, an empty user name and width
    // 1024.
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("bShowColors"), false), true);
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("sVcUsername"), QStringLiteral("x")), QString());
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("iWinWidth"), qint64(0)), qint64(1024));
  }

  void openingFrame_data()
  {
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("opens");
    // The main screen starts at y 25 and is 1400 × 875. The right screen, 1280 × 1024, lies beside
    // it.
    const QRect main(0, 25, 1400, 875);
    const QRect right(1400, 0, 1280, 1024);
    const QSize size(1024, 560);
    // Centred: the left 188 is (1400 − 1024) / 2.
    QTest::newRow("never placed: centred") << QRect(QPoint(-1, -1), size) << QList<QRect>{main}
                                           << QRect(QPoint(188, 130), size);
    // A top of -1 alone does not count as never placed. It is only raised to the screen's top, 25.
    QTest::newRow("top -1 alone: not centred, top raised") << QRect(QPoint(200, -1), size) << QList<QRect>{main}
                                                          << QRect(QPoint(200, 25), size);
    // A left beyond the edge is clamped to 0, while a frame partly beyond the right or bottom edge
    // stays where it is.
    QTest::newRow("left beyond the left edge") << QRect(QPoint(-500, 300), size) << QList<QRect>{main}
                                               << QRect(QPoint(0, 300), size);
    QTest::newRow("partly beyond the right edge: stays") << QRect(QPoint(1000, 300), size) << QList<QRect>{main}
                                                         << QRect(QPoint(1000, 300), size);
    QTest::newRow("bottom below the screen's edge: stays") << QRect(QPoint(100, 600), size) << QList<QRect>{main}
                                                           << QRect(QPoint(100, 600), size);
    // The height is cut to the screen's 875, and the top is raised to 25 so the whole frame fits.
    QTest::newRow("taller than the screen: height fitted, top raised")
      << QRect(100, 50, 1024, 1900) << QList<QRect>{main} << QRect(100, 25, 1024, 875);
    QTest::newRow("absurd size: the whole screen") << QRect(0, 25, 32000, 32000) << QList<QRect>{main} << main;
    QTest::newRow("never placed and too tall: fitted, then centred")
      << QRect(-1, -1, 1024, 1900) << QList<QRect>{main} << QRect(188, 25, 1024, 875);
    QTest::newRow("off every screen: centred on the main one") << QRect(QPoint(3000, 2000), size)
                                                               << QList<QRect>{main} << QRect(QPoint(188, 130), size);
    QTest::newRow("on a second screen: kept") << QRect(QPoint(1500, 100), size) << QList<QRect>{main, right}
                                              << QRect(QPoint(1500, 100), size);
    // Spanning 1000 to 2024, the frame has 400 px on the main screen and 624 on the right one. So
    // it moves onto the right screen, at x 1400.
    QTest::newRow("mostly on the second screen: moved onto it")
      << QRect(QPoint(1000, 100), size) << QList<QRect>{main, right} << QRect(QPoint(1400, 100), size);
    // The height is fitted to the second screen: 1024, with the top at 0.
    QTest::newRow("too tall on the second screen: fitted to that screen")
      << QRect(1500, 100, 1024, 1900) << QList<QRect>{main, right} << QRect(1500, 0, 1024, 1024);
    // Without the second screen, the stored frame is off every screen and is centred as on a first
    // start.
    QTest::newRow("second screen gone: back on the main one") << QRect(QPoint(1500, 100), size)
                                                               << QList<QRect>{main} << QRect(QPoint(188, 130), size);
  }

  void openingFrame()
  {
    QFETCH(QRect, stored);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, opens);
    // OpeningFrame is compared on given screens only, so the rows do not depend on the machine's
    // displays.
    QCOMPARE(WindowPlacement::OpeningFrame(stored, screens), opens);
  }

  // Reset Layout centres the window on the screen it stands on.
  void homeScreen_data()
  {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("home");
    QTest::newRow("on the main screen") << QRect(100, 100, 1024, 560) << QRect(0, 25, 1400, 875);
    QTest::newRow("on the second screen") << QRect(1500, 100, 1024, 560) << QRect(1400, 0, 1280, 1024);
    // Decided by the larger overlap: 400 px on the main screen against 624 on the second.
    QTest::newRow("mostly on the second screen") << QRect(1000, 100, 1024, 560) << QRect(1400, 0, 1280, 1024);
    QTest::newRow("off every screen: the main one") << QRect(5000, 3000, 1024, 560) << QRect(0, 25, 1400, 875);
  }

  void homeScreen()
  {
    QFETCH(QRect, frame);
    QFETCH(QRect, home);
    const QList<QRect> screens{QRect(0, 25, 1400, 875), QRect(1400, 0, 1280, 1024)};
    // HomeScreen returns the whole rectangle of the chosen screen.
    QCOMPARE(WindowPlacement::HomeScreen(frame, screens), home);
  }

  void windowStoredOffScreenOpensOnTheMainScreen()
  {
    // A position far beyond the primary screen.
    f.Prefs().SaveKey(QStringLiteral("iWinLeft"), qint64(9000));
    f.Prefs().SaveKey(QStringLiteral("iWinTop"), qint64(7000));
    frmMain *window = f.Open();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Only intersection and the top-left corner are checked, since the real screen's size varies.
    QVERIFY(screen.intersects(window->geometry()));
    QVERIFY(window->geometry().left() >= screen.left());
    QVERIFY(window->geometry().top() >= screen.top());
    QCOMPARE(window->ContentSize(), QSize(1024, 560));
  }

  // A stored frame larger than the screen opens fitted to it, so the lower
  // part of the window (the status bar with it) stays on the screen.
  void windowStoredLargerThanTheScreenIsFitted_data()
  {
    QTest::addColumn<qint64>("height");
    QTest::newRow("taller than the screen") << qint64(1900);
    QTest::newRow("absurdly high") << qint64(32000);
  }

  void windowStoredLargerThanTheScreenIsFitted()
  {
    QFETCH(qint64, height);
    f.Prefs().SaveKey(QStringLiteral("iWinLeft"), qint64(40));
    f.Prefs().SaveKey(QStringLiteral("iWinTop"), qint64(300));
    f.Prefs().SaveKey(QStringLiteral("iWinHeight"), height);
    frmMain *window = f.Open();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(screen.contains(window->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                              .arg(window->x())
                                                              .arg(window->y())
                                                              .arg(window->width())
                                                              .arg(window->height())));
    // Fitted: the frame starts at the screen's top and takes its full height, while the content
    // width stays 1024.
    QCOMPARE(window->geometry().top(), screen.top());
    QCOMPARE(window->height(), screen.height());
    QCOMPARE(window->ContentSize().width(), 1024);
  }

  void adjusterKeepsTheWindowBelowTheMenuBar_data()
  {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("after");
    // Menu bar height 25: a top of -30 becomes 25 at the same size. Tops at 25 or below are kept,
    // even with a left of -300, since only the top is adjusted.
    QTest::newRow("above: moved down, same size") << QRect(40, -30, 900, 500) << QRect(40, 25, 900, 500);
    QTest::newRow("at the top: kept") << QRect(40, 25, 900, 500) << QRect(40, 25, 900, 500);
    QTest::newRow("below: kept") << QRect(-300, 400, 900, 500) << QRect(-300, 400, 900, 500);
  }

  void adjusterKeepsTheWindowBelowTheMenuBar()
  {
    QFETCH(QRect, frame);
    QFETCH(QRect, after);
    QCOMPARE(WindowPlacement::BelowMenuBar(frame, 25), after);
  }

  void adjusterPutsTheOverlayScrollersBack()
  {
    frmMain *window = f.Open();
    QStyle *plain = QApplication::style();
    // The scroll bars are given the plain application style. One adjuster run must put the overlay
    // style back on each.
    for (int page : {kDownload, kUpload, kSearch, kAddToTV})
      f.Fake(page)->txtMetaData()->verticalScrollBar()->setStyle(plain);
    window->tmrAdjuster_Action();
    for (int page : {kDownload, kUpload, kSearch, kAddToTV})
      QCOMPARE(f.Fake(page)->txtMetaData()->verticalScrollBar()->style(), OverlayScrollStyle::instance());
    // The adjuster keeps running every 1000 ms.
    QCOMPARE(window->tmrAdjuster()->interval(), 1000);
    QVERIFY(window->tmrAdjuster()->isActive());
  }

  void firstStartPlacesTheSplittersByDefault()
  {
    f.Open();
    // The lower Add-to-TV bar sits 160 px above the bottom of the left panel, so its expected
    // place depends on that panel's height.
    const int lower = f.Fake(kAddToTV)->cvsLeftPanel()->height() - 160;
    QCOMPARE(barPositions(f), (QList<int>{508, 257, 508, 508, 257, 508, 257, lower, 508}));
  }

  void storedSplittersComeBackAndAreSaved()
  {
    KxPrefs &prefs = f.Prefs();
    // The window size is stored as well, so the stored bar positions fit inside the content.
    prefs.SaveKey(QStringLiteral("iWinWidth"), qint64(1100));
    prefs.SaveKey(QStringLiteral("iWinHeight"), qint64(640));
    // There is no iSplitter4. The Search bar takes the Download bar 1 value, 300.
    const QList<std::pair<const char *, int>> positions{{"iSplitter1", 300}, {"iSplitter2", 200}, {"iSplitter3", 600},
                                                        {"iSplitter5", 150}, {"iSplitter6", 400}, {"iSplitter7", 200},
                                                        {"iSplitter8", 350}, {"iSplitter9", 650}};
    for (const auto &[key, position] : positions)
      prefs.SaveKey(QString::fromLatin1(key), qint64(position));
    f.Open();
    // The Search panel's bar has no key: it stands with the Download panel's.
    QCOMPARE(barPositions(f), (QList<int>{300, 200, 600, 300, 150, 400, 200, 350, 650}));
    f.SetStored();
    f.Close();
    for (const auto &[key, position] : positions)
      QCOMPARE(f.Prefs().LoadKey(QString::fromLatin1(key), qint64(0)), qint64(position));
    // The stored height also comes back through the quit unchanged.
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("iWinHeight"), qint64(0)), qint64(640));
  }

  void resizingRefitsEveryPageAndSearchFollowsDownload()
  {
    frmMain *window = f.Open();
    // Download is shown while the Search bar, on a hidden page, is moved to 300. After the resize
    // it must follow Download to 608, not keep its own place.
    QCOMPARE(window->MainPanel()->Value(), kDownload);
    bar(f, kSearch, 4)->move(300, 0);
    window->ResizeContent(QSize(1224, 660));  // +200 wide: every vertical bar moves 100 along
    QCOMPARE(bar(f, kDownload, 1)->x(), 608);
    QCOMPARE(bar(f, kSearch, 4)->x(), 608);
    QCOMPARE(bar(f, kAddToTV, 9)->x(), 608);
    QCOMPARE(bar(f, kSync, 6)->x(), 608);
    // Pages not shown follow the window too: their parts fill the page.
    QCOMPARE(f.Fake(kAddToTV)->size(), f.Fake(kDownload)->size());
    // The Sync page's right panel must reach the page's last pixel column, width − 1.
    QCOMPARE(f.Fake(kSync)->findChild<QWidget *>(QStringLiteral("cvsRightPanel"))->geometry().right(),
             f.Fake(kSync)->width() - 1);
  }

  void resetLayoutRestoresTheDefaultLayout()
  {
    frmMain *window = f.Open();
    // The pages are built: the reset reaches those (the others take the
    // default places when built: tst_LazyPages).
    for (int page = 0; page < kPanelPages; ++page)
      QVERIFY(f.Fake(page));
    // The layout is changed in three ways: larger content, a moved Download bar and a stored
    // subtitle preview frame. The reset must undo all three.
    window->ResizeContent(QSize(1300, 700));
    bar(f, kDownload, 1)->move(200, 0);
    Globals::iGlbSubPreviewTopLeftWidthHeight = {10, 10, 400, 300};
    QVERIFY(window->WindowResetLayout()->isEnabled());
    window->WindowResetLayout()->trigger();
    QVERIFY(window->isVisible());
    QCOMPARE(window->ContentSize(), QSize(1024, 560));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Only horizontal centring is compared, against Centred on the primary screen's available
    // area.
    QCOMPARE(window->geometry().center().x(), WindowPlacement::Centred(window->size(), screen).center().x());
    const int lower = f.Fake(kAddToTV)->cvsLeftPanel()->height() - 160;
    QCOMPARE(barPositions(f), (QList<int>{508, 257, 508, 508, 257, 508, 257, lower, 508}));
    QVERIFY(Globals::iGlbSubPreviewTopLeftWidthHeight.isEmpty());
    // Only the AdjustColumnWidths calls are kept. All five pages must appear, in page order.
    QCOMPARE(FakeFeaturePanel::Calls().filter(QStringLiteral("AdjustColumnWidths")),
             (QStringList{"Download.AdjustColumnWidths", "Upload.AdjustColumnWidths", "Sync.AdjustColumnWidths",
                          "AddToTV.AdjustColumnWidths", "Search.AdjustColumnWidths"}));
  }
};

QUOR_TEST_MAIN(TestMainWindowSettings)
#include "tst_MainWindowSettings.moc"
