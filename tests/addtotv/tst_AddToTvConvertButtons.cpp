// The Add-to-TV page's Start and Stop buttons against the stand-in
// converter and a temporary TV library: a loaded movie goes 45, 48 and on
// to 65 and lands in the library; with one conversion at a time, Start All
// leaves the second video waiting at 45 and Stop All brings both back to 40
// with no converter left; quitting ends a running converter at once. Start
// All waits for unready videos, the Trash choice counts at the end, a
// stopped run's late reports stay out of the row (also after the page's
// stop), a converter that files its copy its own way has converted, the
// Advanced items set the defaults, and a press on a conversion button closes
// the suggestions.
#include "AddToTvVideos.h"
#include "common/DropFromAnotherWindow.h"
#include "ConversionTitles.h"
#include "FakeHelperPage.h"
#include "RowStates.h"
#include "addtotv/AddToTvConversions.h"
#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/cntAddToTVDetails.h"
#include "common/TestMain.h"
#include "controls/FocusMoves.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "title/TitleSuggestionList.h"
#include "i18n/Loc.h"
#include "mock/DesktopNotifierFake.h"
#include "mock/TrashFake.h"
#include "platform/DesktopServices.h"
#include "platform/LinuxTvLibrary.h"
#include "state/AppInfo.h"
#include "tools/QuorconvHarness.h"
#include "util/KxNotification.h"

#include <QAccessible>
#include <QProgressBar>
#include <QComboBox>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QScopeGuard>

#include <optional>

using Status = AddToTvQueueModel::Status;

class tst_AddToTvConvertButtons : public QObject
{
  Q_OBJECT

  static constexpr int kWaitMs = 120000;
  FakeHelperPage fixture;
  QTemporaryDir library;
  KxNotification notification{std::make_shared<DesktopNotifierFake>()};
  QHash<QString, QList<qint64>> seen;
  TrashFake *trash = nullptr;

  AddToTvQueueModel *Rows() const { return fixture.page->QueueRows(); }
  cntAddToTVDetails *Pane() const { return fixture.page->cntDetails(); }

  // A loaded movie with its title cached and its probe's facts.
  int LoadedMovie(const QString &name)
  {
    const QString path = fixture.dir->filePath(name);
    QFile::copy(QuorconvHarness::video("plain.mp4"), path);
    // Straight into the rows: the fixture video is below the queue's floor.
    const int row = Rows()->Append(path);
    Rows()->SetStatus(row, Status::kLoaded);
    const QString key = QStringLiteral("%1").arg(row + 1111111);
    auto meta = std::make_shared<structMetaData>(ConversionTitles::Movie());
    meta->sTitle += QStringLiteral(" ") + name;
    meta->sImdbID = key;
    Globals::dicGlbMetaData.insert(key, meta);
    Rows()->SetImdb(row, key);
    fixture.page->dicVidConversionInfo.insert(Rows()->Row(row).iVideo, {"1", "x", "0", "0"});
    return row;
  }

  void Select(int row)
  {
    fixture.page->lbxFileDrop()->SetListIndex(row);
    fixture.page->UpdMetaData();
  }

  // A screen reader reads the progress text, and its bar, as the text shown.
  bool ProgressReadAs(const QString &text) const
  {
    QAccessibleInterface *label = QAccessible::queryAccessibleInterface(Pane()->lblProgress());
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(Pane()->pbProgress());
    return label->role() == QAccessible::StaticText && label->text(QAccessible::Name) == text
           && bar->text(QAccessible::Name) == text;
  }

  // Drops the files on the list as a file manager does: enter, move, drop.
  static void DropFiles(ListBox *list, const QStringList &files)
  {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString &file : files)
      urls << QUrl::fromLocalFile(file);
    mime.setUrls(urls);
    const QPoint at = list->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &drop);
  }

  // Waits for the Advanced menu to open, notes it and closes it with Escape.
  static void CloseTheMenuWhenItOpens(QTimer &watch, bool &opened)
  {
    connect(&watch, &QTimer::timeout, &watch, [&opened] {
      if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()); menu && !opened) {
        opened = true;
        QTest::keyClick(menu, Qt::Key_Escape);
      }
    });
    watch.start(20);
  }

private slots:
  void initTestCase()
  {
    QVERIFY2(!QuorconvHarness::videos().isEmpty(), "the fixture videos could not be made");
    FakeHelperPage::Prepare();
    qputenv("QUORLIGHT_TV_LIBRARY", library.path().toUtf8());
    Platform::setTvLibrary(std::make_unique<LinuxTvLibrary>(library.path(), nullptr));
    auto fake = std::make_unique<TrashFake>();
    trash = fake.get();
    Platform::setTrash(std::move(fake));
    AppInfo::oNotification = &notification;
  }

  void init()
  {
    fixture.Start();
    seen.clear();
    RowStates::Record(Rows(), fixture.page.get(), seen);
    trash->trashed.clear();
  }

  void cleanup()
  {
    fixture.page->StopAll();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.page->RunningConversions(), qint64(0), kWaitMs);
    fixture.End();
  }

  // The video's text tracks as the stand-in converter's probe counts them.
  static QString TextTracks(const QString &video)
  {
    const auto answer = QuorconvHarness::run(QuorconvHarness::getinfoRequest(video), QProcessEnvironment::systemEnvironment());
    const QStringList fields = QString::fromUtf8(answer.out).trimmed().split(QuorconvHarness::D);
    return fields.value(0) == QLatin1String("getinfo") ? fields.value(1) : QString();
  }

  // The converted copies in the library.
  QStringList LibraryFiles() const
  {
    QStringList files;
    QDirIterator it(library.path(), {QStringLiteral("*.m4v")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
      files << it.next();
    return files;
  }

  void startConvertsTheMovie()
  {
    const int row = LoadedMovie(QStringLiteral("one.mp4"));
    // One attached subtitle, read already: it becomes the copy's text track.
    const QString video = Rows()->Row(row).sPath;
    fixture.page->AddSubtitleFile(fixture.dir->filePath(QStringLiteral("one.en.srt")), video);
    structMetaDataSubs &sub = fixture.page->oMetaDataSubs.last();
    sub.sContent = QStringLiteral("subtitle{|}1{|}00:00:00,500{|}00:00:01,500{|}Hello");
    sub.iSubsLoadingStatus = 20;
    fixture.page->dicLoadSubFilesQ.clear();
    Select(row);
    QPushButton *start = Pane()->btnConvertVideo();
    QCOMPARE(start->text(), Loc::kAddToIStart());
    QVERIFY(start->isEnabled());
    start->click();
    QCOMPARE(start->text(), Loc::kAddToIStop());
    QCOMPARE(Pane()->btnConvertAllVideos()->text(), Loc::kAddToIStopAll());
    // Queued: its own text over a bar that moves without a measure.
    QCOMPARE(Pane()->lblProgress()->kxText(), Loc::kStsQueued() + QStringLiteral("..."));
    QVERIFY(Pane()->pbProgress()->isVisibleTo(fixture.page.get()));
    QCOMPARE(Pane()->pbProgress()->maximum(), 0);
    QVERIFY(ProgressReadAs(Loc::kStsQueued() + QStringLiteral("...")));
    QTRY_COMPARE_WITH_TIMEOUT(Rows()->Row(row).iStatus, qint64(Status::kConversionDone), kWaitMs);
    const QList<qint64> states = seen.value(QStringLiteral("one.mp4"));
    QCOMPARE(states.mid(0, 5), (QList<qint64>{Status::kQueued, Status::kLoaded, Status::kQueuedForConversion,
                                              Status::kPreparing, Status::kConverting}));
    QVERIFY(LinuxTvLibrary(library.path(), nullptr).hasMovie(QStringLiteral("Night Train one.mp4"),
                                                             QStringLiteral("1999")));
    QCOMPARE(fixture.page->Conversions()->SlotsHeld(), 0);
    QVERIFY(Pane()->lblProgress()->isVisibleTo(fixture.page.get()));
    QCOMPARE(Pane()->lblProgress()->kxText(), Loc::kStsConversionDone() + QStringLiteral("!"));
    QCOMPARE(Pane()->pbProgress()->value(), 100);
    QVERIFY(ProgressReadAs(Loc::kStsConversionDone() + QStringLiteral("!")));
    // OK clears the finished conversion: the video may be converted again.
    QCOMPARE(start->text(), Loc::kGenOK());
    QCOMPARE(QAccessible::queryAccessibleInterface(start)->text(QAccessible::Name), Loc::kGenOK());
    QVERIFY(start->isEnabled());
    start->click();
    QCOMPARE(Rows()->Row(row).iStatus, qint64(Status::kLoaded));
    QCOMPARE(start->text(), Loc::kAddToIStart());
    QVERIFY(!fixture.page->oMetaConversions.contains(Rows()->Row(row).iVideo));
    const QStringList copies = LibraryFiles();
    QCOMPARE(copies.size(), 1);
    QCOMPARE(TextTracks(copies.first()), QStringLiteral("1"));
  }

  void startAllWaitsForASlotAndStopAllEndsEverything()
  {
    qputenv("QUORCONV_PACE_MS", "200");
    const int first = LoadedMovie(QStringLiteral("first.mp4"));
    const int second = LoadedMovie(QStringLiteral("second.mp4"));
    Pane()->iMetaMaxConcurrentConvs = 1;
    Select(first);
    Pane()->btnConvertAllVideos()->click();
    QTRY_COMPARE_WITH_TIMEOUT(Rows()->Row(first).iStatus, qint64(Status::kConverting), kWaitMs);
    QCOMPARE(Rows()->Row(second).iStatus, qint64(Status::kQueuedForConversion));
    Pane()->btnConvertAllVideos()->click();
    QCOMPARE(Rows()->Row(second).iStatus, qint64(Status::kLoaded));
    QTRY_COMPARE_WITH_TIMEOUT(Rows()->Row(first).iStatus, qint64(Status::kLoaded), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.page->RunningConversions(), qint64(0), kWaitMs);
    QCOMPARE(Pane()->btnConvertAllVideos()->text(), Loc::kAddToIStartAll());
    qunsetenv("QUORCONV_PACE_MS");
  }

  // Start All takes only videos whose title is cached, and the scheduler
  // starts each once no subtitle read or extraction waits for it.
  void startAllWaitsForReadyVideos()
  {
    const int ready = LoadedMovie(QStringLiteral("ready.mp4"));
    const int reading = LoadedMovie(QStringLiteral("reading.mp4"));
    const int unknown = LoadedMovie(QStringLiteral("unknown.mp4"));
    Globals::dicGlbMetaData.remove(Rows()->Row(unknown).sImdb);
    // Its embedded subtitles are still being extracted.
    fixture.page->dicVidExtractingSubs.insert(Rows()->Row(reading).iVideo, true);
    Pane()->iMetaMaxConcurrentConvs = 3;
    Select(ready);
    QCOMPARE(Pane()->btnConvertAllVideos()->text(), Loc::kAddToIStartAll());
    Pane()->btnConvertAllVideos()->click();
    QCOMPARE(Rows()->Row(unknown).iStatus, qint64(Status::kLoaded));
    QCOMPARE(Rows()->Row(reading).iStatus, qint64(Status::kQueuedForConversion));
    QTRY_COMPARE_WITH_TIMEOUT(Rows()->Row(ready).iStatus, qint64(Status::kConversionDone), kWaitMs);
    QCOMPARE(Rows()->Row(reading).iStatus, qint64(Status::kQueuedForConversion));
    fixture.page->dicVidExtractingSubs.clear();
    QTRY_COMPARE_WITH_TIMEOUT(Rows()->Row(reading).iStatus, qint64(Status::kConversionDone), kWaitMs);
  }

  // The Trash choice counts as it is when the conversion finishes, also
  // when it was changed while signed off.
  void trashChoiceIsReadAtTheEnd()
  {
    qputenv("QUORCONV_PACE_MS", "100");
    Pane()->bMovetoTrash = false;
    const int row = LoadedMovie(QStringLiteral("trash.mp4"));
    const QString video = Rows()->Row(row).sPath;
    Select(row);
    Pane()->btnConvertVideo()->click();
    QTRY_COMPARE_WITH_TIMEOUT(Rows()->Row(row).iStatus, qint64(Status::kConverting), kWaitMs);
    Globals::bGlbVcConnected = false;
    Pane()->bMovetoTrash = true;
    QTRY_VERIFY_WITH_TIMEOUT(trash->trashed.contains(video), kWaitMs);
    QCOMPARE(Rows()->Find(video), -1);
    Pane()->bMovetoTrash = false;
    Globals::bGlbVcConnected = true;
    qunsetenv("QUORCONV_PACE_MS");
  }

  // A subtitle whose read failed (an error the page does not know before
  // its cues) is left out of the copy, as its row showed before Start, and
  // so stays where it is when the video goes to the Trash; the subtitle
  // read whole becomes the copy's text track and goes with the video.
  void failedSubtitleStaysOutOfTheCopyAndTheTrash()
  {
    const int row = LoadedMovie(QStringLiteral("sidecar.mp4"));
    const QString video = Rows()->Row(row).sPath;
    const QString whole = fixture.Subtitle(QStringLiteral("sidecar.de.srt"));
    const QString odd = fixture.Subtitle(QStringLiteral("sidecar.en.srt"));
    fixture.page->AddSubtitleFile(whole, video);
    fixture.page->AddSubtitleFile(odd, video);
    const auto readOf = [this](const QString &subtitle) {
      for (const FakeHelperLauncher::Run &each : fixture.launcher->Runs())
        if (each.oArgs.value(0) == QLatin1String("dump") && each.oArgs.contains(subtitle))
          return each.iRun;
      return quint64(0);
    };
    QTRY_VERIFY_WITH_TIMEOUT(readOf(whole) != 0 && readOf(odd) != 0, kWaitMs);
    const QByteArray cue = "subtitle{|}1{|}00:00:00,500{|}00:00:01,500{|}Hallo";
    fixture.launcher->Finish(readOf(whole), cue);
    fixture.launcher->Finish(readOf(odd), "error{|}Something odd\n" + cue);
    QTRY_VERIFY_WITH_TIMEOUT(fixture.page->dicSubsFailed.contains(odd), kWaitMs);
    Pane()->bMovetoTrash = true;
    const auto trashOff = qScopeGuard([this] { Pane()->bMovetoTrash = false; });
    Select(row);
    QPushButton *start = Pane()->btnConvertVideo();
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled(), kWaitMs);
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(trash->trashed.contains(video), kWaitMs);
    QCOMPARE(trash->trashed, (QStringList{video, whole}));
    const QStringList copies = LibraryFiles().filter(QStringLiteral("sidecar"));
    QCOMPARE(copies.size(), 1);
    QCOMPARE(TextTracks(copies.first()), QStringLiteral("1"));
  }

  // Stop while converting: the row is loaded at once and keeps its record
  // until the converter has gone.
  void stopWhileConverting()
  {
    qputenv("QUORCONV_PACE_MS", "200");
    const int row = LoadedMovie(QStringLiteral("stop.mp4"));
    const quint64 video = Rows()->Row(row).iVideo;
    Select(row);
    Pane()->btnConvertVideo()->click();
    QTRY_COMPARE_WITH_TIMEOUT(Rows()->Row(row).iStatus, qint64(Status::kConverting), kWaitMs);
    Pane()->btnConvertVideo()->click();
    QCOMPARE(Rows()->Row(row).iStatus, qint64(Status::kLoaded));
    QVERIFY(fixture.page->oMetaConversions.contains(video));
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.page->oMetaConversions.contains(video), kWaitMs);
    QCOMPARE(fixture.page->RunningConversions(), qint64(0));
    QCOMPARE(Rows()->Row(row).iStatus, qint64(Status::kLoaded));
    qunsetenv("QUORCONV_PACE_MS");
  }

  // A converter that fails, by its own word or by a crash: the pane shows
  // the reason over a full bar, with OK to clear it and Start All greyed,
  // another video waiting to start notwithstanding; OK brings the video back.
  void failedConversionShowsItsReason_data()
  {
    QTest::addColumn<QByteArray>("failAt");
    QTest::newRow("an error at the first step") << QByteArray("ffmpeg");
    QTest::newRow("a crash") << QByteArray("crash");
  }
  void failedConversionShowsItsReason()
  {
    QFETCH(QByteArray, failAt);
    qputenv("QUORCONV_FAIL_AT", failAt);
    const auto restore = qScopeGuard([] { qunsetenv("QUORCONV_FAIL_AT"); });
    const int row = LoadedMovie(QStringLiteral("fails.mp4"));
    LoadedMovie(QStringLiteral("waits.mp4"));
    fixture.page->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.page.get()));
    Select(row);
    QPushButton *start = Pane()->btnConvertVideo();
    QPushButton *startAll = Pane()->btnConvertAllVideos();
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(Rows()->Row(row).iStatus, qint64(Status::kConversionError), kWaitMs);
    QCOMPARE(fixture.page->Conversions()->SlotsHeld(), 0);
    const QString reason = Loc::kErrorUnableToConvertVideo();
    QVERIFY(Pane()->lblProgress()->isVisibleTo(fixture.page.get()));
    QCOMPARE(Pane()->lblProgress()->kxText(), reason);
    QVERIFY(ProgressReadAs(reason));
    QVERIFY(Pane()->pbProgress()->isVisibleTo(fixture.page.get()));
    QCOMPARE(Pane()->pbProgress()->maximum(), 100);
    QCOMPARE(Pane()->pbProgress()->value(), 100);
    QCOMPARE(start->text(), Loc::kGenOK());
    QVERIFY(start->isEnabled());
    QCOMPARE(startAll->text(), Loc::kAddToIStartAll());
    QVERIFY(!startAll->isEnabled());
    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(Rows()->Row(row).iStatus, qint64(Status::kLoaded));
    QCOMPARE(start->text(), Loc::kAddToIStart());
    QVERIFY(startAll->isEnabled());
  }

  // A converter that counts more done than its own total shows a full bar.
  void doneBeyondTheTotalShowsAFullBar()
  {
    qputenv("QUORCONV_PACE_MS", "800");
    qputenv("QUORCONV_OVERRUN_MS", "500");
    const auto restore = qScopeGuard([] {
      qunsetenv("QUORCONV_PACE_MS");
      qunsetenv("QUORCONV_OVERRUN_MS");
    });
    const int row = LoadedMovie(QStringLiteral("over.mp4"));
    const quint64 video = Rows()->Row(row).iVideo;
    Select(row);
    Pane()->btnConvertVideo()->click();
    QProgressBar *bar = Pane()->pbProgress();
    QTRY_VERIFY_WITH_TIMEOUT(
      [&] {
        const auto run = fixture.page->oMetaConversions.constFind(video);
        return run != fixture.page->oMetaConversions.cend() && run->iProgressTotal > 0
               && run->iProgressDone > run->iProgressTotal && bar->maximum() > 0 && bar->value() == bar->maximum();
      }(),
      kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Rows()->Row(row).iStatus, qint64(Status::kConversionDone), kWaitMs);
  }

  // After a Stop the row is loaded at once; what the stopped converter
  // still writes on its way out, and its end, stay out of the row and record
  // of the next run, started at once.
  void stoppedRunReportsNothingMore()
  {
    qputenv("QUORCONV_PACE_MS", "200");
    qputenv("QUORCONV_LAST_WORDS", "ffmpeg: 7/9");
    const auto unset = qScopeGuard([] {
      qunsetenv("QUORCONV_LAST_WORDS");
      qunsetenv("QUORCONV_PACE_MS");
    });
    const int row = LoadedMovie(QStringLiteral("again.mp4"));
    const QString video = Rows()->Row(row).sPath;
    const quint64 key = Rows()->Row(row).iVideo;
    Select(row);
    QPushButton *button = Pane()->btnConvertVideo();
    button->click();
    QTRY_COMPARE_WITH_TIMEOUT(Rows()->Row(row).iStatus, qint64(Status::kConverting), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.page->oMetaConversions.value(key).sProgressTxt.isEmpty(), kWaitMs);
    const quint64 old = fixture.page->Conversions()->RunOf(video);
    QCOMPARE(button->text(), Loc::kAddToIStop());
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), Loc::kAddToIStop());

    QStringList lateWords;
    std::optional<QPair<qint64, QString>> atItsEnd;
    QObject watch;  // the watch ends with the test
    connect(fixture.page->Conversions(), &AddToTvConversions::ProgressChanged, &watch,
            [&](const QString &, quint64 run, const ConverterProgress &progress) {
              if (run == old)
                lateWords << progress.sProgressTxt;
            });
    connect(fixture.page->Conversions(), &AddToTvConversions::Ended, &watch,
            [&](const QString &, quint64 run, ConversionOutcome::Outcome) {
              if (run == old)
                atItsEnd = qMakePair(Rows()->Row(row).iStatus, fixture.page->oMetaConversions.value(key).sProgressTxt);
            });
    button->click();
    QCOMPARE(Rows()->Row(row).iStatus, qint64(Status::kLoaded));
    QCOMPARE(button->text(), Loc::kAddToIStart());
    button->click();
    QCOMPARE(Rows()->Row(row).iStatus, qint64(Status::kQueuedForConversion));
    QTRY_VERIFY_WITH_TIMEOUT(atItsEnd.has_value(), kWaitMs);
    QVERIFY2(!lateWords.isEmpty(), "the stopped converter said nothing on its way out");
    QVERIFY2(QList<qint64>({Status::kQueuedForConversion, Status::kPreparing, Status::kConverting})
               .contains(atItsEnd->first),
             qPrintable(QString::number(atItsEnd->first)));
    QVERIFY2(atItsEnd->second != lateWords.last(), qPrintable(atItsEnd->second));
    QTRY_COMPARE_WITH_TIMEOUT(Rows()->Row(row).iStatus, qint64(Status::kConverting), kWaitMs);
    QVERIFY(fixture.page->Conversions()->RunOf(video) != old);
  }

  // The page's stop (the status bar's Stop; Stop All and Reload All end the
  // runs alike), then Start at once: what the stopped converter still
  // writes on its way out stays out of the new run, whose pane starts with
  // "Starting...".
  void pageStopThenStartAgain()
  {
    qputenv("QUORCONV_PACE_MS", "200");
    qputenv("QUORCONV_LAST_WORDS", "ffmpeg: 7/9");
    const int row = LoadedMovie(QStringLiteral("late.mp4"));
    const QString video = Rows()->Row(row).sPath;
    const quint64 key = Rows()->Row(row).iVideo;
    Select(row);
    QPushButton *start = Pane()->btnConvertVideo();
    start->click();
    // Its converter is under way once it has reported progress.
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.page->oMetaConversions.value(key).sProgressTxt.isEmpty(), kWaitMs);
    const quint64 old = fixture.page->Conversions()->RunOf(video);
    QStringList startedWith;
    QObject watch;  // the watch ends with the test
    connect(fixture.page->Conversions(), &AddToTvConversions::StatusChanged, &watch,
            [&](const QString &, quint64 run, qint64 status, const QString &) {
              if (run != old && status == Status::kConverting)
                startedWith << Pane()->lblProgress()->kxText();
            });
    fixture.page->StopAll();
    QCOMPARE(Rows()->Row(row).iStatus, qint64(Status::kLoaded));
    start->click();
    QCOMPARE(Rows()->Row(row).iStatus, qint64(Status::kQueuedForConversion));
    QTRY_VERIFY_WITH_TIMEOUT(!startedWith.isEmpty(), kWaitMs);
    qunsetenv("QUORCONV_LAST_WORDS");
    qunsetenv("QUORCONV_PACE_MS");
    QCOMPARE(startedWith.first(), Loc::kAddToIStarting() + QStringLiteral("..."));
  }

  // A converter that files its copy in the TV library under a name of its
  // own, keeping no index of ours, has converted the video all the same.
  void converterWithALibraryOfItsOwn()
  {
    qputenv("QUORCONV_OWN_NAME", "Peer Movie (1995)");
    const int row = LoadedMovie(QStringLiteral("peer.mp4"));
    Select(row);
    Pane()->btnConvertVideo()->click();
    QTRY_VERIFY_WITH_TIMEOUT(Rows()->Row(row).iStatus >= qint64(Status::kConversionDone), kWaitMs);
    qunsetenv("QUORCONV_OWN_NAME");
    QCOMPARE(Rows()->Row(row).iStatus, qint64(Status::kConversionDone));
    QCOMPARE(Pane()->lblProgress()->kxText(), Loc::kStsConversionDone() + QStringLiteral("!"));
    QVERIFY(LibraryFiles().contains(library.filePath(QStringLiteral("Peer Movie (1995).m4v"))));
  }

  // The per-video items of the Advanced menu set the pane's defaults to the
  // video's new value, and only while the selected row may be edited.
  void advancedItemsSetTheDefaults()
  {
    const int a = LoadedMovie(QStringLiteral("a.mp4"));
    const int b = LoadedMovie(QStringLiteral("b.mp4"));
    QHash<quint64, QStringList> &info = fixture.page->dicVidConversionInfo;
    const quint64 videoA = Rows()->Row(a).iVideo;
    const quint64 videoB = Rows()->Row(b).iVideo;
    info[videoA][3] = info[videoB][3] = QStringLiteral("1");
    Pane()->bOptimize = true;
    Select(a);
    fixture.page->ApplyAdvanced(a, 110);
    Select(b);
    fixture.page->ApplyAdvanced(b, 110);
    QCOMPARE(info.value(videoA).value(3), QStringLiteral("0"));
    QCOMPARE(info.value(videoB).value(3), QStringLiteral("0"));
    QVERIFY(!Pane()->bOptimize);
    fixture.page->ApplyAdvanced(b, 110);
    QVERIFY(Pane()->bOptimize);
    info.remove(videoB);
    fixture.page->ApplyAdvanced(b, 230);
    QCOMPARE(Pane()->iMetaChapterMinutes, qint64(30));
    QVERIFY(!info.contains(videoB));
    Rows()->SetStatus(b, Status::kPreparing);
    fixture.page->ApplyAdvanced(b, 205);
    QCOMPARE(Pane()->iMetaChapterMinutes, qint64(30));
  }

  // A press on either conversion button closes the title suggestions.
  void pressClosesTheSuggestions()
  {
    fixture.page->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.page.get()));
    LoadedMovie(QStringLiteral("other.mp4"));  // Start All is enabled with two
    Select(LoadedMovie(QStringLiteral("press.mp4")));
    for (QPushButton *button : {Pane()->btnConvertVideo(), Pane()->btnConvertAllVideos()}) {
      Pane()->lbxIMDbSearch()->show();
      QVERIFY(button->isEnabled());
      QTest::mousePress(button, Qt::LeftButton);
      QVERIFY(!Pane()->lbxIMDbSearch()->isVisible());
      QVERIFY(button->hasFocus());
      QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-20, -20));  // away: no click
    }
  }

  // Pressed by the keyboard, Start and Start All keep the focus as they turn
  // into Stop and Stop All: a second Space stops what the first started.
  void keyboardKeepsTheFocusOnTheButton_data()
  {
    QTest::addColumn<bool>("all");
    QTest::newRow("Start") << false;
    QTest::newRow("Start All") << true;
  }

  void keyboardKeepsTheFocusOnTheButton()
  {
    QFETCH(bool, all);
    fixture.page->show();
    fixture.page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fixture.page.get()));
    const int other = LoadedMovie(QStringLiteral("other.mp4"));
    const int row = LoadedMovie(QStringLiteral("keys.mp4"));
    Select(row);
    QPushButton *button = all ? Pane()->btnConvertAllVideos() : Pane()->btnConvertVideo();
    button->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(button->hasFocus(), kWaitMs);
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(button->text(), all ? Loc::kAddToIStopAll() : Loc::kAddToIStop());
    QCOMPARE(Rows()->Row(other).iStatus, qint64(all ? Status::kQueuedForConversion : Status::kLoaded));
    QVERIFY(button->hasFocus());
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(Rows()->Row(row).iStatus, qint64(Status::kLoaded));
    QCOMPARE(Rows()->Row(other).iStatus, qint64(Status::kLoaded));
    QVERIFY(button->hasFocus());
  }

  // Start All greyed out by its own press keeps the focus (the one ready
  // video is all it starts, so Stop All has nothing to stop): Tab, which the
  // window then receives, goes on from its place, to the control it reaches
  // from the enabled button.
  void tabGoesOnFromAGreyedOutStartAll()
  {
    qputenv("QUORCONV_PACE_MS", "200");
    const auto unpace = qScopeGuard([] { qunsetenv("QUORCONV_PACE_MS"); });
    QWidget *window = fixture.page.get();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const int row = LoadedMovie(QStringLiteral("ready.mp4"));
    const int untitled = Rows()->Append(fixture.dir->filePath(QStringLiteral("untitled.mp4")));
    Rows()->SetStatus(untitled, Status::kLoaded);
    Select(row);
    QPushButton *all = Pane()->btnConvertAllVideos();
    QVERIFY(all->isEnabled());
    all->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(all->hasFocus(), kWaitMs);
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    QWidget *expected = QApplication::focusWidget();
    QVERIFY(expected && expected != all);

    all->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(all->hasFocus(), kWaitMs);
    QTest::keyClick(window->windowHandle(), Qt::Key_Space);
    QVERIFY(Rows()->Row(row).iStatus != Status::kLoaded);
    QCOMPARE(Rows()->Row(untitled).iStatus, qint64(Status::kLoaded));
    QVERIFY(!all->isEnabled());
    QVERIFY(!window->focusWidget());
    QVERIFY(expected->isEnabled());
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), expected);
  }

  // Videos dropped on the queue, or subtitles on the video's list, grey out
  // Start and Start All until the drop has been taken in: the focused Start
  // All keeps the focus meanwhile and has it again once it is enabled.
  void droppedFilesKeepTheFocusOnStartAll_data()
  {
    QTest::addColumn<bool>("subtitles");
    QTest::newRow("videos on the queue") << false;
    QTest::newRow("subtitles on the video's list") << true;
  }

  void droppedFilesKeepTheFocusOnStartAll()
  {
    QFETCH(bool, subtitles);
    QWidget *window = fixture.page.get();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const int other = LoadedMovie(QStringLiteral("other.mp4"));
    const int row = LoadedMovie(QStringLiteral("drop.mp4"));
    Select(row);
    QPushButton *all = Pane()->btnConvertAllVideos();
    QVERIFY(all->isEnabled());
    all->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(all->hasFocus(), kWaitMs);
    if (subtitles) {
      const QString subtitle = fixture.dir->filePath(QStringLiteral("drop.en.srt"));
      QFile file(subtitle);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("1\n00:00:01,000 --> 00:00:02,000\nHello\n");
      file.close();
      DropFiles(fixture.page->lbxSubsFound(), {subtitle});
    } else {
      DropFiles(fixture.page->lbxFileDrop(), {Rows()->Row(other).sPath});
    }
    QVERIFY(!all->isEnabled());
    QCOMPARE(window->focusWidget(), nullptr);
    QCOMPARE(FocusMoves::FocusedControl(window), all);
    // Taken in, the drop leaves the video's refresh to enable Start All.
    QTRY_VERIFY_WITH_TIMEOUT(
      [&] {
        Select(row);
        return all->isEnabled();
      }(),
      kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(all->hasFocus(), kWaitMs);
  }

  void aDropFromAnotherWindowLeavesTheFocus_data()
  {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<AnotherWindow::Active>("active");
    QTest::newRow("Start All, the other window active") << "btnConvertAllVideos" << AnotherWindow::Active::Source;
    QTest::newRow("IMDb ID, the other window active") << "txtIMDb" << AnotherWindow::Active::Source;
    QTest::newRow("Start All, the window active") << "btnConvertAllVideos" << AnotherWindow::Active::Target;
    QTest::newRow("IMDb ID, the window active") << "txtIMDb" << AnotherWindow::Active::Target;
  }

  // A new video dragged from another window and dropped on the queue: the
  // page's side is reset for the new row while it loads, and the control
  // that held the focus keeps it meanwhile and has it again once the side
  // and Start All are back, whichever window was active during the drag.
  void aDropFromAnotherWindowLeavesTheFocus()
  {
    QFETCH(QString, focused);
    QFETCH(AnotherWindow::Active, active);
    QWidget *window = fixture.page.get();
    window->move(0, 0);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    LoadedMovie(QStringLiteral("other.mp4"));
    const int row = LoadedMovie(QStringLiteral("shown.mp4"));
    Select(row);
    QPushButton *all = Pane()->btnConvertAllVideos();
    QVERIFY(all->isEnabled());
    auto *control = Pane()->findChild<QWidget *>(focused);
    QVERIFY(control);
    control->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(control->hasFocus(), kWaitMs);
    const QString video = AddToTvVideos(fixture.dir->path()).Video(QStringLiteral("dropped.mp4"));

    AnotherWindow source(window);
    QVERIFY(source.Drop(fixture.page->lbxFileDrop(), {video}, active));
    // The side that held the focus is out of sight for the new row.
    QTRY_VERIFY_WITH_TIMEOUT(!control->isVisible(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Rows()->Row(Rows()->Count() - 1).sPath, video, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Rows()->Row(Rows()->Count() - 1).iStatus != Status::kQueued, kWaitMs);
    QCOMPARE(FocusMoves::FocusedControl(window), control);
    // The loaded video chosen again brings its side and Start All back.
    QTRY_VERIFY_WITH_TIMEOUT(
      [&] {
        Select(row);
        return all->isEnabled();
      }(),
      kWaitMs);
    QCOMPARE(FocusMoves::FocusedControl(window), control);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_VERIFY_WITH_TIMEOUT(control->hasFocus(), kWaitMs);
  }

  // Control+Shift+A opens the Advanced menu also while the Start All that
  // the keyboard pressed is greyed out and keeps the focus.
  void advancedKeysWhileAGreyedStartAllHoldsTheFocus()
  {
    qputenv("QUORCONV_PACE_MS", "200");
    const auto unpace = qScopeGuard([] { qunsetenv("QUORCONV_PACE_MS"); });
    QWidget *window = fixture.page.get();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const int row = LoadedMovie(QStringLiteral("ready.mp4"));
    const int untitled = Rows()->Append(fixture.dir->filePath(QStringLiteral("untitled.mp4")));
    Rows()->SetStatus(untitled, Status::kLoaded);
    Select(row);
    QPushButton *all = Pane()->btnConvertAllVideos();
    all->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(all->hasFocus(), kWaitMs);
    QTest::keyClick(window->windowHandle(), Qt::Key_Space);
    QVERIFY(!all->isEnabled());
    QCOMPARE(FocusMoves::FocusedControl(window), all);
    QTimer watch;
    bool opened = false;
    CloseTheMenuWhenItOpens(watch, opened);
    QTest::keyClick(window->windowHandle(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(opened, kWaitMs);
  }

  // A greyed-out Start, Start All or episode popup takes no press: none of
  // their press handlers runs.
  void disabledControlsTakeNoPress()
  {
    fixture.page->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.page.get()));
    QSignalSpy converts(Pane(), &cntAddToTVDetails::ConvertButtonPressed);
    QSignalSpy episodes(Pane(), &cntAddToTVDetails::EpisodesReached);
    for (QWidget *control : std::initializer_list<QWidget *>{Pane()->btnConvertVideo(), Pane()->btnConvertAllVideos(),
                                                             Pane()->popEpisodes()}) {
      QVERIFY(!control->isEnabled());
      QTest::mouseClick(control, Qt::LeftButton);
    }
    QCOMPARE(converts.count(), 0);
    QCOMPARE(episodes.count(), 0);
  }

  // Quitting while a conversion runs: the converter is gone by the time the
  // page's helpers are ended, before the temporary folder is removed.
  void quitEndsTheConverter()
  {
    qputenv("QUORCONV_PACE_MS", "200");
    const int row = LoadedMovie(QStringLiteral("quit.mp4"));
    Select(row);
    Pane()->btnConvertVideo()->click();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.page->Conversions()->ActivePids().size(), 1, kWaitMs);
    const QString proc = QStringLiteral("/proc/") + fixture.page->Conversions()->ActivePids().first();
    QVERIFY(QFileInfo::exists(proc));
    Globals::bGlbIsClosing = true;
    fixture.page->EndHelpersOnClose();
    const bool gone = !QFileInfo::exists(proc);
    const int held = fixture.page->Conversions()->SlotsHeld();
    Globals::bGlbIsClosing = false;
    qunsetenv("QUORCONV_PACE_MS");
    QVERIFY(gone);
    QCOMPARE(held, 0);
    QCOMPARE(fixture.page->RunningConversions(), qint64(0));
  }
};

QUOR_TEST_MAIN(tst_AddToTvConvertButtons)
#include "tst_AddToTvConvertButtons.moc"
