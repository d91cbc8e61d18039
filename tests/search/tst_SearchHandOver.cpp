// The Download queue's Smart Search as the user reaches it in the main
// window: a right click on the queued video and the menu's item bring the
// Search page up with the video in its Smart Search field, identified by the
// stand-in service helper; its results save into the video's folder.
#include "common/MainWindowFixture.h"
#include "common/PopupMenuChoice.h"
#include "common/PopupMenuTexts.h"
#include "common/QuorosFixture.h"
#include "common/RealPages.h"
#include "common/TestMain.h"
#include "tools/QuorosHarness.h"

#include "controls/ListBox.h"
#include "i18n/Loc.h"
#include "mainwindow/frmMain.h"
#include "search/cntSearch.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "state/records/structSubList.h"
#include "sync/cntSync.h"
#include "sync/SyncQueueModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>

using TestSupport::kWaitMs;

// Drives the main window through the fixture f; each test opens its own window with f.Open(), and
// cleanup closes it.
class tst_SearchHandOver : public QObject
{
  Q_OBJECT

  MainWindowFixture f;

private slots:
  // Runs once before any test and before any f.Open(): installs the fixture, initializes DropTypes
  // and registers RealPages, so that FindPage hands back the real page widgets the tests cast and
  // drive.
  void initTestCase()
  {
    f.Install();
    DropTypes::Initialize();
    RealPages::Register();
  }

  // Runs after every test function, so the next test starts from a window it opens itself.
  void cleanup() { f.Close(); }

  // The catalogue holds one title, 0133093, and one subtitle, 9001, whose hash list is the video's
  // movie hash. Identifying the video should therefore turn the IMDb field from 0234215 into
  // 0133093 and list subtitle 9001 first.
  void smartSearchFromTheDownloadQueue()
  {
    QuorosFixture quoros;
    QuorosHarness::Fixture harness;
    // The video lies under clips/ in the harness folder; that folder is where the save dialog must
    // start at the end of the test.
    const QString video = harness.makeVideo(QStringLiteral("clips/Movie.2010.mkv"));
    const QJsonObject matrix{{"imdb", "0133093"}, {"kind", "movie"}, {"title", "The Matrix"}, {"year", "1999"}};
    // The single subtitle entry ties file id 9001 to title 0133093, in language eng, with the
    // video's hash and a one-cue SRT body; 900 is passed on as given.
    harness.writeCatalogue(QJsonObject{
      {"anonymousQuota", 5000},
      {"titles", QJsonArray{matrix}},
      {"subtitles", QJsonArray{QuorosHarness::subtitle("9001", "0133093", "eng", {QuorosHarness::movieHash(video)},
                                                       QuorosHarness::srt({"Hello there."}), 900)}}});
    // Both variables are set before SignOn and before the window opens, so every helper run in
    // this test gets this catalogue and a state file inside the harness folder.
    qputenv("QUOROS_CATALOGUE", harness.cataloguePath().toUtf8());
    qputenv("QUOROS_STATE", harness.path(QStringLiteral("state.json")).toUtf8());
    QVERIFY(QuorosFixture::SignOn());

    frmMain *window = f.Open();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *search = qobject_cast<cntSearch *>(window->FindPage(PageId::Search));
    QVERIFY(search);
    // The field is seeded with a different id so that the later wait for 0133093 shows the
    // hand-over rewrote it; the field does not simply keep an earlier value.
    search->txtIMDb()->setText(QStringLiteral("0234215"));
    // The Download page is shown before the fill so its queue list is laid out and visualRect
    // gives a usable point.
    window->ShowPage(PageId::Download);
    FeaturePanel *download = window->FindPage(PageId::Download);
    download->FillFileDrop(video);
    auto *queue = download->findChild<ListBox *>(QStringLiteral("lbxFileDrop"));
    QVERIFY(queue);
    // The fill can reach the list later, so the test polls until the queue holds exactly one row.
    QTRY_COMPARE_WITH_TIMEOUT(queue->model()->rowCount(), 1, kWaitMs);
    // The point is the centre of row 0 in viewport coordinates, which is the frame mousePress on
    // the viewport expects.
    const QPoint onRow = queue->visualRect(queue->model()->index(0, 0)).center();
    // The press opens the row's context menu, and the helper picks the item keyed "smartsearch";
    // it returns false when no such item appears.
    QVERIFY(ChoosePopupMenuItem([&] { QTest::mousePress(queue->viewport(), Qt::RightButton, {}, onRow); },
                                QStringLiteral("smartsearch")));

    // ShownPage returns an optional, so the expected Search id is wrapped to match.
    QTRY_COMPARE_WITH_TIMEOUT(window->ShownPage(), std::optional<PageId>(PageId::Search), kWaitMs);
    // The guess field shows only the file name, while sGuessFile keeps the full path taken from
    // the queue.
    QCOMPARE(search->txtFileNameGuess()->text(), QStringLiteral("Movie.2010.mkv"));
    QCOMPARE(search->sGuessFile, video);
    // The id changes only after the identification answer comes back, so the check polls for up to
    // kWaitMs.
    QTRY_COMPARE_WITH_TIMEOUT(search->txtIMDb()->text(), QStringLiteral("0133093"), kWaitMs);
    // ListIndex 0 means that the subtitle found for the new id is listed and selected.
    QTRY_COMPARE_WITH_TIMEOUT(search->lbxSubsFound()->ListIndex(), 0, kWaitMs);
    QString folder;
    // The dialog is replaced so the test can read its starting folder; the empty return acts as a
    // cancelled save, so no file gets written.
    search->fnChooseSavePath = [&](const QString &start, const QString &) {
      folder = start;
      return QString();
    };
    // Return in the result list starts a save of the selected result.
    QTest::keyClick(search->lbxSubsFound(), Qt::Key_Return);
    // The save must start in the video's own folder, which here is the harness's clips folder.
    QCOMPARE(folder, QFileInfo(video).absolutePath());
  }

  // The result list's menu offers a saved result whose file is there to
  // the Sync page, and one whose saved file was deleted for saving again.
  // Choosing Open in Synchronize Subtitles shows the Sync page with the file
  // as a row of its list; handed over again, the file stays one row.
  void savedResultOpensInSync()
  {
    // QTemporaryDir deletes its folder and both files when the test ends.
    QTemporaryDir dir;
    // QVERIFY returns from the function it sits in, so it is wrapped in a void lambda; the outer
    // lambda still returns the written file's path.
    const auto saved = [&dir](const QString &name) {
      QFile file(dir.filePath(name));
      [&] { QVERIFY(file.open(QIODevice::WriteOnly)); }();
      file.write("1\n00:00:01,000 --> 00:00:02,000\nHello\n\n");
      return file.fileName();
    };
    const QString kept = saved(QStringLiteral("Kept.srt"));
    const QString deleted = saved(QStringLiteral("Deleted.srt"));
    // Deleted.srt is removed after its path is taken, so its result points at a file that is no
    // longer there.
    QVERIFY(QFile::remove(deleted));

    frmMain *window = f.Open();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->ShowPage(PageId::Search);
    auto *search = qobject_cast<cntSearch *>(window->FindPage(PageId::Search));
    QVERIFY(search);
    // oSubList grows by one each turn. Kept gets iId 1 and file id 9001, Deleted gets 2 and 9002,
    // and each release name is its file's base name.
    for (const QString &file : {kept, deleted}) {
      auto result = std::make_shared<structSubList>();
      result->iId = search->oSubList.size() + 1;
      result->sIdImdb = QStringLiteral("0133093");
      result->sIdSubtitleFile = QString::number(9000 + result->iId);
      result->sMovieReleaseName = QFileInfo(file).completeBaseName();
      result->sSaveFile = file;
      search->oSubList.append(result);
    }
    // The id is marked as requested before the field changes. The test then expects the list to
    // show the two results already in oSubList.
    search->dicSubImdbsRequested.insert(QStringLiteral("0133093"), true);
    search->txtIMDb()->setText(QStringLiteral("0133093"));
    ListBox *list = search->lbxSubsFound();
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 2, kWaitMs);

    // press(row) returns a closure, so the row's rectangle is read only when the menu helper runs
    // the press.
    const auto press = [list](int row) {
      return [list, row] {
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, list->visualRect(list->model()->index(row, 0)).center());
      };
    };
    // Collects the texts of the menu opened on a row, with "-" for each separator, then closes the
    // menu so the next press opens a fresh one.
    const auto itemsOf = [&press](int row) {
      QStringList items;
      OnNextPopupMenu(press(row), [&items](QMenu *menu) {
        for (const QAction *action : menu->actions())
          items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        menu->close();
      });
      return items;
    };
    // Row 1 is Deleted, whose file is gone, so it offers saving again; row 0 is Kept, whose file
    // exists, so it offers the Sync hand-over and Show in Finder.
    QCOMPARE(itemsOf(1), (QStringList{Loc::kGenSaveSubtitle(), Loc::kQuickLook()}));
    QCOMPARE(itemsOf(0), (QStringList{Loc::kGenOpenIn() + ' ' + Loc::kTitleSynchronizeSubtitles(), "-",
                                      Loc::kGenShowInFinder() + "...", Loc::kQuickLook()}));

    auto *sync = qobject_cast<cntSync *>(window->FindPage(PageId::Sync));
    QVERIFY(sync);
    // Counts the Sync queue rows whose path matches kept. Normalizing separators lets a native
    // Windows path still compare equal.
    const auto rowsOfKept = [sync, &kept] {
      int rows = 0;
      for (int row = 0; row < sync->QueueRows()->Count(); ++row)
        rows += QDir::fromNativeSeparators(sync->QueueRows()->Row(row).sPath) == kept ? 1 : 0;
      return rows;
    };
    // Search is shown again each turn because the first turn leaves Sync on screen. The second
    // hand-over of the same file must still leave exactly one row.
    for (int turn = 0; turn < 2; ++turn) {
      window->ShowPage(PageId::Search);
      QVERIFY(ChoosePopupMenuItem(press(0), QStringLiteral("sync")));
      QTRY_COMPARE_WITH_TIMEOUT(window->ShownPage(), std::optional<PageId>(PageId::Sync), kWaitMs);
      QCOMPARE(rowsOfKept(), 1);
    }
  }
};

QUOR_TEST_MAIN(tst_SearchHandOver)
#include "tst_SearchHandOver.moc"
