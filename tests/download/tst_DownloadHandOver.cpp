// The Download found list's hand-over to Sync in the main window, against
// the stand-in service helper: Control+S hands the saved subtitle of the
// selected candidate, Control+Shift+S those of every candidate, and a
// candidate not saved hands nothing; the Sync page comes up only when a
// file was handed.
#include "common/MainWindowFixture.h"
#include "common/QuorosFixture.h"
#include "common/RealPages.h"
#include "common/TestMain.h"
#include "common/TestWait.h"
#include "tools/QuorosHarness.h"

#include "controls/ListBox.h"
#include "download/cntDownload.h"
#include "found/SubsFoundModel.h"
#include "mainwindow/frmMain.h"
#include "state/DropTypes.h"
#include "state/Globals.h"

#include <QJsonArray>
#include <QJsonObject>

using TestSupport::kWaitMs;

// Drives the real main window through the Download page. Each row drops one video, waits for its
// two candidates, clicks one in the found list and presses S with that row's modifiers. The
// hand-over is then judged by the Sync page's drop list and by which page is shown.
class tst_DownloadHandOver : public QObject
{
  Q_OBJECT

  MainWindowFixture f;

private slots:
  // Setup shared by every row and done once, before the first f.Open(): the window fixture, the
  // drop types and the registration of the real pages.
  void initTestCase()
  {
    f.Install();
    DropTypes::Initialize();
    RealPages::Register();
  }

  // Runs after every row, also after a row that returned early, so that each row opens its own
  // window.
  void cleanup() { f.Close(); }

  // candidate is the found-list row that is clicked. Row 1 is not saved, so Control+S on it hands
  // nothing. Control+Shift+S covers every candidate and still hands the one saved file.
  void savedSubtitlesGoToSync_data()
  {
    QTest::addColumn<int>("candidate");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("handed");
    const Qt::KeyboardModifiers control(Qt::ControlModifier);
    QTest::newRow("Control+S, the saved candidate") << 0 << control << true;
    QTest::newRow("Control+S, a candidate not saved") << 1 << control << false;
    QTest::newRow("Control+Shift+S, one of two saved") << 1 << (control | Qt::ShiftModifier) << true;
  }

  // The best match is saved beside the video, the other candidate is not.
  void savedSubtitlesGoToSync()
  {
    QFETCH(int, candidate);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, handed);
    QuorosFixture quoros;
    QuorosHarness::Fixture harness;
    const QString video = harness.makeVideo(QStringLiteral("Film.2001.mkv"));
    const QStringList hashes{QuorosHarness::movieHash(video)};
    const QJsonObject title{{"imdb", "0133093"}, {"kind", "movie"}, {"title", "The Matrix"}, {"year", "1999"}};
    // Two subtitles for the one title, both matching the video's hash. The test then requires row
    // 0 to carry the GREEN mark of a saved file and row 1 not to, which the data rows rely on.
    harness.writeCatalogue(QJsonObject{
      {"anonymousQuota", 5000},
      {"titles", QJsonArray{title}},
      {"subtitles",
       QJsonArray{QuorosHarness::subtitle("9001", "0133093", "eng", hashes, QuorosHarness::srt({"Hello."}), 900),
                  QuorosHarness::subtitle("9002", "0133093", "ger", hashes, QuorosHarness::srt({"Hallo."}), 40)}}});
    qputenv("QUOROS_CATALOGUE", harness.cataloguePath().toUtf8());
    qputenv("QUOROS_STATE", harness.path(QStringLiteral("state.json")).toUtf8());
    QVERIFY(QuorosFixture::SignOn());

    frmMain *window = f.Open();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Auto-save is on and no language code goes into the name, so the saved file is Film.2001.srt
    // beside the video, the name the Sync list must show.
    Globals::bGlbAutoSave = true;
    Globals::bGlbIncludeLangCode = false;
    Globals::bGlbLangPrioDownload = true;
    Globals::sGlbSearchLangs = {QStringLiteral("eng"), QStringLiteral("ger")};
    window->ShowPage(PageId::Download);
    auto *download = qobject_cast<cntDownload *>(window->FindPage(PageId::Download));
    QVERIFY(download);
    download->lbxFileDrop_DropObject({video});
    const SubsFoundModel *found = download->SubsFoundRows();
    QTRY_COMPARE_WITH_TIMEOUT(found->Count(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(found->Row(0).sMarks.contains(QLatin1String("GREEN")), kWaitMs);
    QVERIFY(!found->Row(1).sMarks.contains(QLatin1String("GREEN")));

    ListBox *list = download->lbxSubsFound();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(candidate, 0)).center());
    QCOMPARE(list->ListIndex(), candidate);
    QTest::keyClick(list, Qt::Key_S, modifiers);

    auto *sync = window->FindPage(PageId::Sync)->findChild<ListBox *>(QStringLiteral("lbxFileDrop"));
    QVERIFY(sync);
    // Nothing handed: checked at once, without waiting, the window stays on Download and Sync's
    // list stays empty.
    if (!handed) {
      QCOMPARE(window->ShownPage(), PageId::Download);
      QCOMPARE(sync->model()->rowCount(), 0);
      return;
    }
    // A hand-over arrives later, so wait for the single row before checking its name and that Sync
    // became the shown page.
    QTRY_COMPARE_WITH_TIMEOUT(sync->model()->rowCount(), 1, kWaitMs);
    QCOMPARE(sync->model()->index(0, 0).data().toString(), QStringLiteral("Film.2001.srt"));
    QCOMPARE(window->ShownPage(), PageId::Sync);
  }
};

QUOR_TEST_MAIN(tst_DownloadHandOver)
#include "tst_DownloadHandOver.moc"
