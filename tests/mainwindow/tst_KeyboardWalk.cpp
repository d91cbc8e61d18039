// The program as a keyboard-only user meets it, with the real pages and the
// stand-in helpers: from the start, with keys alone (sent to the control
// that holds the focus), it reaches every page, the Preferences pages and
// Info through the menu bar and the windows' keys, opens the menu of each
// list at its selected row (the file lists, the found lists, the previews)
// and runs an item, presses the drawn controls that take no focus by their
// keys, and stops all work. Every
// control the focus meets on the way, and every menu item, has a name for a
// screen reader.
#include "common/MainWindowFixture.h"
#include "common/PopupMenuTexts.h"
#include "common/OneTitleCatalogue.h"
#include "common/QuorosFixture.h"
#include "common/RealPages.h"
#include "common/TestMain.h"
#include "common/TestWait.h"
#include "common/WalkInputs.h"
#include "addtotv/AddToTvVideos.h"
#include "tools/QuorosHarness.h"

#include "addtotv/cntAddToTV.h"
#include "controls/CuePreviewModel.h"
#include "controls/ListBox.h"
#include "download/cntDownload.h"
#include "found/SubsFoundModel.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/LoginIndicator.h"
#include "mainwindow/StatusStopButton.h"
#include "mainwindow/cntStatusBar.h"
#include "mock/FileRevealerFake.h"
#include "pages/PageId.h"
#include "platform/DesktopServices.h"
#include "preferences/frmPreferences.h"
#include "pages/MetaEditorLink.h"
#include "search/cntSearch.h"
#include "search/frmEditMetaData.h"
#include "state/records/structMetaData.h"
#include "services/DesktopOpen.h"
#include "services/WebHosts.h"
#include "support/frmDebug.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "state/records/structSubList.h"
#include "support/frmInfo.h"
#include "sync/SyncQueueModel.h"
#include "sync/cntSync.h"

#include <QAccessible>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QWindow>

using TestSupport::kWaitMs;

class tst_KeyboardWalk : public QObject
{
  Q_OBJECT

  MainWindowFixture f;
  QTemporaryDir m_dir;
  FileRevealerFake *m_revealer = nullptr;
  // The controls and menu items met without a name, by what they are.
  QStringList m_unnamed;

  QString MakeFile(const QString &name) { return WalkInputs::SampleFile(m_dir.filePath(name)); }

  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    WalkInputs::Press(key, modifiers);
  }

  void CheckNamed(QWidget *control)
  {
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
    if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
      m_unnamed << QStringLiteral("%1 (%2)").arg(control->objectName(), control->metaObject()->className());
  }

  // Tab from the focused control round the window's chain, back to where it
  // began: every control the focus meets is named.
  void TabAround()
  {
    QWidget *first = QApplication::focusWidget();
    QVERIFY(first);
    CheckNamed(first);
    for (int step = 0; step < 80; ++step) {
      Press(Qt::Key_Tab);
      QWidget *now = QApplication::focusWidget();
      QVERIFY(now);
      if (now == first)
        return;
      CheckNamed(now);
    }
    QFAIL("the Tab chain does not come round");
  }

  // Opens the focused list's menu with the key given, names its items, and
  // chooses the item of that tag with the arrow keys and Return; false when
  // the menu had no such item.
  bool RunMenuItem(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &tag)
  {
    bool chosen = false;
    OnNextPopupMenu([&] { Press(key, modifiers); },
                    [&](QMenu *menu) {
                      QAccessibleInterface *face = QAccessible::queryAccessibleInterface(menu);
                      for (int i = 0; face && i < face->childCount(); ++i) {
                        QAccessibleInterface *item = face->child(i);
                        if (item->role() != QAccessible::Separator && item->text(QAccessible::Name).trimmed().isEmpty())
                          m_unnamed << QStringLiteral("menu item %1 of %2").arg(i).arg(tag);
                      }
                      for (int i = 0; i < menu->actions().size(); ++i) {
                        QTest::keyClick(menu, Qt::Key_Down);
                        if (menu->activeAction() && menu->activeAction()->data().toString() == tag) {
                          chosen = true;
                          QTest::keyClick(menu, Qt::Key_Return);
                          return;
                        }
                      }
                      QTest::keyClick(menu, Qt::Key_Escape);
                    });
    return chosen;
  }

  // The page a key of the window shows, with the focus in it.
  void ShowByKey(frmMain *window, Qt::Key key, Qt::KeyboardModifiers modifiers, PageId page)
  {
    Press(key, modifiers);
    QTRY_VERIFY_WITH_TIMEOUT(window->ShownPage() == page, kWaitMs);
    FeaturePanel *panel = window->FindPage(page);
    QVERIFY(panel);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() && panel->isAncestorOf(QApplication::focusWidget()),
                             kWaitMs);
  }

  // Tab to the control of that name, from the focused one.
  static bool TabTo(const QString &name) { return WalkInputs::TabTo(name); }

private slots:
  void initTestCase()
  {
    f.Install();
    DropTypes::Initialize();
    RealPages::Register();
    m_revealer = new FileRevealerFake;
    Platform::setFileRevealer(std::unique_ptr<FileRevealer>(m_revealer));
  }

  void cleanup() { f.Close(); }

  // Every page by its key, each page's Tab chain walked round.
  void everyPageByItsKey()
  {
    m_unnamed.clear();
    frmMain *window = f.Open();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const std::pair<Qt::Key, PageId> pages[] = {{Qt::Key_2, PageId::Upload},
                                                {Qt::Key_3, PageId::Sync},
                                                {Qt::Key_4, PageId::AddToTV},
                                                {Qt::Key_1, PageId::Download}};
    for (const auto &[key, page] : pages) {
      ShowByKey(window, key, Qt::ControlModifier, page);
      TabAround();
    }
    // The Search page: the Download page's manual-search key.
    ShowByKey(window, Qt::Key_F, Qt::ControlModifier, PageId::Search);
    TabAround();
    QVERIFY2(m_unnamed.isEmpty(), qPrintable(m_unnamed.join(QStringLiteral(", "))));
  }

  // File > Preferences through the menu bar (Alt, then the arrows), each of
  // its pages by Control+Page Down with its Tab chain walked, Info by F1,
  // and About left with Escape.
  void preferencesPagesAndInfo()
  {
    m_unnamed.clear();
    frmMain *window = f.Open();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    Globals::iGlbPreferencePanel = 0;
    Press(Qt::Key_Alt);
    QTRY_VERIFY_WITH_TIMEOUT(window->findChild<QMenuBar *>() && window->findChild<QMenuBar *>()->activeAction(),
                             kWaitMs);
    Press(Qt::Key_Down);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu *>(QApplication::activePopupWidget()), kWaitMs);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    const auto onPreferences = [menu] {
      return menu->activeAction() && menu->activeAction()->objectName() == QLatin1String("FilePreferences");
    };
    for (int i = 0; i < menu->actions().size() && !onPreferences(); ++i)
      QTest::keyClick(menu, Qt::Key_Down);
    QVERIFY(onPreferences());
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(frmPreferences::hasInstance() && frmPreferences::instance()->isActiveWindow(), kWaitMs);
    frmPreferences *prefs = frmPreferences::instance();
    for (int page = 0; page < frmPreferences::kPageCount; ++page) {
      QCOMPARE(prefs->Panel()->currentIndex(), page);
      if (!QApplication::focusWidget() || !prefs->Panel()->currentWidget()->isAncestorOf(QApplication::focusWidget()))
        Press(Qt::Key_Tab);
      TabAround();
      Press(Qt::Key_PageDown, Qt::ControlModifier);
      QCOMPARE(Globals::iGlbPreferencePanel, qint64((page + 1) % frmPreferences::kPageCount));
    }
    QPointer<frmPreferences> gone = prefs;
    Press(Qt::Key_F1);
    QTRY_VERIFY_WITH_TIMEOUT(gone.isNull() || !gone->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(frmInfo::instance()->isVisible() && frmInfo::instance()->isActiveWindow(), kWaitMs);
    QWidget *about = frmInfo::instance();
    CheckNamed(about);
    Press(Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!about->isVisible(), kWaitMs);
    QVERIFY2(m_unnamed.isEmpty(), qPrintable(m_unnamed.join(QStringLiteral(", "))));
  }

  // Each page's file list: its menu by the Menu key or Shift+F10 at the
  // selected row, whose "Show in Folder..." reveals that row's file.
  void queueMenusByKeys_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::addColumn<int>("pageKey");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("shiftF10");
    QTest::newRow("Download, Menu key") << PageId::Download << int(Qt::Key_1) << "Film.mkv" << false;
    QTest::newRow("Upload, Shift+F10") << PageId::Upload << int(Qt::Key_2) << "Film.srt" << true;
    QTest::newRow("Sync, Menu key") << PageId::Sync << int(Qt::Key_3) << "Film.srt" << false;
    QTest::newRow("Add to TV, Shift+F10") << PageId::AddToTV << int(Qt::Key_4) << "Film.mkv" << true;
  }

  void queueMenusByKeys()
  {
    QFETCH(PageId, page);
    QFETCH(int, pageKey);
    QFETCH(QString, file);
    QFETCH(bool, shiftF10);
    m_unnamed.clear();
    m_revealer->revealed.clear();
    const QString path = MakeFile(file);
    frmMain *window = f.Open();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    ShowByKey(window, Qt::Key(pageKey), Qt::ControlModifier, page);
    // A file opened with the application.
    FeaturePanel *panel = window->FindPage(page);
    panel->FillFileDrop(path);
    auto *list = panel->findChild<ListBox *>(QStringLiteral("lbxFileDrop"));
    QVERIFY(list);
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 1, kWaitMs);
    QVERIFY(TabTo(QStringLiteral("lbxFileDrop")));
    Press(Qt::Key_Home);
    QTRY_COMPARE_WITH_TIMEOUT(list->ListIndex(), 0, kWaitMs);
    QVERIFY(RunMenuItem(shiftF10 ? Qt::Key_F10 : Qt::Key_Menu, shiftF10 ? Qt::ShiftModifier : Qt::NoModifier,
                        QStringLiteral("showinfinder")));
    QTRY_COMPARE_WITH_TIMEOUT(m_revealer->revealed, QStringList{path}, kWaitMs);
    QVERIFY2(m_unnamed.isEmpty(), qPrintable(m_unnamed.join(QStringLiteral(", "))));
  }

  // The Search page's results: the Menu key on the selected result reveals
  // its saved file.
  void searchResultsMenuByKey()
  {
    m_unnamed.clear();
    m_revealer->revealed.clear();
    const QString saved = MakeFile(QStringLiteral("Saved.srt"));
    frmMain *window = f.Open();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    ShowByKey(window, Qt::Key_1, Qt::ControlModifier, PageId::Download);
    ShowByKey(window, Qt::Key_F, Qt::ControlModifier, PageId::Search);
    auto *search = qobject_cast<cntSearch *>(window->FindPage(PageId::Search));
    QVERIFY(search);
    // A result of an earlier search, saved.
    auto result = std::make_shared<structSubList>();
    result->iId = 1;
    result->sIdImdb = QStringLiteral("0133093");
    result->sIdSubtitleFile = QStringLiteral("9001");
    result->sMovieReleaseName = QStringLiteral("Saved");
    result->sSaveFile = saved;
    search->oSubList.append(result);
    search->dicSubImdbsRequested.insert(QStringLiteral("0133093"), true);
    search->txtIMDb()->setText(QStringLiteral("0133093"));
    QTRY_COMPARE_WITH_TIMEOUT(search->lbxSubsFound()->model()->rowCount(), 1, kWaitMs);
    QVERIFY(TabTo(QStringLiteral("lbxSubsFound")));
    Press(Qt::Key_Home);
    QTRY_COMPARE_WITH_TIMEOUT(search->lbxSubsFound()->ListIndex(), 0, kWaitMs);
    QVERIFY(RunMenuItem(Qt::Key_Menu, Qt::NoModifier, QStringLiteral("showinfinder")));
    QTRY_COMPARE_WITH_TIMEOUT(m_revealer->revealed, QStringList{saved}, kWaitMs);
    QVERIFY2(m_unnamed.isEmpty(), qPrintable(m_unnamed.join(QStringLiteral(", "))));
  }

  // The Download page's found list, filled through the stand-ins for a video
  // opened with the application: the Menu key on the saved result reveals
  // the file saved.
  void downloadResultsMenuByKey()
  {
    m_unnamed.clear();
    m_revealer->revealed.clear();
    QuorosFixture quoros;
    OneTitleCatalogue catalogue(QStringLiteral("Film.2001.mkv"));
    const QString &video = catalogue.Video();
    QVERIFY(QuorosFixture::SignOn());
    frmMain *window = f.Open();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    ShowByKey(window, Qt::Key_1, Qt::ControlModifier, PageId::Download);
    auto *download = qobject_cast<cntDownload *>(window->FindPage(PageId::Download));
    QVERIFY(download);
    download->lbxFileDrop_DropObject({video});
    const SubsFoundModel *found = download->SubsFoundRows();
    QTRY_COMPARE_WITH_TIMEOUT(found->Count(), 1, kWaitMs);
    // The best result is saved beside the video.
    QTRY_VERIFY_WITH_TIMEOUT(found->Row(0).sMarks.contains(QLatin1String("GREEN")), kWaitMs);
    const QString saved = QFileInfo(video).dir().filePath(QStringLiteral("Film.2001.srt"));
    QVERIFY(QFileInfo::exists(saved));
    QVERIFY(TabTo(QStringLiteral("lbxSubsFound")));
    Press(Qt::Key_Home);
    QTRY_COMPARE_WITH_TIMEOUT(download->lbxSubsFound()->ListIndex(), 0, kWaitMs);
    QVERIFY(RunMenuItem(Qt::Key_Menu, Qt::NoModifier, QStringLiteral("showinfinder")));
    QTRY_COMPARE_WITH_TIMEOUT(m_revealer->revealed, QStringList{saved}, kWaitMs);
    QVERIFY2(m_unnamed.isEmpty(), qPrintable(m_unnamed.join(QStringLiteral(", "))));
  }

  // The Add-to-TV page with a video and the subtitle beside it, probed and
  // read through the stand-ins: the preview's menu, by the Menu key at the
  // selected cue, deletes that cue.
  void addToTvPreviewMenuByKey()
  {
    m_unnamed.clear();
    QuorosFixture quoros;
    QVERIFY(QuorosFixture::SignOn());
    AddToTvVideos videos(m_dir.path());
    const QString video = videos.Video(QStringLiteral("Talk.mkv"));
    const QString subtitle = MakeFile(QStringLiteral("Talk.srt"));
    frmMain *window = f.Open();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    ShowByKey(window, Qt::Key_4, Qt::ControlModifier, PageId::AddToTV);
    auto *page = qobject_cast<cntAddToTV *>(window->FindPage(PageId::AddToTV));
    QVERIFY(page);
    page->lbxFileDrop_DropObject({video});
    ListBox *preview = page->lbxSubsPreview();
    const auto cues = [page] {
      int count = 0;
      for (const CuePreviewRow &row : page->PreviewRows()->Rows())
        count += row.iCue >= 0 ? 1 : 0;
      return count;
    };
    QTRY_COMPARE_WITH_TIMEOUT(cues(), 2, kWaitMs);
    QCOMPARE(page->SubtitlesOf(video).size(), 1);
    QCOMPARE(page->SubtitlesOf(video).first().oSubFile, subtitle);
    QVERIFY(TabTo(QStringLiteral("lbxSubsPreview")));
    Press(Qt::Key_Down);
    Press(Qt::Key_Up);
    QTRY_COMPARE_WITH_TIMEOUT(preview->ListIndex(), 0, kWaitMs);
    QVERIFY(RunMenuItem(Qt::Key_Menu, Qt::NoModifier, QStringLiteral("0")));
    QTRY_COMPARE_WITH_TIMEOUT(cues(), 1, kWaitMs);
    QCOMPARE(page->PreviewRows()->Rows().first().sText, QStringLiteral("Again"));
    QVERIFY2(m_unnamed.isEmpty(), qPrintable(m_unnamed.join(QStringLiteral(", "))));
  }

  // Tab into a cue preview makes its first cue current without choosing it:
  // the Menu key and Shift+F10 open that cue's menu at once, whose item
  // deletes it.
  void previewMenuOnTheCueTabLandsOn_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::addColumn<bool>("shiftF10");
    QTest::newRow("Sync, Menu key") << PageId::Sync << false;
    QTest::newRow("Add to TV, Shift+F10") << PageId::AddToTV << true;
  }

  void previewMenuOnTheCueTabLandsOn()
  {
    QFETCH(PageId, page);
    QFETCH(bool, shiftF10);
    m_unnamed.clear();
    QuorosFixture quoros;
    QVERIFY(QuorosFixture::SignOn());
    AddToTvVideos videos(m_dir.path());
    const QString video = page == PageId::AddToTV ? videos.Video(QStringLiteral("Cue.mkv")) : QString();
    const QString subtitle = MakeFile(QStringLiteral("Cue.srt"));
    frmMain *window = f.Open();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    ListBox *preview = nullptr;
    if (page == PageId::Sync) {
      ShowByKey(window, Qt::Key_3, Qt::ControlModifier, page);
      auto *sync = qobject_cast<cntSync *>(window->FindPage(page));
      QVERIFY(sync);
      sync->FillFileDrop(subtitle);
      sync->ProcFileDrop();
      QTRY_VERIFY_WITH_TIMEOUT(!sync->IsWorking(), kWaitMs);
      preview = sync->lbxSubsPreview();
    } else {
      ShowByKey(window, Qt::Key_4, Qt::ControlModifier, page);
      auto *addToTv = qobject_cast<cntAddToTV *>(window->FindPage(page));
      QVERIFY(addToTv);
      addToTv->lbxFileDrop_DropObject({video});
      preview = addToTv->lbxSubsPreview();
    }
    const auto firstCue = [preview] {
      return preview->model()->rowCount() > 0 ? preview->model()->index(0, 1).data().toString() : QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(firstCue(), QStringLiteral("Hello"), kWaitMs);
    QVERIFY(TabTo(QStringLiteral("lbxSubsPreview")));
    QCOMPARE(preview->ListIndex(), -1);
    QVERIFY(RunMenuItem(shiftF10 ? Qt::Key_F10 : Qt::Key_Menu, shiftF10 ? Qt::ShiftModifier : Qt::NoModifier,
                        QStringLiteral("0")));
    QTRY_COMPARE_WITH_TIMEOUT(firstCue(), QStringLiteral("Again"), kWaitMs);
    QVERIFY2(m_unnamed.isEmpty(), qPrintable(m_unnamed.join(QStringLiteral(", "))));
  }

  // The status bar's drawn parts, which take no focus, by their keys from
  // the focused control of a page (a list, a text field): the log-in
  // indicator's opens the service's web site, the bar's the debug log, as
  // Alt with a right click on its text does. A screen reader reads the keys
  // as those of the parts' presses.
  void statusBarKeys_data()
  {
    QTest::addColumn<bool>("search");
    QTest::newRow("Download page") << false;
    QTest::newRow("Search page, in its text field") << true;
  }

  void statusBarKeys()
  {
    QFETCH(bool, search);
    QList<QUrl> opened;
    DesktopOpen::fnOpenUrl = [&opened](const QUrl &address) { opened << address; };
    const auto restore = qScopeGuard([] { DesktopOpen::fnOpenUrl = nullptr; });
    frmMain *window = f.Open();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    ShowByKey(window, Qt::Key_1, Qt::ControlModifier, PageId::Download);
    if (search) {
      ShowByKey(window, Qt::Key_F, Qt::ControlModifier, PageId::Search);
      QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    }
    QWidget *focused = QApplication::focusWidget();
    cntStatusBar *bar = window->cntStatusBar1();

    Press(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(opened, QList<QUrl>{WebHosts::ServiceSiteUrl()}, kWaitMs);
    QCOMPARE(QApplication::focusWidget(), focused);

    QPointer<frmDebug> debug = frmDebug::instance();
    debug->hide();
    Press(Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(debug && debug->isVisible(), kWaitMs);
    debug->close();

    const auto keysOf = [](QWidget *part) {
      QAccessibleInterface *face = QAccessible::queryAccessibleInterface(part);
      return face && face->actionInterface()
               ? face->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction())
               : QStringList();
    };
    const auto native = [](QKeyCombination keys) { return QKeySequence(keys).toString(QKeySequence::NativeText); };
    QCOMPARE(keysOf(bar->cvsLoginStatus()), QStringList{native(cntStatusBar::kServiceSiteKeys)});
    QCOMPARE(keysOf(bar), QStringList{native(cntStatusBar::kDebugLogKeys)});
  }

  // The Add-to-TV page with a video and the subtitle beside it, read
  // through the stand-ins: Tab from the subtitle files goes past the
  // encoding popup, Control+E opens its list and the arrows and Return
  // choose; Control+Shift+E opens the metadata editor of the loaded video.
  void addToTvKeys()
  {
    QuorosFixture quoros;
    QVERIFY(QuorosFixture::SignOn());
    AddToTvVideos videos(m_dir.path());
    const QString video = videos.Video(QStringLiteral("Keys.mkv"));
    MakeFile(QStringLiteral("Keys.srt"));
    frmMain *window = f.Open();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    ShowByKey(window, Qt::Key_4, Qt::ControlModifier, PageId::AddToTV);
    auto *page = qobject_cast<cntAddToTV *>(window->FindPage(PageId::AddToTV));
    QVERIFY(page);
    page->lbxFileDrop_DropObject({video});
    QTRY_VERIFY_WITH_TIMEOUT(page->PreviewRows()->Count() >= 2, kWaitMs);
    QComboBox *popup = page->popEncodings();
    QTRY_VERIFY_WITH_TIMEOUT(popup->count() > 1, kWaitMs);
    QVERIFY(TabTo(QStringLiteral("lbxSubsFound")));
    Press(Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != popup);
    const int chosen = popup->currentIndex() + 1 < popup->count() ? popup->currentIndex() + 1 : 0;
    const QString next = popup->itemText(chosen);
    Press(Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), kWaitMs);
    QWindow *list = QApplication::activePopupWidget()->windowHandle();
    QVERIFY(list);
    QTest::keyClick(list, chosen > popup->currentIndex() ? Qt::Key_Down : Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), kWaitMs);
    QCOMPARE(popup->currentText(), next);
    QCOMPARE(QApplication::focusWidget(), popup);
    CheckNamed(popup);

    QTRY_VERIFY_WITH_TIMEOUT(page->cvsEditMetaData()->isVisible(), kWaitMs);
    MetaEditorLink::Install(&frmEditMetaData::Open, &frmEditMetaData::RepaintOpen);
    Press(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(frmEditMetaData::instance() && frmEditMetaData::instance()->isVisible(), kWaitMs);
    QVERIFY(page->bEditWindowIsActive);
    frmEditMetaData::instance()->btnCancel_Action();
    QTRY_VERIFY_WITH_TIMEOUT(!frmEditMetaData::instance(), kWaitMs);
  }

  // The drawn controls that take no focus, by their keys in the window:
  // the Search page's cover thumbnail opens the typed title's IMDb page
  // (Control+Shift+T); on the Preferences account page, reached through
  // the menu bar, Control+Shift+N opens the new-account page and
  // Control+Shift+W closes the window, then opens the service's site.
  void drawnControlsByKeys()
  {
    QStringList urls;
    const auto opener = DesktopOpen::fnOpenUrl;
    const auto restore = qScopeGuard([opener] { DesktopOpen::fnOpenUrl = opener; });
    frmMain *window = f.Open();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    DesktopOpen::fnOpenUrl = [&urls](const QUrl &address) {
      urls << address.toString()
                + (frmPreferences::hasInstance() && frmPreferences::instance()->isVisible() ? QStringLiteral(" (open)")
                                                                                              : QString());
    };
    auto meta = std::make_shared<structMetaData>();
    meta->sTitle = QStringLiteral("The Matrix");
    meta->sImdbID = meta->sImdbID_Original = QStringLiteral("0133093");
    Globals::dicGlbMetaData.insert(QStringLiteral("0133093"), meta);
    const auto forget = qScopeGuard([] { Globals::dicGlbMetaData.remove(QStringLiteral("0133093")); });
    ShowByKey(window, Qt::Key_1, Qt::ControlModifier, PageId::Download);
    ShowByKey(window, Qt::Key_F, Qt::ControlModifier, PageId::Search);
    QVERIFY(TabTo(QStringLiteral("txtIMDb")));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0133093"));
    Press(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(urls, QStringList{WebHosts::ImdbTitleAddress(QStringLiteral("0133093")).toString()},
                              kWaitMs);

    urls.clear();
    Globals::iGlbPreferencePanel = 4;
    Press(Qt::Key_Alt);
    QTRY_VERIFY_WITH_TIMEOUT(window->findChild<QMenuBar *>() && window->findChild<QMenuBar *>()->activeAction(),
                             kWaitMs);
    Press(Qt::Key_Down);
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu *>(QApplication::activePopupWidget()), kWaitMs);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    for (int i = 0; i < menu->actions().size() && !(menu->activeAction() && menu->activeAction()->objectName()
                                                                              == QLatin1String("FilePreferences"));
         ++i)
      QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(frmPreferences::hasInstance() && frmPreferences::instance()->isActiveWindow(), kWaitMs);
    QPointer<frmPreferences> prefs = frmPreferences::instance();
    QCOMPARE(prefs->Panel()->currentIndex(), 4);
    QUrl newAccount = WebHosts::ServiceSiteUrl();
    newAccount.setPath(QStringLiteral("/newuser"));
    Press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(urls, QStringList{newAccount.toString() + QStringLiteral(" (open)")}, kWaitMs);
    Press(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(prefs.isNull() || !prefs->isVisible(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(urls.value(1), WebHosts::ServiceSiteUrl().toString(), kWaitMs);
  }

  // The Sync page with a subtitle read through the stand-ins: its preview's
  // menu deletes the selected cue; then, with a second subtitle's language
  // detection held, Control+period stops all work.
  void syncPreviewMenuThenStopAll()
  {
    m_unnamed.clear();
    QuorosFixture quoros;
    QVERIFY(QuorosFixture::SignOn());
    const QString subtitle = MakeFile(QStringLiteral("Talk.srt"));
    frmMain *window = f.Open();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    ShowByKey(window, Qt::Key_3, Qt::ControlModifier, PageId::Sync);
    auto *sync = qobject_cast<cntSync *>(window->FindPage(PageId::Sync));
    QVERIFY(sync);
    sync->FillFileDrop(subtitle);
    sync->ProcFileDrop();
    ListBox *preview = sync->lbxSubsPreview();
    QTRY_COMPARE_WITH_TIMEOUT(preview->model()->rowCount(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!sync->IsWorking(), kWaitMs);
    QVERIFY(TabTo(QStringLiteral("lbxSubsPreview")));
    // The focus makes the first cue current without choosing it.
    Press(Qt::Key_Down);
    Press(Qt::Key_Up);
    QTRY_COMPARE_WITH_TIMEOUT(preview->ListIndex(), 0, kWaitMs);
    QVERIFY(RunMenuItem(Qt::Key_Menu, Qt::NoModifier, QStringLiteral("0")));
    QTRY_COMPARE_WITH_TIMEOUT(preview->model()->rowCount(), 1, kWaitMs);

    QTemporaryDir held;  // the detection waits for a file that never comes
    ScopedEnv hold("QUOROS_HOLD_LDETECT", held.filePath(QStringLiteral("never")).toUtf8());
    sync->FillFileDrop(MakeFile(QStringLiteral("Held.srt")));
    sync->ProcFileDrop();
    QTRY_VERIFY_WITH_TIMEOUT(sync->RunningHelpers() > 0, kWaitMs);
    auto *bar = window->findChild<cntStatusBar *>();
    QVERIFY(bar);
    QTRY_VERIFY_WITH_TIMEOUT(bar->cvsBtnStop()->isVisible(), kWaitMs);
    CheckNamed(bar->cvsBtnStop());
    // The user's window is the active one when the key is pressed (a slow
    // machine may still be settling the activation after the drop).
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    Press(Qt::Key_Period, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(sync->RunningHelpers(), 0, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!bar->cvsBtnStop()->isVisible(), kWaitMs);
    QVERIFY2(m_unnamed.isEmpty(), qPrintable(m_unnamed.join(QStringLiteral(", "))));
  }
};

QUOR_TEST_MAIN(tst_KeyboardWalk)
#include "tst_KeyboardWalk.moc"
