// The Download page end to end against the stand-in service helper: videos
// dropped on the queue are searched and their subtitles saved; errors,
// stopping, reloading, removing and watched folders.
#include "DownloadPanelFixture.h"
#include "controls/ListBox.h"
#include "found/SubsFoundModel.h"
#include "common/RecordingPageHost.h"
#include "jobs/JobQueue.h"

#include <cstdio>
#include "state/TitleCaches.h"
#include "util/SingleActionTimer.h"
#include "common/TestMain.h"
#include "i18n/Loc.h"

#include "controls/Canvas.h"
#include "title/CoverThumb.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxLabel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

namespace {

QString ReadText(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A stand-in helper folder whose quoros runs the given shell script body.
QString ScriptedHelpers(const QTemporaryDir &dir, const QByteArray &body)
{
  QFile script(dir.filePath(QStringLiteral("quoros")));
  if (script.open(QIODevice::WriteOnly))
    script.write("#!/bin/sh\n" + body + "\n");
  script.close();
  script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return dir.path();
}

// The place of a control when a canvas receives its first paint.
struct FirstPaintWatch : QObject
{
  FirstPaintWatch(QWidget *canvas, QWidget *control) : control(control) { canvas->installEventFilter(this); }
  bool eventFilter(QObject *watched, QEvent *event) override
  {
    if (event->type() == QEvent::Paint && !painted) {
      painted = true;
      canvasSize = static_cast<QWidget *>(watched)->size();
      // A control over another canvas is placed in that canvas' terms.
      QWidget *canvas = static_cast<QWidget *>(watched);
      seen = control == canvas ? control->pos() : canvas->mapFromGlobal(control->mapToGlobal(QPoint()));
      seenSize = control->size();
    }
    return false;
  }
  QWidget *control;
  bool painted = false;
  QSize canvasSize, seenSize;
  QPoint seen;
};

} // namespace

// Lets the helper requests that wait for this file answer.
void Release(const QString &file)
{
  QFile released(file);
  QVERIFY(released.open(QIODevice::WriteOnly));
}

class tst_DownloadPanel : public QObject
{
  Q_OBJECT

private:
  std::unique_ptr<DownloadPanelFixture> f;

  QString Start(const QString &name = QStringLiteral("Film.2001.mkv"))
  {
    const QString video = f->Video(name);
    f->WriteCatalogue({video});
    [&] { QVERIFY(f->SignOn()); }();
    return video;
  }

private slots:
  void init() { f = std::make_unique<DownloadPanelFixture>(); }
  void cleanup() { f.reset(); }

  // The page is laid out before its first paint: when the drop hint and the
  // cover thumbnail are first painted, the button under the hint is already
  // centred below the hint's lines and the thumbnail is already 160 wide and
  // as high as the placeholder's shape asks, so the paint moves nothing.
  void placedBeforeFirstPaint()
  {
    cntDownload &page = f->Page();
    FirstPaintWatch hint(page.cvsDropMediaHere(), page.btnOpenMedia());
    FirstPaintWatch thumb(page.cvsCoverArtThumb(), page.cvsCoverArtThumb());
    page.show();
    QTRY_VERIFY(hint.painted && thumb.painted);
    // The button's top is half the hint's height plus 30 from the page's top.
    const int hintTop = page.cvsDropMediaHere()->mapTo(&page, QPoint(0, 0)).y();
    QCOMPARE(hint.seen, QPoint(hint.canvasSize.width() / 2 - hint.seenSize.width() / 2,
                               hint.canvasSize.height() / 2 + 30 - hintTop));
    const QImage placeholder = CoverThumb::PlaceHolder();
    const int height = int(placeholder.height() / (placeholder.width() / double(CoverThumb::kWidth)));
    QCOMPARE(QRect(thumb.seen, thumb.seenSize), QRect(4, 7, CoverThumb::kWidth, height));
  }

  // The button under the drop hint shows its caption with the dots, at the
  // width of the caption without them.
  void openMediaButtonCaption()
  {
    cntDownload &page = f->Page();
    page.show();
    QTRY_VERIFY(page.btnOpenMedia()->isVisible());
    QCOMPARE(page.btnOpenMedia()->text(), Loc::kGenSelectVideos() + QStringLiteral("..."));
    QCOMPARE(qint64(page.btnOpenMedia()->width()), qMax<qint64>(80, page.btnOpenMedia()->GetWidth() + 32));
  }

  void videoRoadSavesAndLists_data()
  {
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<bool>("langCode");
    QTest::addColumn<QString>("savedName");
    QTest::newRow("auto-save") << true << false << "Film.2001.srt";
    QTest::newRow("auto-save, language code in the name") << true << true << "Film.2001.en.srt";
    QTest::newRow("list only") << false << false << "Film.2001.srt";
  }
  // A dropped video waits for the service, is found, and the best match is
  // saved beside it (or nothing, with auto-save off); choosing the other
  // candidate saves that one.
  void videoRoadSavesAndLists()
  {
    QFETCH(bool, autoSave);
    QFETCH(bool, langCode);
    QFETCH(QString, savedName);
    Globals::bGlbAutoSave = autoSave;
    Globals::bGlbIncludeLangCode = langCode;
    const QString video = Start();
    cntDownload &page = f->Page();
    page.lbxFileDrop_DropObject({video});
    QCOMPARE(page.QueueRows()->Count(), 1);
    QCOMPARE(f->Status(0), qint64(DownloadQueueModel::kWaiting));
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(0), qint64(DownloadQueueModel::kFound), f->kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsFoundRows()->Count(), 2, f->kWaitMs);

    const QString saved = QFileInfo(video).dir().filePath(savedName);
    const SubsFoundModel *subs = page.SubsFoundRows();
    QCOMPARE(subs->Row(0).sIso, QStringLiteral("en"));
    QVERIFY(subs->Row(0).sMarks.contains(QLatin1String("YELLOW")));
    if (autoSave) {
      QCOMPARE(ReadText(saved), f->kEnglish);
      QVERIFY(subs->Row(0).sMarks.contains(QLatin1String("GREEN")));
    } else {
      QVERIFY(!QFileInfo::exists(saved));
      QVERIFY(!subs->Row(0).sMarks.contains(QLatin1String("GREEN")));
    }

    // The German candidate, chosen by the user.
    page.lbxSubsFound()->SetListIndex(1);
    page.ShellLaunchGet();
    const QString german = QFileInfo(video).dir().filePath(langCode ? "Film.2001.de.srt" : "Film.2001.srt");
    QTRY_COMPARE_WITH_TIMEOUT(ReadText(german), f->kGerman, f->kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(page.SubsFoundRows()->Row(1).sMarks.contains(QLatin1String("GREEN")), f->kWaitMs);
    QCOMPARE(page.lbxSubsFound()->ListIndex(), 1);
    QCOMPARE(f->Status(0), qint64(DownloadQueueModel::kFound));
  }

  // The candidate the user saves shows as saved in the details pane, with
  // its row still selected.
  void savedCandidateShowsInTheDetails()
  {
    Globals::bGlbAutoSave = false;
    const QString video = Start();
    cntDownload &page = f->Page();
    page.lbxFileDrop_DropObject({video});
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsFoundRows()->Count(), 2, f->kWaitMs);
    page.lbxSubsFound()->SetListIndex(1);
    const KxLabel *savedAs = page.cntDetails()->lblSubtitleSavedAs();
    QCOMPARE(savedAs->kxText(), QStringLiteral("N/A"));
    page.ShellLaunchGet();
    QTRY_COMPARE_WITH_TIMEOUT(savedAs->kxText(), QStringLiteral("Film.2001.srt"), f->kWaitMs);
    QVERIFY(savedAs->kxBold());
    QCOMPARE(page.lbxSubsFound()->ListIndex(), 1);
  }

  // Without overwriting, a subtitle already beside the video stays as it was.
  void overwriteOffKeepsExistingFile()
  {
    Globals::bGlbOverWrite = false;
    const QString video = Start();
    const QString saved = QFileInfo(video).dir().filePath(QStringLiteral("Film.2001.srt"));
    QFile mine(saved);
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();
    f->Page().lbxFileDrop_DropObject({video});
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(0), qint64(DownloadQueueModel::kFound), f->kWaitMs);
    QCOMPARE(ReadText(saved), QStringLiteral("mine"));
  }

  void errorAnswersMarkTheRow_data()
  {
    QTest::addColumn<QByteArray>("forcedError");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<qint64>("status");
    QTest::addColumn<QString>("text");
    const qint64 error = DownloadQueueModel::kError;
    QTest::newRow("refused account") << QByteArray("401 Unauthorized") << QByteArray() << error
                                     << "Authentication Failure.";
    QTest::newRow("bad command") << QByteArray("Error Code 5: bad check value") << QByteArray() << error
                                 << "External Application Command Error";
    QTest::newRow("unreadable video") << QByteArray("Unable to get info from file: x") << QByteArray() << error
                                      << "Video Format Not Supported.";
    QTest::newRow("connection") << QByteArray("connection is shut down") << QByteArray() << error
                                << "Connection Error.";
    QTest::newRow("unknown error") << QByteArray("the moon is in the way") << QByteArray() << error
                                   << "Error: the moon is in the way";
    QTest::newRow("nothing found") << QByteArray("nothing found") << QByteArray() << qint64(99) << "Nothing Found";
    QTest::newRow("helper prints nothing") << QByteArray() << QByteArray("exit 0") << error
                                           << "External Application Command Error";
    QTest::newRow("helper crashes") << QByteArray() << QByteArray("kill -SEGV $$") << error
                                    << "External Application Command Error";
  }
  // Every failed answer ends the row at an error with its message; none
  // leaves the row waiting or claims that nothing was found.
  void errorAnswersMarkTheRow()
  {
    QFETCH(QByteArray, forcedError);
    QFETCH(QByteArray, script);
    QFETCH(qint64, status);
    QFETCH(QString, text);
    const QString video = Start();
    ScopedEnv error("QUOROS_ERROR_GETBEST", forcedError);
    QTemporaryDir helpers;
    std::unique_ptr<ScopedEnv> folder;
    if (!script.isEmpty())
      folder = std::make_unique<ScopedEnv>("QUORLIGHT_HELPERS", ScriptedHelpers(helpers, script).toUtf8());
    if (forcedError.isEmpty())
      qunsetenv("QUOROS_ERROR_GETBEST");
    f->Page().lbxFileDrop_DropObject({video});
    QTRY_VERIFY_WITH_TIMEOUT(f->Status(0) != DownloadQueueModel::kWaiting, f->kWaitMs);
    QCOMPARE(f->Status(0), status);
    if (status == DownloadQueueModel::kError)
      QCOMPARE(f->Page().QueueRows()->Row(0).sStatusText, text);
    QCOMPARE(DownloadQueueModel::StatusText(DownloadQueueModel::kNothingFound), QStringLiteral("Nothing Found"));
  }

  // A row's status text follows its status, painted or not: the bubble and
  // the tip read it.
  void statusTextFollowsTheStatus()
  {
    const QString video = Start();
    cntDownload &page = f->Page();
    page.lbxFileDrop_DropObject({video});
    QCOMPARE(page.QueueRows()->Row(0).sStatusText, DownloadQueueModel::StatusText(DownloadQueueModel::kWaiting));
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(0), qint64(DownloadQueueModel::kFound), f->kWaitMs);
    QCOMPARE(page.QueueRows()->Row(0).sStatusText, DownloadQueueModel::StatusText(DownloadQueueModel::kFound));
  }

  // Stop while 40 videos wait or run: every one is cancelled, the helpers
  // are ended, the work timer stops, and no late answer changes a row.
  void stopWhileFortyWaitOrRun()
  {
    // The requests answer only once the test releases them.
    const QString release = f->harness.path(QStringLiteral("release"));
    ScopedEnv hold("QUOROS_HOLD_GETBEST", release.toUtf8());
    QStringList videos;
    for (int i = 0; i < 40; ++i)
      videos << f->Video(QStringLiteral("Stop.%1.mkv").arg(i));
    const QString sentinel = f->Video(QStringLiteral("Sentinel.mkv"));
    f->WriteCatalogue(videos + QStringList{sentinel});
    QVERIFY(f->SignOn());
    cntDownload &page = f->Page();
    page.lbxFileDrop_DropObject(videos);
    QTRY_COMPARE_WITH_TIMEOUT(page.DownloadJobs()->Running(), 32, f->kWaitMs);
    QCOMPARE(f->Status(39), qint64(DownloadQueueModel::kQueued));
    QVERIFY(page.tmrProcessGetInfo()->isActive());
    page.StopAll();
    QVERIFY(!page.tmrProcessGetInfo()->isActive());
    QCOMPARE(page.DownloadJobs()->Running(), 0);
    for (int row = 0; row < 40; ++row)
      QCOMPARE(f->Status(row), qint64(DownloadQueueModel::kCancelled));
    // Released now, a stopped request would answer at once; none does.
    Release(release);
    page.lbxFileDrop_DropObject({sentinel});
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(40), qint64(DownloadQueueModel::kFound), f->kWaitMs);
    for (int row = 0; row < 40; ++row)
      QCOMPARE(f->Status(row), qint64(DownloadQueueModel::kCancelled));
    QCOMPARE(page.oSubList.size(), qsizetype(2));
    QTRY_VERIFY_WITH_TIMEOUT(!page.tmrProcessGetInfo()->isActive(), f->kWaitMs);
  }

  // A row reloaded while its request runs is claimed by the new request's
  // answer only; a removed row's answer is dropped whole.
  void reloadAndRemoveDuringRequest()
  {
    // The requests answer only once the test releases them.
    const QString release = f->harness.path(QStringLiteral("release"));
    ScopedEnv hold("QUOROS_HOLD_GETBEST", release.toUtf8());
    const QString first = f->Video(QStringLiteral("Reload.mkv"));
    const QString second = f->Video(QStringLiteral("Removed.mkv"));
    f->WriteCatalogue({first, second});
    QVERIFY(f->SignOn());
    cntDownload &page = f->Page();
    page.lbxFileDrop_DropObject({first, second});
    QTRY_COMPARE_WITH_TIMEOUT(page.DownloadJobs()->Running(), 2, f->kWaitMs);
    page.lbxFileDrop()->SetListIndex(0);
    page.ReloadItem(0);
    QCOMPARE(f->Status(0), qint64(DownloadQueueModel::kWaiting));
    // Every run has a process id once its process has started.
    QTRY_COMPARE_WITH_TIMEOUT(page.DownloadJobs()->RunningPids().size(), page.DownloadJobs()->Running(), f->kWaitMs);
    const qint64 newPid = page.DownloadJobs()->RunningPids().last();
    page.RemoveFileDropItem(second);
    QCOMPARE(page.QueueRows()->Count(), 1);
    Release(release);
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(0), qint64(DownloadQueueModel::kFound), f->kWaitMs);
    QCOMPARE(page.QueueRows()->Row(0).sRunId, QString::number(newPid));
    QTRY_COMPARE_WITH_TIMEOUT(page.DownloadJobs()->Running(), 0, f->kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!page.tmrProcessGetInfo()->isActive(), f->kWaitMs);
    for (const auto &sub : std::as_const(page.oSubList))
      QCOMPARE(sub->sShellId, QString::number(newPid));
    QCOMPARE(page.SubsFoundRows()->Count(), 2);
  }

  // A video whose name is not valid UTF-8 arrives with its bad bytes
  // replaced and cannot be opened: the status bar names it instead of the
  // file being dropped without a word.
  void nameThatIsNotTextIsReported()
  {
    const QByteArray raw = QFile::encodeName(f->harness.path(QStringLiteral("Bad"))) + "\xff" "Name.mkv";
    {
      FILE *made = std::fopen(raw.constData(), "w");
      QVERIFY(made);
      std::fclose(made);
    }
    RecordingPageHost host;
    cntDownload &page = f->Page();
    page.AttachHost(&host);
    page.lbxFileDrop_DropObject({QFile::decodeName(raw)});
    QCOMPARE(page.QueueRows()->Count(), 0);
    QCOMPARE(host.statusTexts.size(), 1);
    QVERIFY2(host.statusTexts.first().contains(QStringLiteral("Name.mkv")), qPrintable(host.statusTexts.first()));
    std::remove(raw.constData());  // Qt cannot name it to remove it with its folder
  }

  // The hidden "Video Debug Info" item is listed only while Alt is held, and
  // asks the window for the video debug information of the row's video.
  void videoDebugInfoOnlyWithAlt_data()
  {
    QTest::addColumn<bool>("alt");
    QTest::newRow("Alt held") << true;
    QTest::newRow("no Alt") << false;
  }

  void videoDebugInfoOnlyWithAlt()
  {
    QFETCH(bool, alt);
    const QString video = f->Video(QStringLiteral("Film.2001.mkv"));
    RecordingPageHost host;
    cntDownload &page = f->Page();
    page.AttachHost(&host);
    page.lbxFileDrop_DropObject({video});
    QCOMPARE(page.QueueRows()->Count(), 1);
    QStringList items;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
      auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
      if (!menu)
        return;
      poll.stop();
      QAction *debugInfo = nullptr;
      for (QAction *action : menu->actions()) {
        items << action->text();
        if (action->text() == QLatin1String("Video Debug Info"))
          debugInfo = action;
      }
      if (debugInfo) {
        menu->setActiveAction(debugInfo);
        QTest::keyClick(menu, Qt::Key_Return);
      } else {
        menu->close();
      }
    });
    poll.start(10);
    page.ExecQueueMenu(0, QPoint(20, 20), alt);
    QVERIFY(!items.isEmpty());
    QCOMPARE(items.contains(QStringLiteral("Video Debug Info")), alt);
    QCOMPARE(host.videoDebugInfos, alt ? QStringList{video} : QStringList{});
  }

  // Once the window closes no refresh of the page may run, since one could
  // even drop a row whose video vanished: the pending ones are cancelled, and
  // a record or poster that arrives later schedules none.
  void closingCancelsEveryPendingRefresh()
  {
    cntDownload &page = f->Page();
    page.iLbxFileDropListIdx = 0;  // a row is selected whose cover is not shown
    page.bCoverShown = false;
    TitleCaches::instance()->AnnounceMetaData(QStringLiteral("0133093"));
    QCOMPARE(SingleActionTimer::PendingCalls(&page, &cntDownload::UpdMetaData), 1);
    SingleActionTimer::CallLater(10, &page, &cntDownload::UpdSubsFound, QVariant(true));
    page.CancelPendingUpdates();
    QCOMPARE(SingleActionTimer::PendingCalls(&page, &cntDownload::UpdMetaData), 0);
    QCOMPARE(SingleActionTimer::PendingCalls(&page, &cntDownload::UpdSubsFound), 0);
    Globals::bGlbIsClosing = true;
    TitleCaches::instance()->AnnounceMetaData(QStringLiteral("0133093"));
    TitleCaches::instance()->AnnounceCoverArt(QStringLiteral("https://img.test/late.jpg"));
    QCOMPARE(SingleActionTimer::PendingCalls(&page, &cntDownload::UpdMetaData), 0);
    Globals::bGlbIsClosing = false;
  }

  // A queue emptied while its request runs leaves no work timer ticking.
  void workTimerStopsOnceNothingWaitsOrRuns()
  {
    // The requests answer only once the test releases them.
    const QString release = f->harness.path(QStringLiteral("release"));
    ScopedEnv hold("QUOROS_HOLD_GETBEST", release.toUtf8());
    const QString video = Start();
    cntDownload &page = f->Page();
    page.lbxFileDrop_DropObject({video});
    QTRY_COMPARE_WITH_TIMEOUT(page.DownloadJobs()->Running(), 1, f->kWaitMs);
    QVERIFY(page.tmrProcessGetInfo()->isActive());
    page.RemoveFileDropItem();
    QCOMPARE(page.QueueRows()->Count(), 0);
    Release(release);
    QTRY_COMPARE_WITH_TIMEOUT(page.DownloadJobs()->Running(), 0, f->kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!page.tmrProcessGetInfo()->isActive(), f->kWaitMs);
    QVERIFY(page.oSubList.isEmpty());
  }

  // A new video in a watched folder is queued at the second scan that sees
  // it at the same length; one with a subtitle beside it, a short one and a
  // link looping back to the folder change nothing.
  void watchedFolderQueuesNewVideo()
  {
    const QString folder = f->harness.path(QStringLiteral("watched"));
    QDir().mkpath(folder + QStringLiteral("/inner"));
    QVERIFY(QFile::link(folder, folder + QStringLiteral("/inner/loop")));
    const QString video = f->Video(QStringLiteral("watched/inner/New.Film.mkv"));
    f->Video(QStringLiteral("watched/Subbed.mkv"));
    f->harness.writeFile(folder + QStringLiteral("/Subbed.en.srt"), "1\n");
    f->Video(QStringLiteral("watched/Short.mkv"), 10240000);
    f->WriteCatalogue({video});
    QVERIFY(f->SignOn());
    cntDownload &page = f->Page();
    page.sPrefWatchFolders = {folder};
    Globals::bGlbWatchFoldersEnable = true;
    page.tmrWatchFolders_Action();
    QVERIFY(!page.tmrWatchFolders()->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(page.tmrWatchFolders()->isActive(), f->kWaitMs);
    QCOMPARE(page.QueueRows()->Count(), 0);
    QVERIFY(page.dicWatchFolders.contains(video));
    page.tmrWatchFolders_Action();
    QTRY_VERIFY_WITH_TIMEOUT(page.tmrWatchFolders()->isActive(), f->kWaitMs);
    QCOMPARE(page.QueueRows()->Count(), 1);
    QCOMPARE(page.QueueRows()->Row(0).sPath, video);
    QStringList done = page.sWatchfolderDone;
    done.sort();
    QCOMPARE(done, QStringList() << folder + QStringLiteral("/Short.mkv") << video);
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(0), qint64(DownloadQueueModel::kFound), f->kWaitMs);
    page.tmrWatchFolders_Action();
    QTRY_VERIFY_WITH_TIMEOUT(page.tmrWatchFolders()->isActive(), f->kWaitMs);
    QCOMPARE(page.QueueRows()->Count(), 1);
  }

  void queueTakesOnlyVideos_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("queued");
    QTest::newRow("at the lower limit") << "Limit.mkv" << qint64(10240000) << false;
    QTest::newRow("one byte more") << "Limit.mkv" << qint64(10240001) << true;
    QTest::newRow("hidden video") << ".Hidden.mkv" << qint64(12000000) << false;
    QTest::newRow("in a hidden folder") << ".private/Film.mp4" << qint64(12000000) << true;
    QTest::newRow("subtitle") << "Film.srt" << qint64(12000000) << false;
    QTest::newRow("picture") << "Film.png" << qint64(12000000) << false;
    QTest::newRow("no registered type") << "Film.txt" << qint64(12000000) << false;
  }
  // A dropped folder is walked; the queue keeps videos larger than
  // 10,240,000 bytes whose names do not begin with a dot, once each.
  void queueTakesOnlyVideos()
  {
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(bool, queued);
    const QString file = f->Video(QStringLiteral("drop/") + name, size);
    cntDownload &page = f->Page();
    page.lbxFileDrop_DropObject({f->harness.path(QStringLiteral("drop")), file});
    QCOMPARE(page.QueueRows()->Count(), queued ? 1 : 0);
    QCOMPARE(page.cvsDropMediaHere()->isVisibleTo(&page), !queued);
    QCOMPARE(page.QueueRows()->Heading(0), QStringLiteral("Video Files (%1)").arg(queued ? 1 : 0));
    if (queued) {
      QCOMPARE(page.dicDupCheck().keys(), QStringList{file});
      page.RemoveFileDropItem();
      QCOMPARE(page.QueueRows()->Count(), 0);
      QVERIFY(page.dicDupCheck().isEmpty());
    }
  }

  // A drop of many videos reaches the list as one insertion, not one per
  // video (each costs the view a layout pass on the main thread); a video
  // given twice is queued once and the last one given at the top is selected.
  void dropReachesTheListInOnePiece()
  {
    QStringList dropped;
    for (int i = 0; i < 6; ++i)
      dropped << f->Video(QStringLiteral("many/Film.%1.mkv").arg(i));
    const QString loose = f->Video(QStringLiteral("Loose.mkv"));
    cntDownload &page = f->Page();
    QSignalSpy inserted(page.QueueRows(), &QAbstractItemModel::rowsInserted);
    page.lbxFileDrop_DropObject({f->harness.path(QStringLiteral("many")), dropped.first(), loose});
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(page.QueueRows()->Count(), 7);
    QCOMPARE(page.dicDupCheck().size(), 7);
    QCOMPARE(page.QueueRows()->Row(page.lbxFileDrop()->ListIndex()).sPath, loose);
    QCOMPARE(page.QueueRows()->Heading(0), QStringLiteral("Video Files (7)"));
  }

  // A drop is taken in slices over turns of the event loop: the first slice
  // is queued at once, the others follow, and the list ends as a drop taken
  // in one piece leaves it.
  void largeDropIsTakenInSlices()
  {
    QStringList dropped;
    for (int i = 0; i < 6; ++i)
      dropped << f->Video(QStringLiteral("many/Film.%1.mkv").arg(i));
    const QString loose = f->Video(QStringLiteral("Loose.mkv"));
    cntDownload &page = f->Page();
    page.SetDropSliceSteps(2);
    QSignalSpy inserted(page.QueueRows(), &QAbstractItemModel::rowsInserted);
    page.lbxFileDrop_DropObject({f->harness.path(QStringLiteral("many")), dropped.first(), loose});
    QVERIFY(page.IsTakingDrop());
    QVERIFY(page.QueueRows()->Count() < 7);
    QTRY_VERIFY_WITH_TIMEOUT(!page.IsTakingDrop(), f->kWaitMs);
    QVERIFY(inserted.count() > 1);
    QCOMPARE(page.QueueRows()->Count(), 7);
    QCOMPARE(page.QueueRows()->Row(page.lbxFileDrop()->ListIndex()).sPath, loose);
    QCOMPARE(page.QueueRows()->Heading(0), QStringLiteral("Video Files (7)"));
  }

  // Clear All while a drop is being taken ends the drop: what it had still to
  // give never reaches the list, not even behind the next drop.
  void clearAllEndsADrop()
  {
    for (int i = 0; i < 4; ++i)
      f->Video(QStringLiteral("first/Film.%1.mkv").arg(i));
    const QString second = f->Video(QStringLiteral("second/Other.mkv"));
    cntDownload &page = f->Page();
    page.SetDropSliceSteps(1);
    page.lbxFileDrop_DropObject({f->harness.path(QStringLiteral("first"))});
    QVERIFY(page.IsTakingDrop());
    page.ClearAll();
    QVERIFY(!page.IsTakingDrop());
    page.lbxFileDrop_DropObject({f->harness.path(QStringLiteral("second"))});
    QTRY_VERIFY_WITH_TIMEOUT(!page.IsTakingDrop(), f->kWaitMs);
    QCOMPARE(page.QueueRows()->Count(), 1);
    QCOMPARE(page.QueueRows()->Row(0).sPath, second);
  }

  // Clear All during a running request ends it, empties both lists and the
  // candidates, and its answer never comes back.
  void clearAllDuringRequest()
  {
    // The requests answer only once the test releases them.
    const QString release = f->harness.path(QStringLiteral("release"));
    ScopedEnv hold("QUOROS_HOLD_GETBEST", release.toUtf8());
    const QString video = Start();
    cntDownload &page = f->Page();
    page.lbxFileDrop_DropObject({video});
    QTRY_COMPARE_WITH_TIMEOUT(page.DownloadJobs()->Running(), 1, f->kWaitMs);
    page.ClearAll();
    Release(release);
    QCOMPARE(page.QueueRows()->Count(), 0);
    QCOMPARE(page.DownloadJobs()->Running(), 0);
    QVERIFY(page.cvsDropMediaHere()->isVisibleTo(&page));
    page.lbxFileDrop_DropObject({video});
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(0), qint64(DownloadQueueModel::kFound), f->kWaitMs);
    QCOMPARE(page.oSubList.size(), qsizetype(2));
    QCOMPARE(page.oSubList.first()->iId, qint64(1));
  }
};

QUOR_TEST_MAIN(tst_DownloadPanel)
#include "tst_DownloadPanel.moc"
