// The main window's control of the application: the menu bar and its
// commands, page switching, stopping, quitting (asking while conversions
// really run), closing, the relaunch through the service helper's "start",
// the slow part of start-up, and the standard editing of the Edit menu.
#include "common/MainWindowFixture.h"
#include "mainwindow/TrayPresence.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "app/App.h"
#include "state/Exceptions.h"
#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "util/SingleActionTimer.h"
#include "mainwindow/EditCommands.h"
#include "mainwindow/MainMenu.h"
#include "mainwindow/MainToolbarDisplaySegment.h"
#include "mainwindow/MainToolbarQuitButton.h"
#include "mainwindow/NSToolbarMain.h"
#include "mainwindow/PagePanel.h"
#include "pages/PanelRegistry.h"
#include "mainwindow/cntStatusBar.h"
#include "mainwindow/frmMain.h"
#include "helpers/DebugLog.h"
#include "i18n/AppLanguage.h"
#include "preferences/PreferencesHost.h"
#include "preferences/frmPreferences.h"
#include "support/clsMyHttpVersionCheck.h"

#include <QAccessible>
#include <QClipboard>
#include <QPointer>
#include <QComboBox>
#include <QElapsedTimer>
#include <QThread>
#include <QApplication>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

using namespace PanelRegistry;

namespace {

// Maps each action to its object name, so the menu checks compare order and content by name, with
// separators matched by the names they carry.
QStringList namesOf(const QList<QAction *> &items)
{
  QStringList names;
  for (const QAction *item : items)
    names << item->objectName();
  return names;
}

// Answers the quit question with the button of that caption once it shows.
// Answers the quit question with the button of that caption once it shows.
void answerQuitQuestionWith(const QString &caption)
{
  // The timer is parented to the application, not to a test, so it can outlive the calling test
  // function. It polls every 10 ms until a visible message box shows a button whose text equals
  // the caption exactly. A question that never shows leaves the timer polling.
  auto *watch = new QTimer(qApp);
  QObject::connect(watch, &QTimer::timeout, watch, [watch, caption] {
    // Dialogs are windows, so topLevelWidgets lists a message box whether or not it has a parent.
    // Hidden boxes left over from earlier questions are skipped.
    for (QWidget *w : QApplication::topLevelWidgets()) {
      auto *box = qobject_cast<QMessageBox *>(w);
      if (!box || !box->isVisible())
        continue;
      for (QAbstractButton *button : box->buttons()) {
        if (button->text() == caption) {
          // The watch is stopped and queued for deletion before the click, so no later tick can
          // press a button again in this box or in a later one.
          watch->deleteLater();
          watch->stop();
          button->click();
          return;
        }
      }
    }
  });
  watch->start(10);
}

// Searches only the window's children, so it finds questions parented to the main window. It
// returns the first visible one, or null when none shows.
QMessageBox *visibleQuestion(frmMain *window)
{
  for (QMessageBox *box : window->findChildren<QMessageBox *>()) {
    if (box->isVisible())
      return box;
  }
  return nullptr;
}

} // namespace

// Notes whether a widget has painted since the watch began.
class PaintWatch : public QObject
{
public:
  explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject *, QEvent *event) override
  {
    // Only the first Paint event starts the clock, so sinceFirst measures time from the first
    // paint on. Returning false lets the widget paint as usual.
    if (event->type() == QEvent::Paint && !seen) {
      seen = true;
      sinceFirst.start();
    }
    return false;
  }
  // Stays false for a widget that is never painted; the hidden-window check relies on that.
  bool seen = false;
  // Invalid until the first paint; the slow start-up test reads isValid to tell "no paint yet"
  // from a real elapsed time.
  QElapsedTimer sinceFirst;
};

// The fixture is shared by every test function. initTestCase installs it once, init stores the
// settings and opens the window before each test, and cleanup discards the window, so each test
// starts with a fresh frmMain.
class TestMainWindowControl : public QObject
{
  Q_OBJECT
  MainWindowFixture f;

private slots:
  // Runs once, before the first init.
  void initTestCase() { f.Install(); }

  void init()
  {
    // Comes before Open so that the window each test gets loads from the fixture's stored state.
    f.SetStored();
    f.Open();
  }

  // Drops the window, so the next init's Open builds a new one.
  void cleanup() { frmMain::DiscardInstance(); }

  void menuBarHoldsThreeMenusInOrder()
  {
    frmMain *window = f.Open();
    auto *bar = qobject_cast<MainMenu *>(window->menuBar());
    QVERIFY(bar);
    QCOMPARE(bar, MainMenu::instance());
    // The three top menus are compared by object name. The object named "About" is the File menu,
    // as the text check below shows.
    QCOMPARE(namesOf(bar->actions()), (QStringList{"About", "EditMenu", "WindowMenu"}));
    QCOMPARE(namesOf(window->About()->menu()->actions()),
             (QStringList{"FileOpen", "FileClearAll", "FileAbout", "FilePreferences", "UntitledSeparator1",
                          "FileCheckForUpdates", "UntitledSeparator2", "FileQuit"}));
    QCOMPARE(namesOf(window->EditMenu()->menu()->actions()),
             (QStringList{"EditUndo", "EditSeparator1", "EditCut", "EditCopy", "EditPaste", "EditClear",
                          "EditSeparator2", "EditSelectAll"}));
    // The Window menu is checked only by its count of 13 entries, not by its names.
    QCOMPARE(window->WindowMenu()->menu()->actions().size(), 13);
    QCOMPARE(window->About()->text(), QStringLiteral("File"));
    QCOMPARE(window->FileOpen()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QCOMPARE(window->GoConvertVideos()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_8));
    QVERIFY(window->FilePreferences()->shortcut().isEmpty());
    // KindOf sorts items by role: the About item becomes the application-menu item, Preferences
    // and Quit keep their own kinds, and any other item is Plain.
    QCOMPARE(MainMenu::KindOf(window->FileAbout()), MainMenu::Kind::ApplicationMenu);
    QCOMPARE(MainMenu::KindOf(window->FilePreferences()), MainMenu::Kind::Preferences);
    QCOMPARE(MainMenu::KindOf(window->FileQuit()), MainMenu::Kind::Quit);
    QCOMPARE(MainMenu::KindOf(window->FileOpen()), MainMenu::Kind::Plain);
    // This separator is not in the File menu list compared above, yet it must still exist as a
    // separator action.
    QVERIFY(window->UntitledSeparator0()->isSeparator());
  }

  void toolbarShowsTheFirstFourGoItemsOnly()
  {
    frmMain *window = f.Open();
    // Only the first four Go items show on the toolbar. The other four stay reachable through the
    // menu, as the next test shows by triggering them.
    for (QAction *item : {window->GoDownloadSubtitles(), window->GoUploadSubtitles(),
                          window->GoSynchronizeSubtitles(), window->GoAddtoTV()})
      QVERIFY2(item->isVisible(), qPrintable(item->objectName()));
    for (QAction *item : {window->GoMergeMetadata(), window->GoWatchfolders(), window->GoConvertSubtitles(),
                          window->GoConvertVideos()})
      QVERIFY2(!item->isVisible(), qPrintable(item->objectName()));
  }

  void menuHandlersNeedTheMainWindow()
  {
    QObject other;
    // An object other than the main window must make AddMenuHandlers throw RuntimeException
    // instead of wiring handlers onto it.
    QVERIFY_THROWS_EXCEPTION(RuntimeException, frmMain::instance()->AddMenuHandlers(&other));
  }

  // Each row gives the Go item's object name, the page index the main panel must show, the toolbar
  // segment selected, and the function name in the status bar. Page 4 is left out: Search is
  // reached only through setValue in the next test.
  void goItemsShowTheirPages_data()
  {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("segment");
    QTest::addColumn<QString>("function");
    const QString download = QStringLiteral("Download Subtitles - Automatic Search by Hash");
    QTest::newRow("Download") << "GoDownloadSubtitles" << 0 << 0 << download;
    QTest::newRow("Upload") << "GoUploadSubtitles" << 1 << 1 << "Upload Subtitles";
    QTest::newRow("Sync") << "GoSynchronizeSubtitles" << 2 << 2 << "Synchronize Subtitles";
    QTest::newRow("Add to TV") << "GoAddtoTV" << 3 << 3 << "Add to TV";
    // The empty pages keep the segment and the title of the page before.
    QTest::newRow("Merge Metadata") << "GoMergeMetadata" << 5 << 2 << "Synchronize Subtitles";
    QTest::newRow("Watch Folders") << "GoWatchfolders" << 6 << 2 << "Synchronize Subtitles";
    QTest::newRow("Convert Subtitles") << "GoConvertSubtitles" << 7 << 2 << "Synchronize Subtitles";
    QTest::newRow("Convert Videos") << "GoConvertVideos" << 8 << 2 << "Synchronize Subtitles";
  }

  void goItemsShowTheirPages()
  {
    QFETCH(QString, item);
    QFETCH(int, page);
    QFETCH(int, segment);
    QFETCH(QString, function);
    frmMain *window = frmMain::instance();
    // Sync is shown first, so pages without a segment of their own inherit segment 2 and the Sync
    // title. Starting from another page would change the expected values of the last four rows.
    window->GoSynchronizeSubtitles()->trigger();
    window->MenuItem(item)->trigger();
    // Value is the index of the page the main panel shows.
    QCOMPARE(window->MainPanel()->Value(), page);
    QVERIFY(window->MainPanel()->Page(page)->isVisible());
    QCOMPARE(window->oMainToolbar->BtDisplay->selectedSegment(), segment);
    QCOMPARE(window->cntStatusBar1()->Text().sFunctionName, function);
    QVERIFY(window->cntStatusBar1()->Text().bShowFunction);
  }

  void searchPageKeepsTheSegmentAndTitle()
  {
    frmMain *window = frmMain::instance();
    window->GoUploadSubtitles()->trigger();
    // Search is shown by setting the panel value directly, right after Upload. So segment 1 and
    // the Upload title must carry over.
    window->MainPanel()->setValue(kSearch);
    QVERIFY(f.Fake(kSearch)->isVisible());
    QCOMPARE(window->oMainToolbar->BtDisplay->selectedSegment(), 1);
    QCOMPARE(window->cntStatusBar1()->Text().sFunctionName, QStringLiteral("Upload Subtitles"));
  }

  void clearAllAndOpenActOnThePageShown_data()
  {
    // Each row gives the page, the File item triggered, the focus set-up and the exact calls the
    // fake panels must record. An empty list means the item does nothing on that page.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("item");
    // "subtitles": the Add-to-TV subtitle list has the focus; "left": it had
    // it, then the focus went outside the page.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("clear Download") << 0 << "FileClearAll" << "" << QStringList{"Download.ClearAll"};
    QTest::newRow("clear Add to TV, subtitles focused") << 3 << "FileClearAll" << "subtitles"
                                                        << QStringList{"AddToTV.ClearAll"};
    QTest::newRow("clear Search") << 4 << "FileClearAll" << "" << QStringList{"Search.ClearAll"};
    QTest::newRow("clear empty page") << 6 << "FileClearAll" << "" << QStringList{};
    QTest::newRow("open Sync") << 2 << "FileOpen" << "" << QStringList{"Sync.AddMediaDialog"};
    QTest::newRow("open Add to TV videos") << 3 << "FileOpen" << "" << QStringList{"AddToTV.AddMediaDialog"};
    QTest::newRow("open Add to TV subtitles") << 3 << "FileOpen" << "subtitles"
                                              << QStringList{"AddToTV.AddMediaDialogSub"};
    QTest::newRow("open Add to TV, the focus gone from the subtitles")
      << 3 << "FileOpen" << "left" << QStringList{"AddToTV.AddMediaDialog"};
    QTest::newRow("open on Search: nothing") << 4 << "FileOpen" << "" << QStringList{};
    QTest::newRow("open on an empty page: nothing") << 8 << "FileOpen" << "" << QStringList{};
  }

  void clearAllAndOpenActOnThePageShown()
  {
    QFETCH(int, page);
    QFETCH(QString, item);
    QFETCH(QString, focus);
    QFETCH(QStringList, calls);
    frmMain *window = frmMain::instance();
    window->MainPanel()->setValue(page);
    // The window is activated first so the list can really take the focus. QTRY_COMPARE spins the
    // event loop until the focus change has arrived.
    if (!focus.isEmpty()) {
      window->activateWindow();
      f.Fake(kAddToTV)->lbxSubsFound->setFocus();
      QTRY_COMPARE(QApplication::focusWidget(), f.Fake(kAddToTV)->lbxSubsFound);
    }
    if (focus == QLatin1String("left")) {
      // The page still names the list as its focused control.
      window->setFocus();
      QTRY_COMPARE(QApplication::focusWidget(), window);
      // The page still reports the list as its focused child after the focus left, yet the row
      // expects the videos dialog. So Open follows the application's current focus, not the page's
      // remembered one.
      QCOMPARE(f.Fake(kAddToTV)->focusWidget(), f.Fake(kAddToTV)->lbxSubsFound);
    }
    // Calls is one static record shared by all fake panels. It is cleared here so only this item's
    // calls are compared.
    FakeFeaturePanel::Calls().clear();
    window->MenuItem(item)->trigger();
    // Open's dialog comes once the press has returned: a call made after
    // the item's, on the window, finds it made.
    bool after = false;
    QTimer::singleShot(0, window, [&after] { after = true; });
    // QTRY_VERIFY spins the event loop until the flag is set. Only then is the record compared,
    // with exact equality, so a second dialog or a stray call fails the row.
    QTRY_VERIFY(after);
    QCOMPARE(FakeFeaturePanel::Calls(), calls);
  }

  // Open pressed again before its dialog came opens one dialog; pressed
  // once that one has closed, it opens the next.
  void openPressedAgainMeanwhileOpensOnce()
  {
    frmMain *window = frmMain::instance();
    window->MainPanel()->setValue(2);
    FakeFeaturePanel::Calls().clear();
    // Two triggers back to back, before the event loop runs: the second must be absorbed while the
    // first dialog is still pending, leaving exactly one recorded call.
    window->FileOpen()->trigger();
    window->FileOpen()->trigger();
    QTRY_COMPARE(FakeFeaturePanel::Calls(), QStringList{"Sync.AddMediaDialog"});
    // The first dialog call has been recorded and returned by now, so this third trigger is
    // accepted and records a second call.
    window->FileOpen()->trigger();
    QTRY_COMPARE(FakeFeaturePanel::Calls(), (QStringList{"Sync.AddMediaDialog", "Sync.AddMediaDialog"}));
  }

  void stopAllStopsThePanelsInOrderThenRecounts()
  {
    frmMain *window = frmMain::instance();
    // Every page's get-info timer is started, so each StopAll has running work to stop.
    for (int page = 0; page < kPanelPages; ++page)
      f.Fake(page)->tmrProcessGetInfo()->start();
    // The status text is cleared so the startsWith check below proves that a recount wrote it
    // afresh.
    window->cntStatusBar1()->Text().sStatusBarText.clear();
    FakeFeaturePanel::Calls().clear();
    // The signal is emitted directly, as the status bar's stop control would. The calls must come
    // in page order: Download, Upload, Sync, AddToTV, Search.
    emit window->cntStatusBar1()->StopAllRequested();
    QCOMPARE(FakeFeaturePanel::Calls(), (QStringList{"Download.StopAll", "Upload.StopAll", "Sync.StopAll",
                                                     "AddToTV.StopAll", "Search.StopAll"}));
    // The recount shows its figures.
    QVERIFY(window->cntStatusBar1()->Text().sStatusBarText.startsWith(QStringLiteral("Workers")));
  }

  void quitWithoutRunningConversionsAsksNothing()
  {
    frmMain *window = frmMain::instance();
    // The figure the panel noted last says two, but none runs any more.
    f.Fake(kAddToTV)->iActiveConversions = 2;
    f.Fake(kAddToTV)->iRunningConversions = 0;
    // quits records one value per quit reaching the fixture. It is cleared so the single entry 0
    // proves exactly one quit.
    f.quits.clear();
    window->FileQuit()->trigger();
    QVERIFY(visibleQuestion(window) == nullptr);
    // With nothing running, the quit goes straight through: no question is shown, the window is
    // hidden and the global closing flag is set.
    QCOMPARE(f.quits, QList<int>{0});
    QVERIFY(!window->isVisible());
    QVERIFY(Globals::bGlbIsClosing);
  }

  // Asked by the menu while the window shows, by the toolbar's Quit pressed
  // through the accessible tree, or by the tray's Quit while the
  // application is hidden: "Don't Quit" goes on with the Add-to-TV page
  // shown in either case. The press returns before the question opens.
  void quitWhileConvertingAsks_data()
  {
    // answer is the caption to click, quits says whether the application must end, and road is how
    // Quit is requested: menu, tray or screen reader.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("quits");
    QTest::addColumn<QString>("road");
    QTest::newRow("Don't Quit") << "Don't Quit" << false << "menu";
    QTest::newRow("Quit") << "Quit" << true << "menu";
    QTest::newRow("Don't Quit, from the tray while hidden") << "Don't Quit" << false << "tray";
    QTest::newRow("Quit, pressed by a screen reader") << "Quit" << true << "screen reader";
    QTest::newRow("Don't Quit, pressed by a screen reader") << "Don't Quit" << false << "screen reader";
  }

  void quitWhileConvertingAsks()
  {
    QFETCH(QString, answer);
    QFETCH(bool, quits);
    QFETCH(QString, road);
    frmMain *window = frmMain::instance();
    // A single running conversion is enough to make every road ask.
    f.Fake(kAddToTV)->iRunningConversions = 1;
    f.quits.clear();
    FakeFeaturePanel::Calls().clear();
    if (road == QLatin1String("tray")) {
      // Replacing fnAvailable makes the tray count as present, so close() only hides the window.
      // It is reset afterwards so later tests see the default.
      TrayPresence::fnAvailable = [] { return true; };
      // close() returning false means the close was refused and the window only hidden.
      QVERIFY(!window->close());
      QVERIFY(!window->isVisible());
      window->Tray()->QuitAction()->trigger();
      TrayPresence::fnAvailable = {};
    } else if (road == QLatin1String("screen reader")) {
      // The toolbar Quit button is pressed through its accessibility press action, the way a
      // screen reader would, rather than by a mouse click.
      QAccessibleInterface *quit = QAccessible::queryAccessibleInterface(window->oMainToolbar->BtQuit.data());
      QVERIFY(quit && quit->actionInterface());
      quit->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      // Pressed again while the question is on its way: still one question.
      quit->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else {
      window->FileQuit()->trigger();
    }
    // The press has returned with nothing asked yet; the question follows.
    QVERIFY(visibleQuestion(window) == nullptr);
    QVERIFY(f.quits.isEmpty());
    int questions = 0;
    QTimer count;
    // Polls every 5 ms and counts each distinct visible box. The QPointer turns null when a box is
    // deleted, so a new box that reuses the same address still counts as a second question. The
    // lambda is mutable so seen can change between ticks.
    connect(&count, &QTimer::timeout, &count, [&questions, window, seen = QPointer<QMessageBox>()]() mutable {
      QMessageBox *box = visibleQuestion(window);
      if (box && box != seen) {
        seen = box;
        ++questions;
      }
    });
    count.start(5);
    answerQuitQuestionWith(answer);
    // A quit is shown by a recorded quit. Staying is shown by SelectFirstConverting on the
    // Add-to-TV panel. Both are waited for up to kWaitMs.
    if (quits)
      QTRY_COMPARE_WITH_TIMEOUT(f.quits.size(), 1, TestSupport::kWaitMs);
    else
      QTRY_VERIFY_WITH_TIMEOUT(FakeFeaturePanel::Calls().contains(QStringLiteral("AddToTV.SelectFirstConverting")),
                               TestSupport::kWaitMs);
    QCOMPARE(questions, 1);
    // The closing flag must be set exactly when the answer was Quit, and stay clear after Don't
    // Quit.
    QCOMPARE(Globals::bGlbIsClosing.load(), quits);
    QTRY_VERIFY(visibleQuestion(window) == nullptr);
    if (!quits) {
      QVERIFY(window->isVisible());
      QCOMPARE(window->MainPanel()->Value(), kAddToTV);
      QVERIFY(FakeFeaturePanel::Calls().contains(QStringLiteral("AddToTV.SelectFirstConverting")));
      // Don't Quit must leave the running conversions alone: no StopAll reaches the Add-to-TV
      // panel.
      QVERIFY(!FakeFeaturePanel::Calls().contains(QStringLiteral("AddToTV.StopAll")));
    }
  }

  void closingTheWindowHidesTheApplication()
  {
    // With the tray present, closing must hide the window without quitting or setting the closing
    // flag.
    TrayPresence::fnAvailable = [] { return true; };
    frmMain *window = frmMain::instance();
    QVERIFY(window->isVisible());
    f.quits.clear();
    QVERIFY(!window->close());
    QVERIFY(!window->isVisible());
    QVERIFY(!Globals::bGlbIsClosing);
    QVERIFY(f.quits.isEmpty());
    // The application-reopen Apple event (class aevt, id rapp) is handed to the app's handler and
    // must show the hidden window again.
    App::instance()->Event_HandleAppleEvent(QStringLiteral("aevt"), QStringLiteral("rapp"));
    QVERIFY(window->isVisible());
    TrayPresence::fnAvailable = {};
  }

  void closeEventStopsCancelsSavesAndCleans()
  {
    frmMain *window = frmMain::instance();
    // The pages are built (closing reaches only those).
    for (int page = 0; page < kPanelPages; ++page)
      QVERIFY(f.Fake(page));
    // The temp folder path must be set. A file is written inside it, so the later existence check
    // proves the whole folder is removed, contents included.
    const QString temp = Globals::fiGlbTempFolder;
    QVERIFY(!temp.isEmpty());
    QFile(temp + QStringLiteral("/job.json")).open(QIODevice::WriteOnly);
    // Two deferred calls are queued 50 ms ahead. Closing must cancel both, so each pending count
    // below must read zero.
    SingleActionTimer::CallLater(50, window->cntStatusBar1(), &cntStatusBar::Update);
    SingleActionTimer::CallLater(50, window, &frmMain::InitSlow);
    // A distinctive value, read back below as the stored iNextVersionCheck, proves that closing
    // saves it.
    window->dNextVersionCheck = 1234.5;
    f.quits.clear();
    FakeFeaturePanel::Calls().clear();
    window->Event_Close();
    QVERIFY(Globals::bGlbIsClosing);
    QCOMPARE(SingleActionTimer::PendingCalls(nullptr, &cntStatusBar::Update), 0);
    QCOMPARE(SingleActionTimer::PendingCalls(nullptr, &frmMain::InitSlow), 0);
    // CancelPendingUpdates reaches only the first four pages. Search is not among them.
    QCOMPARE(FakeFeaturePanel::Calls(),
             (QStringList{"Download.CancelPendingUpdates", "Upload.CancelPendingUpdates",
                          "Sync.CancelPendingUpdates", "AddToTV.CancelPendingUpdates"}));
    QVERIFY(!QFileInfo::exists(temp));
    QCOMPARE(f.Prefs().LoadKey(QStringLiteral("iNextVersionCheck"), 0.0), 1234.5);
    QCOMPARE(f.quits, QList<int>{0});
    // The closing flag and the temp folder are restored so later tests start from the usual state.
    Globals::bGlbIsClosing = false;
    QDir().mkpath(temp);
  }

  void relaunchReachesTheServiceHelper()
  {
    // A copy of the service helper beside a stand-in of the application, so
    // that the helper's relaunch starts the stand-in.
    QTemporaryDir app;
    // The helper copy goes into Helpers beneath the temporary directory. QUORLIGHT_HELPERS points
    // there during the call, so the application runs this copy.
    QVERIFY(QDir(app.path()).mkpath(QStringLiteral("Helpers")));
    const QString helper = app.filePath(QStringLiteral("Helpers/quoros"));
    QVERIFY(QFile::copy(qEnvironmentVariable("QUORLIGHT_HELPERS") + QStringLiteral("/quoros"), helper));
    const QString started = app.filePath(QStringLiteral("started"));
    QFile program(app.filePath(frmMain::RelaunchName()));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write(QStringLiteral("#!/bin/sh\necho relaunched > '%1'\n").arg(started).toUtf8());
    program.close();
    // Owner execute permission lets the helper run the script.
    QVERIFY(program.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    const QString record = app.filePath(QStringLiteral("requests.jsonl"));
    const QByteArray helpers = qgetenv("QUORLIGHT_HELPERS");
    // The environment is changed only around ShellRestartApp and restored right after it.
    // QUOROS_RECORD names the file where the helper writes its requests, one JSON object per line.
    qputenv("QUORLIGHT_HELPERS", app.filePath(QStringLiteral("Helpers")).toLocal8Bit());
    qputenv("QUOROS_RECORD", record.toLocal8Bit());
    frmMain::instance()->ShellRestartApp();
    qputenv("QUORLIGHT_HELPERS", helpers);
    qunsetenv("QUOROS_RECORD");

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(started), TestSupport::kWaitMs);
    QFile requests(record);
    QVERIFY(requests.open(QIODevice::ReadOnly));
    // Only the first line is read: that request's argv must be "start" followed by the relaunch
    // name.
    const QJsonObject request = QJsonDocument::fromJson(requests.readLine()).object();
    QCOMPARE(request.value(QStringLiteral("argv")).toVariant().toStringList(),
             (QStringList{"start", frmMain::RelaunchName()}));
  }

  // The relaunch asks first while conversions run: "Don't Quit" keeps this
  // copy on the Add-to-TV page and starts no relaunch helper, so no second
  // copy starts once the conversions are over. The preferences window stays
  // open on the language in use, which stays the one for the next start.
  void relaunchRefusedStartsNoCopy()
  {
    frmMain *window = frmMain::instance();
    f.Fake(kAddToTV)->iRunningConversions = 1;
    f.quits.clear();
    // Both language globals are set to "en", so the popup's entry in use is English and German is
    // a different entry.
    Globals::sGlbLanguageSystem = "en";
    Globals::sGlbLanguageApp = "en";
    frmPreferences *prefs = frmPreferences::instance();
    prefs->Show();
    const int inUse = prefs->popAppLanguage()->currentIndex();
    const int german = prefs->popAppLanguage()->findData(QStringLiteral("de"));
    // findData gives -1 for a missing entry. The second check makes choosing German a real change
    // of language.
    QVERIFY(german > 0 && german != inUse);
    // The debug log is switched on and cleared, so any helper request made by the choice would
    // appear in its text as "Request: quoros start".
    DebugLog::SetOn(true);
    DebugLog::Clear();
    // The hook answers yes to the relaunch prompt without a dialog. The quit question then follows
    // because a conversion runs, and the watch answers it with Don't Quit.
    frmPreferences::fnAskRelaunch = [](const QString &) { return true; };
    answerQuitQuestionWith(QStringLiteral("Don't Quit"));
    prefs->popAppLanguage()->setCurrentIndex(german);
    // The hook is cleared so the second choice below can install its own.
    frmPreferences::fnAskRelaunch = nullptr;
    const QString log = DebugLog::Text();
    DebugLog::SetOn(false);
    QVERIFY2(!log.contains(QStringLiteral("Request: quoros start")), qPrintable(log));
    QVERIFY(f.quits.isEmpty());
    QVERIFY(!Globals::bGlbIsClosing);
    QVERIFY(window->isVisible());
    QCOMPARE(window->MainPanel()->Value(), kAddToTV);

    QVERIFY(prefs->isVisible());
    // The popup is back on the entry in use, and the stored AppleLanguages key is still absent, as
    // the "none" fallback shows.
    QCOMPARE(prefs->popAppLanguage()->currentIndex(), inUse);
    QCOMPARE(f.Prefs().LoadKey(QString::fromLatin1(AppLanguage::kAppleLanguagesKey), QStringList{"none"}),
             QStringList{"none"});
    // The window goes on as before: the choice asks again, and it closes.
    QString askedAgain;
    // This hook records the language code it is asked about and answers no, so nothing relaunches.
    frmPreferences::fnAskRelaunch = [&](const QString &code) {
      askedAgain = code;
      return false;
    };
    prefs->popAppLanguage()->setCurrentIndex(german);
    frmPreferences::fnAskRelaunch = nullptr;
    QCOMPARE(askedAgain, QStringLiteral("de"));
    // The QPointer turns null once the preferences window is deleted. The wait below proves that
    // closing destroys it.
    QPointer<frmPreferences> gone = prefs;
    prefs->close();
    QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), TestSupport::kWaitMs);
  }

  void slowStartUpFinishesTheMenuAndReadsTheNextCheck()
  {
    // The next check is stored an hour ahead. The later comparison against now + 3000 (margin
    // below 3600) proves the value was read, not reset.
    f.Prefs().SaveKey(QStringLiteral("iNextVersionCheck"), clsMyHttpVersionCheck::NowSeconds() + 3600);
    frmMain *window = f.Open(true);
    // Right after opening, the About item still has its short text. The slow part of start-up
    // renames it, so the renaming marks that the slow part ran.
    QCOMPARE(window->FileAbout()->text(), QStringLiteral("About"));
    QTRY_COMPARE_WITH_TIMEOUT(window->FileAbout()->text(), QStringLiteral("About..."), TestSupport::kWaitMs);
    QCOMPARE(window->FilePreferences()->text(), QStringLiteral("Preferences..."));
    QCOMPARE(window->FileOpen()->text(), QStringLiteral("Open..."));
    QCOMPARE(window->FileCheckForUpdates()->text(), QStringLiteral("Check For Update.."));
    QVERIFY(window->dNextVersionCheck > clsMyHttpVersionCheck::NowSeconds() + 3000);
    // These globals are set in the slow part, so they are checked only after the renaming has been
    // seen.
    QVERIFY(Globals::sGlbVersionCheckJsonFile.endsWith(QStringLiteral("/versionchk.json")));
    QVERIFY(Globals::sGlbUserAgentFake.startsWith(QStringLiteral("Mozilla/5.0")));
  }

  // The log-in and the version check wait for the window's first paint; a
  // window that never paints gets them after a bounded wait.
  void slowStartUpWaitsForTheFirstPaint()
  {
    f.Prefs().SaveKey(QStringLiteral("iNextVersionCheck"), clsMyHttpVersionCheck::NowSeconds() + 3600);
    frmMain *window = f.Open(true);
    // The watch is installed before the event loop runs, so it catches the window's first paint.
    PaintWatch painted(window);
    // A busy machine: the first paint comes late after the window opened,
    // and the slow start-up still leaves its whole delay after it.
    QThread::msleep(80);
    // When the slow start-up names the About item: its delay after the paint.
    qint64 afterPaintMs = -1;
    // changed fires on every change to the action. Only the first change to "About..." is timed.
    // -2 marks a renaming that came before any paint.
    connect(window->FileAbout(), &QAction::changed, window, [&] {
      if (afterPaintMs < 0 && window->FileAbout()->text() == QLatin1String("About..."))
        afterPaintMs = painted.sinceFirst.isValid() ? painted.sinceFirst.elapsed() : -2;
    });
    QTRY_COMPARE_WITH_TIMEOUT(window->FileAbout()->text(), QStringLiteral("About..."), TestSupport::kWaitMs);
    QVERIFY(painted.seen);
    // The slow part must come at least 100 ms after the first paint, despite the 80 ms late paint.
    QVERIFY2(afterPaintMs >= 100, qPrintable(QString::number(afterPaintMs)));

    // Second part: a fresh window that never paints must still get the slow part after a bounded
    // wait.
    frmMain::DiscardInstance();
    QElapsedTimer sinceOpen;
    sinceOpen.start();
    window = f.Open(true);
    // The window is hidden before the event loop runs, so it is never painted. The seen check
    // below confirms that.
    window->hide();
    PaintWatch hidden(window);
    QTRY_COMPARE_WITH_TIMEOUT(window->FileAbout()->text(), QStringLiteral("About..."), TestSupport::kWaitMs);
    QVERIFY(!hidden.seen);
    // The bounded wait is at least 2000 ms from the opening. So kWaitMs must exceed 2000 for the
    // wait above to succeed.
    QVERIFY2(sinceOpen.elapsed() >= 2000, qPrintable(QString::number(sinceOpen.elapsed())));
  }

  void editCommandsActOnTheFocusedField_data()
  {
    // Each row gives the command as an int, whether the field is read-only, and the text and
    // clipboard expected afterwards. Every row starts from "Lantern Keeper" with "Keeper" selected
    // and "pasted" on the clipboard.
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    using C = EditCommands::Command;
    // Cut removes "Keeper", leaving "Lantern ", and puts "Keeper" on the clipboard. Copy keeps the
    // text and copies "Keeper". Delete removes the selection without touching the clipboard.
    // Read-only fields change nothing, not even the clipboard.
    QTest::newRow("cut") << int(C::Cut) << false << "Lantern " << "Keeper";
    QTest::newRow("copy") << int(C::Copy) << false << "Lantern Keeper" << "Keeper";
    QTest::newRow("paste over the selection") << int(C::Paste) << false << "Lantern pasted" << "pasted";
    QTest::newRow("delete") << int(C::Clear) << false << "Lantern " << "pasted";
    QTest::newRow("cut in a read-only field: nothing") << int(C::Cut) << true << "Lantern Keeper" << "pasted";
    QTest::newRow("paste in a read-only field: nothing") << int(C::Paste) << true << "Lantern Keeper" << "pasted";
  }

  void editCommandsActOnTheFocusedField()
  {
    QFETCH(int, command);
    QFETCH(bool, readOnly);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    // The clipboard is reset on every row, so each row starts from "pasted" whatever the row
    // before it left there.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QLineEdit field(QStringLiteral("Lantern Keeper"));
    field.setReadOnly(readOnly);
    // setSelection(8, 6) selects characters 8 to 13, the word "Keeper" after "Lantern ".
    field.setSelection(8, 6);
    // The field is passed in directly, so the command acts on it without it having the focus.
    EditCommands::Perform(EditCommands::Command(command), &field);
    QCOMPARE(field.text(), text);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
  }
};

QUOR_TEST_MAIN(TestMainWindowControl)
#include "tst_MainWindowControl.moc"
