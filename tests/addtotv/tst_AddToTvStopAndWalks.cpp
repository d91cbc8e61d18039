// The Add-to-TV page on a fake launcher while its work is stopped, its
// queue cleared or a video removed: the subtitles Stop All keeps, the walks
// Clear All drops and Stop All lets finish, the helpers a removal ends, an
// extraction answered while signed off, and the clock and count of the walk
// heading.
#include "FakeHelperPage.h"
#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/cntAddToTV.h"
#include "addtotv/cntAddToTVDetails.h"
#include "common/RecordingPageHost.h"
#include "common/TestMain.h"
#include "i18n/Loc.h"
#include "mock/FakeHelperLauncher.h"
#include "util/ImportClock.h"
#include "util/ImportProgress.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>

using Status = AddToTvQueueModel::Status;

class tst_AddToTvStopAndWalks : public QObject
{
  Q_OBJECT

  static constexpr int kWaitMs = 30000;
  FakeHelperPage fixture;
  std::unique_ptr<cntAddToTV> &page = fixture.page;
  RecordingPageHost host;
  QStringList headings;  // the queue's first heading, each time it changed

  AddToTvQueueModel *Rows() const { return page->QueueRows(); }

  // The latest run of that request word for the path; 0 when none.
  quint64 RunOf(const QString &word, const QString &path) const
  {
    quint64 run = 0;
    for (const FakeHelperLauncher::Run &each : fixture.launcher->Runs())
      if (each.oArgs.value(0) == word && each.oArgs.contains(path))
        run = each.iRun;
    return run;
  }

  const structMetaDataSubs *RecordOf(const QString &subtitle) const
  {
    for (const structMetaDataSubs &record : page->oMetaDataSubs)
      if (record.oSubFile == subtitle)
        return &record;
    return nullptr;
  }

  // Every walk on the pool has ended and its end has reached the page.
  static void WalksSettled()
  {
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }

  bool ShowedScanning() const
  {
    return std::any_of(headings.cbegin(), headings.cend(),
                       [](const QString &text) { return text.startsWith(Loc::kStsScanningFiles()); });
  }

private slots:
  void initTestCase() { FakeHelperPage::Prepare(); }

  void init()
  {
    fixture.Start();
    host = RecordingPageHost();
    page->AttachHost(&host);
    headings.clear();
    connect(Rows(), &QAbstractItemModel::headerDataChanged, this, [this] { headings << Rows()->Heading(0); });
  }

  void cleanup() { fixture.End(); }

  // Stop All while one video is probed and a subtitle of a loaded one is
  // being read: the probed video loses its subtitle still unread, the loaded
  // one keeps its own, which a later pass reads.
  void stopAllKeepsTheSubtitlesOfLoadedVideos()
  {
    const QString loaded = fixture.Video("loaded.mkv");
    const QString probed = fixture.Video("probed.mkv");
    page->FillFileDropVid(loaded);
    page->FillFileDropVid(probed);
    Rows()->SetStatus(0, Status::kLoaded);
    const QString kept = fixture.Subtitle("loaded.en.srt");
    const QString lost = fixture.Subtitle("probed.en.srt");
    page->AddSubtitleFile(kept, loaded);
    page->AddSubtitleFile(lost, probed);
    page->ProcFileDrop();
    QCOMPARE(Rows()->Row(1).iStatus, qint64(Status::kWaitingForInfo));
    const quint64 read = RunOf("dump", kept);
    QVERIFY(read != 0);

    page->StopAll();
    QCOMPARE(Rows()->Row(1).iStatus, qint64(Status::kCancelled));
    QVERIFY(!RecordOf(lost));
    QVERIFY(RecordOf(kept));

    page->ProcFileDrop();
    const quint64 again = RunOf("dump", kept);
    QVERIFY(again != 0 && again != read);
    fixture.launcher->Finish(again, "subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}Hi\n");
    QTRY_VERIFY_WITH_TIMEOUT(RecordOf(kept) && RecordOf(kept)->iSubsLoadingStatus == 20, kWaitMs);
  }

  // A removed video takes every helper still running for it: its extraction
  // of embedded subtitles and both identifications sent from the details
  // pane, the second one while the row waited for the first. The other
  // video's extraction goes on.
  void removalEndsEveryHelperOfTheVideo()
  {
    const QString gone = fixture.Video("gone.mkv");
    const QString kept = fixture.Video("kept.mkv");
    page->FillFileDropVid(gone);
    page->FillFileDropVid(kept);
    Rows()->SetStatus(0, Status::kLoaded);
    Rows()->SetStatus(1, Status::kLoaded);
    const quint64 video = Rows()->Row(0).iVideo;
    for (int row : {1, 0}) {
      page->lbxFileDrop()->SetListIndex(row);
      page->ApplyAdvanced(row, 100);
    }
    const quint64 extractGone = RunOf("extractsubs", gone);
    const quint64 extractKept = RunOf("extractsubs", kept);
    QVERIFY(extractGone != 0 && extractKept != 0);
    Globals::bGlbVcConnected = true;
    page->cntDetails()->ShellLaunchGetImdb(video, gone, "0133093", "", "");
    page->cntDetails()->ShellLaunchGetImdb(video, gone, "0111161", "", "");
    QList<quint64> identifications;
    for (const FakeHelperLauncher::Run &each : fixture.launcher->Runs())
      if (each.oArgs.contains(QStringLiteral("0111161")) || each.oArgs.contains(QStringLiteral("0133093")))
        identifications << each.iRun;
    QCOMPARE(identifications.size(), 2);

    page->RemoveFileDropItemVid(gone);
    const QList<quint64> aborted = fixture.launcher->Aborted();
    QVERIFY(aborted.contains(extractGone));
    for (quint64 run : identifications)
      QVERIFY(aborted.contains(run));
    QVERIFY(!aborted.contains(extractKept));
    QVERIFY(!page->dicVidExtractingSubs.contains(video));
    QVERIFY(page->dicVidExtractingSubs.contains(Rows()->Row(0).iVideo));
  }

  void extractionAnswerSignedOff_data()
  {
    QTest::addColumn<bool>("signedOn");
    QTest::newRow("signed on: the work goes on") << true;
    QTest::newRow("signed off: the work timer stops") << false;
  }
  // An extraction that ends while signed off attaches its files, which wait
  // for the next log-in: the work timer stops, so the status bar no longer
  // shows work under way.
  void extractionAnswerSignedOff()
  {
    QFETCH(bool, signedOn);
    const QString video = fixture.Video("video.mkv");
    page->FillFileDropVid(video);
    Rows()->SetStatus(0, Status::kLoaded);
    page->lbxFileDrop()->SetListIndex(0);
    page->ApplyAdvanced(0, 100);
    const quint64 extract = RunOf("extractsubs", video);
    QVERIFY(extract != 0);
    Globals::bGlbVcConnected = signedOn;
    const QString saved = QDir(Globals::fiGlbTempFolder).filePath(QStringLiteral("@Embedded-video.1.srt"));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:01,000 --> 00:00:02,000\nHi\n");
    file.close();
    fixture.launcher->Finish(extract, "extractsubs{|}saved{|}" + saved.toUtf8() + "\n");
    QTRY_VERIFY_WITH_TIMEOUT(page->dicVidExtractingSubs.isEmpty(), kWaitMs);
    QCOMPARE(page->SubtitlesOf(video).size(), 1);
    QCOMPARE(page->tmrProcessGetInfo()->isActive(), signedOn);
  }

  void stopOrClearDuringAWalk_data()
  {
    QTest::addColumn<bool>("clear");
    QTest::newRow("Clear All drops the walk") << true;
    QTest::newRow("Stop All lets it finish") << false;
  }
  // A large folder is being walked while the user has gone to another page.
  // Clear All drops the walk: none of its videos comes back, its count never
  // shows over the emptied heading and the window stays where the user is.
  // Stop All ends no walk: the videos arrive queued when it ends.
  void stopOrClearDuringAWalk()
  {
    QFETCH(bool, clear);
    constexpr int kVideos = 2000;
    QVERIFY(QDir().mkpath(fixture.dir->filePath("large")));
    for (int i = 0; i < kVideos; ++i)
      fixture.Video(QStringLiteral("large/video %1.mkv").arg(i));
    page->dStatusImportMsVid = ImportProgress::NowUs() - 10000000;  // a count would show at once
    page->lbxFileDrop_DropObject({fixture.dir->filePath("large")});
    QCOMPARE(page->RunningScans(), 1);
    host.shown = PageId::Search;
    if (clear)
      page->ClearAllVid();
    else
      page->StopAll();
    const int headingsBefore = int(headings.size());
    WalksSettled();
    QCOMPARE(page->RunningScans(), 0);
    if (clear) {
      QCOMPARE(Rows()->Count(), 0);
      QCOMPARE(Rows()->Heading(0), Loc::kGenVideoFiles() + QStringLiteral(" (0)"));
      QCOMPARE(headings.size(), headingsBefore);
      QVERIFY(host.shown == PageId::Search);
      QVERIFY(fixture.launcher->Runs().isEmpty());
      return;
    }
    QCOMPARE(Rows()->Count(), kVideos);
    QCOMPARE(Rows()->Heading(0), Loc::kGenVideoFiles() + QStringLiteral(" (%1)").arg(kVideos));
    QCOMPARE(Rows()->Row(0).iStatus, qint64(Status::kWaitingForInfo));
  }

  // A folder of subtitles dropped on the subtitle list is being walked when
  // the user clears the page: its count never writes over the emptied
  // list's heading and none of its files is attached. The list's heading
  // clock keeps its mark through Clear All, as from one import to the next.
  void clearAllDropsASubtitleWalk()
  {
    const QString video = fixture.Video("video.mkv");
    page->FillFileDropVid(video);
    QVERIFY(QDir().mkpath(fixture.dir->filePath("subs")));
    for (int i = 0; i < 500; ++i)
      fixture.Subtitle(QStringLiteral("subs/video %1.srt").arg(i));
    // Every entry counted is due, so a walk left running shows its count.
    auto now = std::make_shared<std::atomic<qint64>>(0);
    page->SubtitleImportClock().SetNow([now] { return double(*now += 2000000); });
    QStringList subsHeadings;
    QObject watching;  // the watch ends with the test
    connect(page->SubsList(), &QAbstractItemModel::headerDataChanged, &watching,
            [&] { subsHeadings << page->SubsList()->Heading(0); });
    page->lbxSubsFound_DropObject({fixture.dir->filePath("subs")});
    QCOMPARE(page->RunningSubtitleImports(), 1);
    page->ClearAllVid();
    subsHeadings.clear();
    WalksSettled();
    QCOMPARE(page->RunningSubtitleImports(), 0);
    QVERIFY2(subsHeadings.isEmpty(), qPrintable(subsHeadings.join('|')));
    QCOMPARE(page->SubsList()->Heading(0), Loc::kGenSubtitleFiles() + QStringLiteral(" (0)"));
    QVERIFY(page->oMetaDataSubs.isEmpty());
    ImportClock &clock = page->SubtitleImportClock();
    clock.Due();
    const double mark = clock.Mark();
    QVERIFY(mark != 0);
    page->ClearAllVid();
    QCOMPARE(clock.Mark(), mark);
  }

  void walkHeadingClock_data()
  {
    QTest::addColumn<bool>("armedLongAgo");
    QTest::addColumn<bool>("shown");
    QTest::newRow("armed afresh: no count within a second") << false << false;
    QTest::newRow("armed long ago: the first counted entry shows") << true << true;
  }
  // The walk's count follows the page's own clock: none within a second of
  // arming it, and at the first entry counted once it is due.
  void walkHeadingClock()
  {
    QFETCH(bool, armedLongAgo);
    QFETCH(bool, shown);
    QVERIFY(QDir().mkpath(fixture.dir->filePath("walk/sub")));
    fixture.Video("walk/a.mkv");
    fixture.Video("walk/b.mkv");
    fixture.Video("walk/sub/c.mkv");
    fixture.Subtitle("walk/a.srt");
    page->dStatusImportMsVid = armedLongAgo ? ImportProgress::NowUs() - 10000000 : 0;
    page->lbxFileDrop_DropObject({fixture.dir->filePath("walk")});
    QTRY_COMPARE_WITH_TIMEOUT(Rows()->Count(), 3, kWaitMs);
    QCOMPARE(ShowedScanning(), shown);
    if (shown)  // a.mkv, a.srt, b.mkv, sub and sub/c.mkv
      QVERIFY2(headings.contains(Loc::kStsScanningFiles() + QStringLiteral(" (5)")), qPrintable(headings.join('|')));
    QCOMPARE(Rows()->Heading(0), Loc::kGenVideoFiles() + QStringLiteral(" (3)"));
    QCOMPARE(page->iStatusImportCnt, qint64(0));
  }

  // A folder dropped while another is still walked waits for its turn and
  // then counts its own entries from 0, as the count is back at 0 after
  // every drop: not on from the first drop's total.
  void eachDropCountsFromZero()
  {
    QVERIFY(QDir().mkpath(fixture.dir->filePath("first/sub")));
    fixture.Video("first/a.mkv");
    fixture.Video("first/b.mkv");
    fixture.Video("first/sub/c.mkv");
    QVERIFY(QDir().mkpath(fixture.dir->filePath("second")));
    fixture.Video("second/d.mkv");
    fixture.Video("second/e.mkv");
    // Every look at the count is due, so each walk's last count shows.
    auto now = std::make_shared<double>(0);
    page->fnVideoImportNowUs = [now] { return *now += 2000000; };
    page->lbxFileDrop_DropObject({fixture.dir->filePath("first")});
    page->lbxFileDrop_DropObject({fixture.dir->filePath("second")});
    QCOMPARE(page->RunningScans(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(page->RunningScans(), 0, kWaitMs);
    QCOMPARE(Rows()->Count(), 5);
    const QStringList counts = headings.filter(Loc::kStsScanningFiles());
    // a.mkv, b.mkv, sub and sub/c.mkv; then d.mkv and e.mkv
    QVERIFY2(counts.contains(Loc::kStsScanningFiles() + QStringLiteral(" (4)")), qPrintable(counts.join('|')));
    QVERIFY2(!counts.isEmpty() && counts.last() == Loc::kStsScanningFiles() + QStringLiteral(" (2)"),
             qPrintable(counts.join('|')));
    QCOMPARE(Rows()->Heading(0), Loc::kGenVideoFiles() + QStringLiteral(" (5)"));
    QCOMPARE(page->iStatusImportCnt, qint64(0));
  }
};

QUOR_TEST_MAIN(tst_AddToTvStopAndWalks)
#include "tst_AddToTvStopAndWalks.moc"
