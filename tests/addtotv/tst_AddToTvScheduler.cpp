// The Add-to-TV page's scheduler and queue actions driven through a fake
// launcher: one pass over row states and process counts, stop, reload and
// clear over every state, late answers of stopped, reloaded and removed
// rows, the rows that a failed probe or identification leaves, and the
// queue menu's debug item.
#include "FakeHelperPage.h"
#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/AddToTvSubsListModel.h"
#include "addtotv/cntAddToTV.h"
#include "addtotv/cntAddToTVDetails.h"
#include "common/MetadataElsewhere.h"
#include "common/PopupMenuChoice.h"
#include "common/RecordingPageHost.h"
#include "common/TestMain.h"
#include "controls/Canvas.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "i18n/Loc.h"
#include "jobs/JobQueue.h"
#include "mock/FakeHelperLauncher.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "state/records/structMetaData.h"

#include <QPushButton>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <tuple>

using Status = AddToTvQueueModel::Status;
using States = QList<qint64>;

class tst_AddToTvScheduler : public QObject
{
  Q_OBJECT

  FakeHelperPage fixture;
  FakeHelperLauncher *&launcher = fixture.launcher;
  std::unique_ptr<cntAddToTV> &page = fixture.page;

  QString Video(const QString &name) const { return fixture.Video(name); }

  // The page with a queue of videos in those states.
  void Queue(const States &states)
  {
    for (int i = 0; i < states.size(); ++i) {
      page->FillFileDropVid(Video(QStringLiteral("video %1.mkv").arg(i)));
      page->QueueRows()->SetStatus(i, states.at(i));
    }
  }

  // Requests of that word for the path, in launch order.
  QList<quint64> RunsOf(const QString &word, const QString &path = QString()) const
  {
    QList<quint64> runs;
    for (const FakeHelperLauncher::Run &run : launcher->Runs()) {
      if (run.oArgs.value(0) == word && (path.isEmpty() || run.oArgs.contains(path)))
        runs << run.iRun;
    }
    return runs;
  }

  qint64 StateOf(int row) const { return page->QueueRows()->Row(row).iStatus; }

  // Occupies the page's runner with helpers that do not end.
  void Occupy(int processes)
  {
    for (int i = 0; i < processes; ++i)
      page->Jobs()->Start(JobRequest{QStringLiteral("quoros"), {QStringLiteral("busy")}, {}});
  }

private slots:
  void initTestCase() { FakeHelperPage::Prepare(); }
  void init() { fixture.Start(); }
  void cleanup() { fixture.End(); }

  void onePass_data()
  {
    QTest::addColumn<States>("states");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("running");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("probed");
    QTest::addColumn<bool>("timer");
    QTest::newRow("first queued row") << States{0, 0} << 0 << 0 << true << 0 << true;
    QTest::newRow("probing row passed over") << States{30, 0} << 0 << 0 << true << 1 << true;
    QTest::newRow("rows before the start index wait") << States{0, 40, 0} << 2 << 0 << true << 2 << true;
    QTest::newRow("31 helpers running") << States{0} << 0 << 31 << true << 0 << true;
    QTest::newRow("32 helpers running") << States{0} << 0 << 32 << true << -1 << false;
    QTest::newRow("not signed on") << States{0} << 0 << 0 << false << -1 << false;
    QTest::newRow("queued for conversion keeps the timer") << States{45, 40} << 0 << 0 << true << -1 << true;
    QTest::newRow("converting keeps the timer") << States{50} << 0 << 0 << true << -1 << true;
    QTest::newRow("preparing alone does not") << States{48} << 0 << 0 << true << -1 << false;
    QTest::newRow("adding to the TV alone does not") << States{55} << 0 << 0 << true << -1 << false;
    QTest::newRow("nothing to do") << States{40, 90, 80} << 0 << 0 << true << -1 << false;
  }
  // A pass starts at most one probe, the first queued row from the start
  // index, and keeps the timer on while it finds work.
  void onePass()
  {
    QFETCH(States, states);
    QFETCH(int, start);
    QFETCH(int, running);
    QFETCH(bool, connected);
    QFETCH(int, probed);
    QFETCH(bool, timer);
    Queue(states);
    Occupy(running);
    Globals::bGlbVcConnected = connected;
    page->iLbxFileDropCacheIdx = start;
    page->ProcFileDrop();
    QCOMPARE(RunsOf("getinfo").size(), probed >= 0 ? 1 : 0);
    for (int row = 0; row < states.size(); ++row) {
      const qint64 expected = row == probed ? qint64(Status::kWaitingForInfo) : states.at(row);
      QCOMPARE(StateOf(row), expected);
    }
    if (probed >= 0)
      QVERIFY(RunsOf("getinfo").size() == 1 && !RunsOf("getinfo", page->QueueRows()->Row(probed).sPath).isEmpty());
    QCOMPARE(page->tmrProcessGetInfo()->isActive(), timer);
  }

  // An empty queue stops the timer, yet a title waiting for its metadata is
  // still asked for, which turns the timer on again.
  void emptyQueueStillSendsMeta()
  {
    page->dicMetaRequestsQ.insert(QStringLiteral("0133093"), false);
    page->ProcFileDrop();
    QCOMPARE(RunsOf("meta").size(), 1);
    QVERIFY(page->dicMetaRequestsQ.value(QStringLiteral("0133093")));
    QVERIFY(page->tmrProcessGetInfo()->isActive());
    // A cached title is not asked for.
    Globals::dicGlbMetaData.insert(QStringLiteral("0000042"), {});
    page->dicMetaRequestsQ.insert(QStringLiteral("42"), false);
    page->ProcFileDrop();
    QCOMPARE(RunsOf("meta").size(), 1);
  }

  // The page's helpers and every page's metadata requests count against the
  // limit, tested after each launch: with 28 running, four of ten waiting
  // titles are asked for; with 32, the first all the same.
  void metaRequestsStopAtTheLimit_data()
  {
    QTest::addColumn<int>("own");
    QTest::addColumn<int>("elsewhere");
    QTest::addColumn<int>("sent");
    QTest::newRow("28 of the page's") << 28 << 0 << 4;
    QTest::newRow("28 titles of another page") << 0 << 28 << 4;
    QTest::newRow("32 titles of another page") << 0 << 32 << 1;
  }
  void metaRequestsStopAtTheLimit()
  {
    QFETCH(int, own);
    QFETCH(int, elsewhere);
    QFETCH(int, sent);
    MetadataElsewhere others(elsewhere);
    QCOMPARE(others.Running(), elsewhere);
    Occupy(own);
    for (int id = 1; id <= 10; ++id)
      page->dicMetaRequestsQ.insert(QStringLiteral("%1").arg(id, 7, 10, QLatin1Char('0')), false);
    page->ProcFileDrop();
    QCOMPARE(RunsOf("meta").size(), sent);
  }

  // A pass serves the titles first, then the language detections, then the
  // subtitle reads, each step ending once the page's helpers reach the
  // limit (the test follows the launch).
  void passOrder()
  {
    Globals::bGlbVcConnected = true;
    const QString video = Video(QStringLiteral("v.mkv"));
    page->FillFileDropVid(video);
    page->QueueRows()->SetStatus(0, Status::kLoaded);
    Occupy(30);
    page->dicMetaRequestsQ.insert(QStringLiteral("0133093"), false);
    page->dicMetaRequestsQ.insert(QStringLiteral("0133094"), false);
    for (const char *name : {"v.xy.srt", "v.zz.srt", "v.qq.srt"})
      page->AddSubtitleFile(fixture.Subtitle(QString::fromLatin1(name)), video);
    page->ProcFileDrop();
    QStringList words;
    for (const FakeHelperLauncher::Run &run : launcher->Runs())
      if (run.oArgs.value(0) != QLatin1String("busy"))
        words << run.oArgs.value(0);
    QCOMPARE(words, (QStringList{"meta", "meta", "ldetect", "dump"}));
    QCOMPARE(std::count(page->dicMetaRequestsQ.cbegin(), page->dicMetaRequestsQ.cend(), false), 0);
    QCOMPARE(page->dicMetaLangDetectRequestsQ.size(), 2);
    QCOMPARE(page->dicLoadSubFilesQ.size(), 2);
  }

  void subtitleReadLimit_data()
  {
    QTest::addColumn<bool>("probe");
    QTest::addColumn<int>("reads");
    QTest::newRow("after a probe: above 16") << true << 16;
    QTest::newRow("nothing else to do: above 32") << false << 33;
  }
  // Reads stop once the page's helpers number more than 16 in a pass that
  // found other work, else more than 32.
  void subtitleReadLimit()
  {
    QFETCH(bool, probe);
    QFETCH(int, reads);
    const QString video = Video(QStringLiteral("v.mkv"));
    page->FillFileDropVid(video);
    page->QueueRows()->SetStatus(0, probe ? Status::kQueued : Status::kLoaded);
    for (int i = 0; i < 40; ++i)
      page->AddSubtitleFile(fixture.Subtitle(QStringLiteral("s%1.en.srt").arg(i)), video);
    page->dicMetaLangDetectRequestsQ.clear();  // reads only
    page->ProcFileDrop();
    QCOMPARE(RunsOf("getinfo").size(), probe ? 1 : 0);
    QCOMPARE(RunsOf("dump").size(), reads);
  }

  // With nothing left to start but helpers still answering, a pass gives
  // the pane its Start buttons back once no subtitle waits any more.
  void idlePassRefreshesTheButtons()
  {
    Globals::dicGlbMetaData.insert(QStringLiteral("0133093"), std::make_shared<structMetaData>());
    Queue({40});
    page->QueueRows()->SetImdb(0, QStringLiteral("0133093"));
    page->lbxFileDrop()->SetListIndex(0);
    page->UpdMetaData();
    QVERIFY(page->cntDetails()->btnConvertVideo()->isEnabled());
    // As a drop of subtitle files leaves them.
    page->cntDetails()->btnConvertVideo()->setEnabled(false);
    Occupy(1);
    page->ProcFileDrop();
    QVERIFY(page->cntDetails()->btnConvertVideo()->isEnabled());
    QCOMPARE(page->iLbxFileDropCacheIdx, 0);
  }

  // Removing rows keeps the start index inside the queue, so a video queued
  // afterwards is probed by the next pass.
  void startIndexFollowsRemovals()
  {
    Queue({40, 40, 40, 0});
    page->iLbxFileDropCacheIdx = 3;
    page->RemoveFileDropItemVid(page->QueueRows()->Row(3).sPath);
    page->RemoveFileDropItemVid(page->QueueRows()->Row(2).sPath);
    QVERIFY(page->iLbxFileDropCacheIdx <= 1);
    page->FillFileDropVid(Video(QStringLiteral("late.mkv")));
    page->ProcFileDrop();
    QCOMPARE(StateOf(2), qint64(Status::kWaitingForInfo));
  }

  // Removing the selected row selects the one that took its place, or the
  // new last row; the title side follows, and shows nothing once none is left.
  void removalSelectsTheNeighbour()
  {
    Queue({40, 40, 40});
    page->lbxFileDrop()->SetListIndex(1);
    page->RemoveFileDropItemVid();
    QCOMPARE(page->lbxFileDrop()->ListIndex(), 1);
    QCOMPARE(page->cntDetails()->lblVideo()->kxText(), QStringLiteral("video 2.mkv"));
    page->RemoveFileDropItemVid();
    QCOMPARE(page->lbxFileDrop()->ListIndex(), 0);
    QCOMPARE(page->cntDetails()->lblVideo()->kxText(), QStringLiteral("video 0.mkv"));
    page->RemoveFileDropItemVid();
    QCOMPARE(page->lbxFileDrop()->ListIndex(), -1);
    QVERIFY(page->cntDetails()->isHidden());
    QVERIFY(page->cvsDropMediaHere()->isVisibleTo(page.get()));
  }

  // The queue's menu acts on the video it was opened for, even when the
  // scheduler removed a row above it while the menu was open.
  void queueMenuFollowsItsVideo()
  {
    Globals::bGlbVcConnected = false;
    Queue({40, 40, 40});
    const QString first = page->QueueRows()->Row(0).sPath;
    const quint64 pressed = page->QueueRows()->Row(1).iVideo;
    const quint64 below = page->QueueRows()->Row(2).iVideo;
    page->lbxFileDrop()->SetListIndex(1);
    page->fnChooseQueueMenuItem = [this, &first](const QStringList &tags) {
      page->RemoveFileDropItemVid(first);
      return tags.contains(QStringLiteral("reloaditem")) ? QStringLiteral("reloaditem") : QString();
    };
    page->ExecQueueMenu(1, QPoint(), false);
    QCOMPARE(page->QueueRows()->Count(), 2);
    QCOMPARE(StateOf(page->QueueRows()->FindVideo(pressed)), qint64(Status::kQueued));
    QCOMPARE(StateOf(page->QueueRows()->FindVideo(below)), qint64(Status::kLoaded));
  }

  // Only a contextual click with Alt held offers "Video Debug Info", which
  // shows the window of the clicked video.
  void debugInfoOnlyWithAlt_data()
  {
    QTest::addColumn<bool>("alt");
    QTest::newRow("Alt held") << true;
    QTest::newRow("no Alt") << false;
  }

  void debugInfoOnlyWithAlt()
  {
    QFETCH(bool, alt);
    Globals::bGlbVcConnected = false;
    Queue({40, 40});
    RecordingPageHost host;
    page->AttachHost(&host);
    page->resize(cntAddToTV::kDesignWidth, cntAddToTV::kDesignHeight);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    ListBox *list = page->lbxFileDrop();
    QCOMPARE(list->ListIndex(), 1);
    const QPoint onRow = list->visualRect(list->model()->index(0, 0)).center();
    const Qt::KeyboardModifiers modifiers = alt ? Qt::AltModifier : Qt::NoModifier;
    const bool chosen = ChoosePopupMenuItem(
      [&] { QTest::mousePress(list->viewport(), Qt::RightButton, modifiers, onRow); }, QStringLiteral("debuginfo"));
    QCOMPARE(chosen, alt);
    QCOMPARE(host.videoDebugInfos, alt ? QStringList{page->QueueRows()->Row(0).sPath} : QStringList());
    QCOMPARE(list->ListIndex(), 0);
    page->AttachHost(nullptr);
  }

  void stopAndReload_data()
  {
    QTest::addColumn<qint64>("state");
    QTest::addColumn<qint64>("afterStop");
    QTest::addColumn<bool>("reloads");
    const QList<std::tuple<qint64, qint64, bool>> rows = {
      {0, 80, false}, {30, 80, false}, {40, 40, true}, {45, 40, false}, {48, 40, false}, {50, 40, false},
      {55, 40, false}, {65, 65, true}, {80, 80, true}, {85, 85, true}, {90, 90, true}};
    for (const auto &[state, afterStop, reloads] : rows)
      QTest::addRow("state %lld", state) << state << afterStop << reloads;
  }
  // Stop sets every state to its resting one; Reload puts a finished,
  // failed or loaded row back at state 0 in its place, with its video.
  void stopAndReload()
  {
    QFETCH(qint64, state);
    QFETCH(qint64, afterStop);
    QFETCH(bool, reloads);
    Globals::bGlbVcConnected = false;
    Queue({40, state, 40});
    page->QueueRows()->SetImdb(1, QStringLiteral("0133093"));
    const quint64 video = page->QueueRows()->Row(1).iVideo;
    page->ReloadItemVid(1);
    QCOMPARE(StateOf(1), reloads ? qint64(0) : state);
    QCOMPARE(page->QueueRows()->Row(1).iVideo, video);
    QCOMPARE(page->QueueRows()->Row(1).sImdb.isEmpty(), reloads);
    QCOMPARE(page->QueueRows()->Count(), 3);
    if (reloads)
      QCOMPARE(page->lbxFileDrop()->ListIndex(), 1);
    page->QueueRows()->SetStatus(1, state);
    page->StopAll();
    QCOMPARE(StateOf(1), afterStop);
    QVERIFY(!page->bIsStopped);
    QVERIFY(!page->tmrProcessGetInfo()->isActive());
  }

  // A reload waits while a subtitle of the video is being read; Stop All
  // ends that read and forgets the folders looked at, and the subtitle is
  // read again by a later pass, so it never holds its video for good.
  void subtitleReadHoldsReloadAndStopEndsIt()
  {
    Queue({40});
    const QString video = page->QueueRows()->Row(0).sPath;
    const QString subtitle = fixture.Subtitle(QStringLiteral("video 0.en.srt"));
    page->AddSubtitleFile(subtitle, video);
    page->ProcFileDrop();
    const quint64 read = RunsOf("dump").value(0);
    QVERIFY(read != 0);
    page->ReloadItemVid(0);
    QCOMPARE(StateOf(0), qint64(Status::kLoaded));
    const QString folder = QFileInfo(video).absolutePath();
    page->dicScanFolders.insert(folder, folder);
    page->StopAll();
    QVERIFY(launcher->Aborted().contains(read));
    QVERIFY(page->dicScanFolders.isEmpty());
    QCOMPARE(page->dicLoadSubFilesQ.value(subtitle), video);
    page->ProcFileDrop();
    QCOMPARE(RunsOf("dump").size(), 2);
  }

  // Clear All empties the queue and its work and shows the empty heading.
  void clearAll()
  {
    Queue({0, 40, 90});
    page->dicMetaRequestsQ.insert(QStringLiteral("0133093"), false);
    page->lbxFileDrop()->SetListIndex(1);
    page->AddSubtitleFile(fixture.Subtitle(QStringLiteral("video 1.en.srt")), page->QueueRows()->Row(1).sPath);
    page->UpdSubsFound();
    QCOMPARE(page->SubsList()->Count(), 1);
    page->iScrollPosition = 5;
    page->ClearAllVid();
    // The lists are empty at once, not only after a later rebuild.
    QCOMPARE(page->SubsList()->Count(), 0);
    QCOMPARE(page->PreviewRows()->Count(), 0);
    QCOMPARE(page->iScrollPosition, 0);
    QVERIFY(page->oMetaDataSubs.isEmpty());
    QCOMPARE(page->QueueRows()->Count(), 0);
    QVERIFY(page->dicDupCheck().isEmpty());
    QVERIFY(page->dicMetaRequestsQ.isEmpty());
    QCOMPARE(page->QueueRows()->Heading(0), Loc::kGenVideoFiles() + QStringLiteral(" (0)"));
    QVERIFY(page->cntDetails()->isHidden());
    QVERIFY(!page->bIsStopped);
  }

  void lateAnswers_data()
  {
    QTest::addColumn<QString>("action");
    QTest::newRow("stop") << "stop";
    QTest::newRow("reload") << "reload";
    QTest::newRow("remove") << "remove";
  }
  // A probe's answer that comes after its row was stopped, reloaded or
  // removed changes nothing.
  void lateAnswers()
  {
    QFETCH(QString, action);
    Queue({0});
    const QString path = page->QueueRows()->Row(0).sPath;
    page->ProcFileDrop();
    const quint64 probe = RunsOf("getinfo", path).value(0);
    QVERIFY(probe != 0);
    if (action == "stop") {
      page->StopAll();
    } else if (action == "reload") {
      page->QueueRows()->SetStatus(0, Status::kHelperError);
      Globals::bGlbVcConnected = false;
      page->ReloadItemVid(0);
    } else {
      page->RemoveFileDropItemVid();
    }
    const qint64 before = page->QueueRows()->Count() ? StateOf(0) : -1;
    launcher->Finish(probe, "getinfo{|}0{|}1{|}5");
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QVERIFY(RunsOf("info").isEmpty());
    QCOMPARE(page->QueueRows()->Count() ? StateOf(0) : -1, before);
    if (action == "remove")
      QVERIFY(launcher->Aborted().contains(probe));
  }

  void failedRows_data()
  {
    QTest::addColumn<bool>("atIdentify");
    QTest::addColumn<QString>("output");  // "crash": the helper dies
    QTest::addColumn<QString>("message");
    QTest::newRow("probe: not a video") << false << "error{|}Unable to probe info from Video File."
                                        << Loc::kErrorVideoFormatNotSupported() + ".";
    QTest::newRow("probe: unknown error text") << false << "error{|}disk on fire" << "Error: disk on fire";
    QTest::newRow("probe: empty output") << false << "" << Loc::kErrorExternalApplicationCommand();
    QTest::newRow("probe: crash") << false << "crash" << Loc::kErrorExternalApplicationCommand();
    QTest::newRow("probe: record cut short") << false << "getinfo{|}1" << Loc::kErrorVideoNotExamined();
    QTest::newRow("identify: known error") << true << "error{|}Unable to locate video file"
                                           << Loc::kErrorVideoFileNotFound() + ".";
    QTest::newRow("identify: no movieinfo") << true << "tag{|}x" << Loc::kErrorVideoNotIdentified();
    QTest::newRow("identify: crash") << true << "crash" << Loc::kErrorExternalApplicationCommand();
  }
  // Every failed probe or identification puts its row at 90 with a
  // message; none stays at 30.
  void failedRows()
  {
    QFETCH(bool, atIdentify);
    QFETCH(QString, output);
    QFETCH(QString, message);
    Queue({0});
    page->lbxFileDrop()->SetListIndex(0);
    page->ProcFileDrop();
    quint64 run = RunsOf("getinfo").value(0);
    if (atIdentify) {
      launcher->Finish(run, "getinfo{|}0{|}1{|}5");
      QTRY_COMPARE_WITH_TIMEOUT(RunsOf("info").size(), 1, 30000);
      run = RunsOf("info").value(0);
      QCOMPARE(StateOf(0), qint64(Status::kWaitingForInfo));
    }
    if (output == "crash")
      launcher->Fail(run);
    else
      launcher->Finish(run, output.toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(StateOf(0), qint64(Status::kHelperError), 30000);
    QVERIFY2(page->QueueRows()->Row(0).sStatusText.contains(message), qPrintable(page->QueueRows()->Row(0).sStatusText));
  }
};

QUOR_TEST_MAIN(tst_AddToTvScheduler)
#include "tst_AddToTvScheduler.moc"
