// The Sync page against the fake launcher: each answer against the row's
// status, the record and the notification; the driver's limit of 32 and
// its timer; answers of stopped, cleared, reloaded and removed requests;
// the rule for the temporary file of a suggestion; keys and hand-overs out;
// the Tab order and the queue's menu.
#include "common/ContextualPresses.h"
#include "common/DropFromAnotherWindow.h"
#include "common/FakeFeaturePanel.h"
#include "common/MetadataElsewhere.h"
#include "common/PopupMenuTexts.h"
#include "common/RecordingPageHost.h"
#include "common/TabKeyRows.h"
#include "common/TestMain.h"
#include "mock/DesktopOpenRecorder.h"
#include "sync/SyncPageFixture.h"

#include "controls/FocusMoves.h"
#include "controls/ListBox.h"
#include "helpers/TimeStamp.h"
#include "sync/SyncPreviewModel.h"
#include "sync/SyncQueueModel.h"
#include "sync/cntSyncLinearTimeSetter.h"
#include "util/ImportClock.h"
#include "util/SingleActionTimer.h"
#include "services/SubtitleImport.h"

#include "controls/Canvas.h"
#include "controls/CanvasButton.h"
#include "controls/KxMouseTip.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxLabel.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QPushButton>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <atomic>

namespace {
using TestSupport::kWaitMs;
const QByteArray kCues = "subtitle{|}1{|}00:00:05,000{|}00:00:06,000{|}Hi\n"
                         "subtitle{|}2{|}00:00:01,000{|}00:00:09,500{|}Ho\n";
} // namespace

class TestSyncPanel : public QObject
{
  Q_OBJECT

  std::unique_ptr<SyncPageFixture> f;

  // A page with one row, taken: "Film.srt" beside "Film.mkv", so its
  // language is detected, its video identified and it is read.
  std::unique_ptr<cntSync> TakenRow(QString *subtitle)
  {
    *subtitle = f->Write("Film.srt", "1\n00:00:01,000 --> 00:00:02,000\nHi\n");
    f->Write("Film.mkv");
    auto page = f->FakePage();
    page->FillFileDrop(*subtitle);
    page->ProcFileDrop();
    return page;
  }

  // The same row, read: its language detected, its cues loaded with its
  // video, its preview filled.
  std::unique_ptr<cntSync> LoadedRow(QString *subtitle, const QByteArray &cues = kCues)
  {
    auto page = TakenRow(subtitle);
    f->Launcher().Finish(f->RunOf("ldetect", *subtitle), "ldetect{|}x{|}eng{|}" + subtitle->toUtf8());
    f->Launcher().Finish(f->RunOf("dump", *subtitle), cues);
    if (!QTest::qWaitFor([&] { return page->bIsFullyLoaded && page->QueueRows()->Row(0).iStatus == 50; },
                         kWaitMs))
      return nullptr;
    return page;
  }

  // The page in an active window, as the user has it.
  static bool Shown(cntSync &page)
  {
    page.show();
    page.activateWindow();
    return QTest::qWaitForWindowActive(&page);
  }

  // A key pressed on the focused file list.
  static void Key(cntSync &page, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    QVERIFY(Shown(page));
    page.lbxFileDrop()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(page.lbxFileDrop()->hasFocus(), kWaitMs);
    QTest::keyClick(page.lbxFileDrop(), Qt::Key(key), modifiers);
  }

  // A click on one of the page's buttons.
  static void Click(cntSync &page, QAbstractButton *button)
  {
    QVERIFY(Shown(page));
    QVERIFY(button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // A frame rate chosen in its popup from the keyboard.
  static void Choose(cntSync &page, QComboBox *rates, int index)
  {
    QVERIFY(Shown(page));
    rates->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(rates->hasFocus(), kWaitMs);
    QTest::keyClick(rates, Qt::Key_Home);
    for (int step = 0; step < index; ++step)
      QTest::keyClick(rates, Qt::Key_Down);
    QCOMPARE(rates->currentIndex(), index);
  }

  static QPushButton *ShiftButton(cntSync &page)
  {
    return page.findChild<QPushButton *>(QStringLiteral("btnManualShift"));
  }

private slots:
  void init() { f = std::make_unique<SyncPageFixture>(); }
  void cleanup() { f.reset(); }

  void answers_data()
  {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<qint64>("status");
    QTest::addColumn<QString>("fields");        // of the record, "name=value;..."
    QTest::addColumn<QStringList>("notified");  // subtitles of the notifications
    QTest::newRow("cues load the row") << "dump" << kCues << qint64(50) << "start=1000;stop=9500" << QStringList{};
    QTest::newRow("unparsable subtitle")
      << "dump" << QByteArray("error{|}Invalid Format? Unable to parse Subtitle File: /x") << qint64(30) << ""
      << QStringList{"Subtitle Format Not Support."};
    QTest::newRow("helper missing") << "dump" << QByteArray("error{|}Unable to locate helper executable: quorsync")
                                    << qint64(30) << "suggestion=-1"
                                    << QStringList{"External Application Not Found."};
    // The three texts are told apart in any letter case.
    QTest::newRow("unparsable subtitle, other letter case")
      << "dump" << QByteArray("error{|}invalid format? unable to parse subtitle file: /x") << qint64(30) << ""
      << QStringList{"Subtitle Format Not Support."};
    QTest::newRow("helper missing, other letter case")
      << "dump" << QByteArray("error{|}UNABLE TO LOCATE HELPER EXECUTABLE: quorsync") << qint64(30)
      << "suggestion=-1" << QStringList{"External Application Not Found."};
    // A read that brought no cues fails its row without a word: its helper
    // died ("<crash>": the run ends as a crashed helper's) or said nothing.
    QTest::newRow("a read whose helper crashed fails the row")
      << "dump" << QByteArray("<crash>") << qint64(30) << "" << QStringList{};
    QTest::newRow("a read whose helper printed nothing fails the row")
      << "dump" << QByteArray() << qint64(30) << "" << QStringList{};
    // An error text of none of the three: the notification has no subtitle,
    // the failed row's tip says what the error table makes of it.
    QTest::newRow("an unknown error of a read fails the row")
      << "dump" << QByteArray("error{|}something odd") << qint64(30) << "tip=Error: something odd" << QStringList{""};
    QTest::newRow("a short cue line fails the row")
      << "dump" << QByteArray("subtitle{|}1{|}00:00:01,000{|}00:00:02,000\nsubtitle{|}2{|}00:00:03,000")
      << qint64(30) << "start=0;stop=0" << QStringList{};
    QTest::newRow("white space only fails the read") << "dump" << QByteArray("  \n ") << qint64(30) << ""
                                                      << QStringList{};
    // The row's own read ends its processing, whichever answer comes first.
    QTest::newRow("an identification error leaves the row being read")
      << "info" << QByteArray("error{|}Error Code 5: quoros stopped unexpectedly") << qint64(20) << ""
      << QStringList{""};
    // Nothing waits on an identification: one that said nothing says nothing.
    QTest::newRow("an identification that printed nothing leaves the row being read")
      << "info" << QByteArray() << qint64(20) << "imdb=;meta=" << QStringList{};
    QTest::newRow("title id queues its metadata")
      << "info" << QByteArray("movieinfo{|}v{|}h{|}133093{|}T") << qint64(20) << "imdb=0133093;meta=0133093"
      << QStringList{};
    QTest::newRow("id not a number queues nothing")
      << "info" << QByteArray("movieinfo{|}v{|}h{|}tt12") << qint64(20) << "imdb=0000000;meta=" << QStringList{};
    QTest::newRow("language detected") << "ldetect" << QByteArray("ldetect{|}x{|}ger{|}%1") << qint64(20)
                                       << "lang=de;name=German" << QStringList{};
    QTest::newRow("language unknown") << "ldetect" << QByteArray("ldetect{|}x{|}zzz{|}%1") << qint64(20)
                                      << "lang=xx;name=Unknown" << QStringList{};
    // A detection that names no language of this file leaves it in an
    // unknown one.
    QTest::newRow("language of another file is not taken")
      << "ldetect" << QByteArray("ldetect{|}x{|}ger{|}/other.srt") << qint64(20) << "lang=xx;name=Unknown"
      << QStringList{};
    QTest::newRow("an unknown error of a detection gives an unknown language")
      << "ldetect" << QByteArray("error{|}odd") << qint64(20) << "lang=xx;name=Unknown" << QStringList{""};
    QTest::newRow("a detection that printed nothing gives an unknown language")
      << "ldetect" << QByteArray() << qint64(20) << "lang=xx;name=Unknown" << QStringList{};
    QTest::newRow("a detection that printed white space gives an unknown language")
      << "ldetect" << QByteArray(" \n") << qint64(20) << "lang=xx;name=Unknown" << QStringList{};
  }

  void answers()
  {
    QFETCH(QString, word);
    QFETCH(QByteArray, output);
    QFETCH(qint64, status);
    QFETCH(QString, fields);
    QFETCH(QStringList, notified);
    QString subtitle;
    auto page = TakenRow(&subtitle);
    QCOMPARE(page->QueueRows()->Row(0).iStatus, qint64(20));
    const quint64 run = f->RunOf(word, subtitle);
    QVERIFY(run != 0);
    QSignalSpy applied(page->SyncJobs(), &JobQueue::Parsed);
    if (output == "<crash>")
      f->Launcher().Fail(run);
    else
      f->Launcher().Finish(run, output.replace("%1", subtitle.toUtf8()));
    QTRY_COMPARE_WITH_TIMEOUT(applied.count(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(0).iStatus, status, kWaitMs);
    const std::shared_ptr<structSyncSubs> record = page->RecordOf(0);
    QCOMPARE(record->iStatus, status);
    for (const QString &pair : fields.split(';', Qt::SkipEmptyParts)) {
      const QString name = pair.section('=', 0, 0);
      const QString value = pair.section('=', 1);
      const QString got = name == "start"        ? QString::number(record->iSubFileStartTimeMs)
                          : name == "stop"       ? QString::number(record->iSubFileStopTimeMs)
                          : name == "imdb"       ? record->sIdImdb
                          : name == "meta"       ? page->dicMetaRequestsQ.keys().join(',')
                          : name == "lang"       ? record->sLang639_1
                          : name == "name"       ? record->sLangName
                          : name == "suggestion" ? record->sAutoCalculated
                          : name == "tip"        ? page->QueueRows()->Row(0).sStatusText
                                                 : QStringLiteral("?");
      QCOMPARE(got, value);
    }
    if (status == 50)
      QCOMPARE(record->sContent, kCues.trimmed());
    if (status == 30)
      QVERIFY(record->sContent.isEmpty());
    // A notification comes a moment after its request: wait until the queue
    // has shown everything it was given.
    QTRY_VERIFY_WITH_TIMEOUT(f->NotificationsSettled(), kWaitMs);
    QCOMPARE(f->NotificationSubtitles(), notified);
    if (!notified.isEmpty()) {
      QCOMPARE(f->Notifier().oShown.first().oNotification.sTitle, QStringLiteral("Error"));
      QCOMPARE(f->Notifier().oShown.first().oNotification.sSoundName, QStringLiteral("Submarine"));
    }
    if (status == 30 && notified.isEmpty())
      QCOMPARE(page->QueueRows()->Row(0).sStatusText, SyncQueueModel::StatusText(30));
    if (status == 30 && !notified.value(0).isEmpty()) {
      // The row's tip: what the error says, or for a format not read the
      // failed status's own text (three dots, where the notification has one).
      const QString said = notified.first();
      const QString tip = said == "Subtitle Format Not Support." ? "Subtitle Format Not Support..." : said;
      QCOMPARE(page->QueueRows()->Row(0).sStatusText, tip);
    }
  }

  // A file whose language detection failed, answered nothing or was
  // stopped is still previewed, saved and shifted, in an unknown language.
  void failedDetectionLeavesTheFileUsable_data()
  {
    QTest::addColumn<QString>("ending");
    QTest::newRow("unknown error") << "error";
    QTest::newRow("no output") << "nothing";
    QTest::newRow("stopped") << "stop";
  }

  void failedDetectionLeavesTheFileUsable()
  {
    QFETCH(QString, ending);
    QString subtitle;
    auto page = TakenRow(&subtitle);
    f->Launcher().Finish(f->RunOf("dump", subtitle), kCues);
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(0).iStatus, qint64(50), kWaitMs);
    QCOMPARE(page->PreviewRows()->Count(), 0);
    if (ending == "stop")
      page->StopAll();
    else
      f->Launcher().Finish(f->RunOf("ldetect", subtitle), ending == "error" ? QByteArray("error{|}odd") : QByteArray());
    QTRY_VERIFY_WITH_TIMEOUT(page->bIsFullyLoaded, kWaitMs);
    QCOMPARE(page->PreviewRows()->Count(), 2);
    QVERIFY(page->btnSaveSubtitle()->isEnabled());
    QCOMPARE(page->RecordOf(0)->sLangName, QStringLiteral("Unknown"));
    page->rbShiftUp()->setChecked(true);
    page->cntTimeSetter()->SetTimeInMs(500);
    page->cntTimeSetter()->Ms2Fields();
    Key(*page, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(page->RecordOf(0)->sContent.startsWith("subtitle{|}1{|}00:00:05,500"));
  }

  // Clear All empties the preview and its encoding popup with the list.
  void clearAllEmptiesThePreview()
  {
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    QVERIFY(page->popEncodings()->count() > 0);
    page->ClearAll();
    QCOMPARE(page->PreviewRows()->Count(), 0);
    QCOMPARE(page->PreviewRows()->Heading(1), QStringLiteral("Subtitles (0)"));
    QCOMPARE(page->popEncodings()->count(), 0);
    QVERIFY(!page->btnSaveSubtitle()->isEnabled());
    QVERIFY(!page->cvsRightContainer()->isVisibleTo(page.get()));
  }

  // A folder's walk counts its entries in the heading, after the count
  // that was there, once the heading's clock is due; a dropped folder
  // leaves the import count at 0 once its files are queued.
  void folderWalkCountsInTheHeading()
  {
    auto page = f->FakePage();
    static std::atomic<double> now{7e9};
    page->StatusImportClock().SetNow([] { return now.load(); });
    page->FillFileDrop(f->Write("first.srt", "x"));
    page->FillFileDrop(f->Write("second.srt", "x"));
    QCOMPARE(page->iStatusImportCnt, qint64(2));
    f->Write("walk/a.srt", "x");
    f->Write("walk/sub/b.srt", "x");
    QStringList shown;
    connect(page->QueueRows(), &QAbstractItemModel::headerDataChanged, page.get(),
            [&] { shown << page->QueueRows()->Heading(0); });
    now = 7e9 + 1000001;
    page->lbxFileDrop_DropObject({f->Path("walk")});
    QTRY_COMPARE_WITH_TIMEOUT(page->Import()->Running(), 0, kWaitMs);
    QCOMPARE(shown, (QStringList{"Scanning Files (3)", "Subtitle Files (4)"}));
    QCOMPARE(page->iStatusImportCnt, qint64(0));
  }

  // A folder is walked off the main thread, depth first and hidden folders
  // too; a link back to a folder is not followed, so the walk ends and no
  // file comes twice.
  void folderWalkEndsOnLinks()
  {
    f->Write("tree/b.srt", "x");
    f->Write("tree/a/c.srt", "x");
    f->Write("tree/.hidden/d.srt", "x");
    f->Write("tree/a/video.mkv");
    QVERIFY(QFile::link(f->Path("tree"), f->Path("tree/a/loop")));
    auto page = f->FakePage();
    page->lbxFileDrop_DropObject({f->Path("tree")});
    QTRY_COMPARE_WITH_TIMEOUT(page->Import()->Running(), 0, kWaitMs);
    QStringList names;
    for (int i = 0; i < page->QueueRows()->Count(); ++i)
      names << page->QueueRows()->Row(i).sName;
    QCOMPARE(names.size(), 3);
    QVERIFY(names.contains("d.srt"));
    // The folder "a" comes before the file "b.srt", and its file with it.
    QVERIFY(names.indexOf("c.srt") >= 0 && names.indexOf("c.srt") < names.indexOf("b.srt"));
    QCOMPARE(page->lbxFileDrop()->ListIndex(), 0);
  }

  // A file deleted while queued fails its row when it is taken.
  void vanishedFileFailsItsRow()
  {
    const QString subtitle = f->Write("Gone.en.srt", "x");
    auto page = f->FakePage();
    page->FillFileDrop(subtitle);
    QFile::remove(subtitle);
    page->ProcFileDrop();
    QCOMPARE(page->QueueRows()->Row(0).iStatus, qint64(30));
    QCOMPARE(f->Launcher().Runs().size(), 0);
  }

  // One row per tick while fewer than 32 sync helpers run; the timer runs
  // while there is work and stops when there is none.
  void driverKeepsItsLimit()
  {
    auto page = f->FakePage();
    for (int i = 0; i < 40; ++i)
      page->FillFileDrop(f->Write(QStringLiteral("s%1.en.srt").arg(i, 2, 10, QLatin1Char('0')), "x"));
    QVERIFY(!page->tmrProcessGetInfo()->isActive());
    page->ProcFileDrop();
    QVERIFY(page->tmrProcessGetInfo()->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(page->SyncJobs()->Running(), cntSync::kSyncLimit, kWaitMs);
    QCOMPARE(page->QueueRows()->Row(32).iStatus, qint64(0));
    page->ProcFileDrop();
    QCOMPARE(page->SyncJobs()->Running(), cntSync::kSyncLimit);
    const QList<FakeHelperLauncher::Run> first = f->Launcher().Runs();
    for (const FakeHelperLauncher::Run &run : first)
      f->Launcher().Finish(run.iRun, kCues);
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(39).iStatus, qint64(10), kWaitMs);
    const QList<FakeHelperLauncher::Run> second = f->Launcher().Runs();
    for (const FakeHelperLauncher::Run &run : second)
      if (run.bRunning)
        f->Launcher().Finish(run.iRun, kCues);
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(39).iStatus, qint64(40), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!page->tmrProcessGetInfo()->isActive(), kWaitMs);
    QCOMPARE(page->SubtitlesLoaded(), qint64(40));
  }

  // Waiting titles go only while fewer than 32 metadata requests run,
  // counted over every page: of three waiting, all go when nothing else
  // runs, one when another page runs 31, none when it runs 32.
  void metadataLimitCountsEveryPage_data()
  {
    QTest::addColumn<int>("elsewhere");
    QTest::addColumn<int>("sent");
    QTest::newRow("none elsewhere") << 0 << 3;
    QTest::newRow("one below the limit") << 31 << 1;
    QTest::newRow("at the limit") << 32 << 0;
  }
  void metadataLimitCountsEveryPage()
  {
    QFETCH(int, elsewhere);
    QFETCH(int, sent);
    MetadataElsewhere others(elsewhere);
    QCOMPARE(others.Running(), elsewhere);
    auto page = f->FakePage();
    page->FillFileDrop(f->Write("a.en.srt", "x"));
    for (const char *id : {"0000011", "0000012", "0000013"})
      page->dicMetaRequestsQ.insert(QString::fromLatin1(id), false);
    page->ProcFileDrop();
    QCOMPARE(page->MetaJobs()->Running(), sent);
    QCOMPARE(page->dicMetaRequestsQ.keys(true).size(), sent);
  }

  // Not signed on: nothing is taken and the timer keeps its state.
  void waitsForTheSession()
  {
    Globals::bGlbVcConnected = false;
    auto page = f->FakePage();
    page->FillFileDrop(f->Write("a.en.srt", "x"));
    page->ProcFileDrop();
    QCOMPARE(page->QueueRows()->Row(0).iStatus, qint64(0));
    QVERIFY(!page->tmrProcessGetInfo()->isActive());
  }

  // Stop cancels waiting and processing rows, returns an analysis to 50,
  // ends the page's helpers, and their answers change nothing.
  void stopDropsLateAnswers()
  {
    QString subtitle;
    auto page = TakenRow(&subtitle);
    page->FillFileDrop(f->Write("b.en.srt", "x"));
    const quint64 dump = f->RunOf("dump", subtitle);
    page->StopAll();
    QCOMPARE(page->QueueRows()->Row(0).iStatus, qint64(80));
    QCOMPARE(page->QueueRows()->Row(1).iStatus, qint64(80));
    QCOMPARE(page->RecordOf(0)->iStatus, qint64(80));
    QCOMPARE(page->RunningHelpers(), 0);
    QVERIFY(f->Launcher().Aborted().contains(dump));
    QVERIFY(!page->tmrProcessGetInfo()->isActive());
  }

  // Removal, reload and Clear All: the old requests' answers are dropped,
  // also when the same file is queued and taken again.
  void endedRequestsAnswerNothing_data()
  {
    QTest::addColumn<QString>("how");
    QTest::newRow("removed and queued again") << "remove";
    QTest::newRow("reloaded") << "reload";
    QTest::newRow("cleared and queued again") << "clear";
  }

  void endedRequestsAnswerNothing()
  {
    QFETCH(QString, how);
    QString subtitle;
    auto page = TakenRow(&subtitle);
    const quint64 oldRun = f->RunOf("dump", subtitle);
    if (how == "remove") {
      page->RemoveFileDropItem();
      page->FillFileDrop(subtitle);
    } else if (how == "reload") {
      page->ReloadItem(0);
    } else {
      page->ClearAll();
      page->FillFileDrop(subtitle);
    }
    page->ProcFileDrop();
    QCOMPARE(page->QueueRows()->Count(), 1);
    QCOMPARE(page->QueueRows()->Row(0).iStatus, qint64(20));
    if (f->Launcher().IsRunning(oldRun))
      f->Launcher().Finish(oldRun, kCues);
    quint64 newRun = 0;
    for (const FakeHelperLauncher::Run &run : f->Launcher().Runs())
      if (run.oArgs.value(0) == "dump" && run.iRun != oldRun)
        newRun = run.iRun;
    QVERIFY(newRun != 0);
    f->Launcher().Finish(newRun, "error{|}Invalid Format? Unable to parse Subtitle File: x");
    // The new request's answer is applied; the old one never was.
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(0).iStatus, qint64(30), kWaitMs);
    QVERIFY(page->RecordOf(0)->sContent.isEmpty());
  }

  // The temporary file of a suggestion goes only when it is the one the
  // request passed, inside the temporary folder.
  void suggestionDeletesOnlyItsOwnFile_data()
  {
    QTest::addColumn<bool>("inTemp");
    QTest::addColumn<bool>("answerNamesOther");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("its own file") << true << false << true;
    QTest::newRow("another file named") << true << true << false;
    QTest::newRow("outside the temporary folder") << false << false << false;
  }

  void suggestionDeletesOnlyItsOwnFile()
  {
    QFETCH(bool, inTemp);
    QFETCH(bool, answerNamesOther);
    QFETCH(bool, deleted);
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    auto inFolder = [&](const QString &name) {
      return inTemp ? QDir(Globals::fiGlbTempFolder).filePath(name) : f->Path(name);
    };
    const QString temporary = inFolder("copy.srt");
    const QString other = inFolder("other.srt");
    for (const QString &file : {temporary, other}) {
      QFile out(file);
      QVERIFY(out.open(QIODevice::WriteOnly));
    }
    page->QueueRows()->SetStatus(0, SyncQueueModel::kAnalysing);
    const quint64 request = page->ShellLaunchCalcShift(page->RecordOf(0), temporary, 0);
    QVERIFY(request != 0);
    const quint64 run = f->RunOf("suggest", temporary);
    f->Launcher().Finish(run, "suggestresult{|}-1500{|}x{|}" + (answerNamesOther ? other : temporary).toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(page->RecordOf(0)->sAutoCalculated, QStringLiteral("-1500"), kWaitMs);
    QCOMPARE(page->QueueRows()->Row(0).iStatus, qint64(50));
    QCOMPARE(!QFile::exists(temporary), deleted);
    QVERIFY(QFile::exists(other));
    QFile::remove(temporary);
    QFile::remove(other);
  }

  // An analysis whose helper fails ends without a suggestion.
  void failedAnalysisEndsWithoutSuggestion()
  {
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    const QString temporary = QDir(Globals::fiGlbTempFolder).filePath("fail.srt");
    QFile out(temporary);
    QVERIFY(out.open(QIODevice::WriteOnly));
    page->QueueRows()->SetStatus(0, SyncQueueModel::kAnalysing);
    QVERIFY(page->ShellLaunchCalcShift(page->RecordOf(0), temporary, 0) != 0);
    f->Launcher().Fail(f->RunOf("suggest", temporary));
    QTRY_COMPARE_WITH_TIMEOUT(page->RecordOf(0)->sAutoCalculated, QStringLiteral("-1"), kWaitMs);
    QCOMPARE(page->QueueRows()->Row(0).iStatus, qint64(50));
  }

  // Enter on the keypad reloads the row; Control+C does not.
  void keypadEnterReloads_data()
  {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("reloaded");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Control+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << false;
  }

  void keypadEnterReloads()
  {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, reloaded);
    QString subtitle;
    auto page = TakenRow(&subtitle);
    const qsizetype runs = f->Launcher().Runs().size();
    Key(*page, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f->Launcher().Runs().size() > runs, reloaded);
  }

  // The shift: its limit follows the earliest start (down) or the latest end
  // (up) of all cues, however they are ordered; Shift moves every cue and
  // says so; an amount of 0 changes nothing.
  void shiftMovesEveryCueWithinItsLimits()
  {
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    RecordingPageHost host;
    page->AttachHost(&host);
    QCOMPARE(page->PreviewRows()->Count(), 2);
    cntSyncLinearTimeSetter *amount = page->cntTimeSetter();
    QCOMPARE(amount->Maximum(), qint64(1000));
    page->rbShiftUp()->setChecked(true);
    QCOMPARE(amount->Maximum(), TimeStamp::kMaxMs - 9500);
    QPushButton *shift = ShiftButton(*page);
    QVERIFY(shift);
    Click(*page, shift);
    QCOMPARE(page->RecordOf(0)->sContent, kCues.trimmed());
    QVERIFY(host.statusTexts.isEmpty());
    page->rbShiftDown()->setChecked(true);
    amount->SetTimeInMs(5000);
    amount->Ms2Fields();
    QCOMPARE(amount->TimeInMs(), qint64(1000));
    QCOMPARE(page->lblShiftMs()->text(), QStringLiteral("-1000 ms"));
    Click(*page, shift);
    QCOMPARE(host.statusTexts, QStringList{"Subtitles Shifted: -1000 ms"});
    const std::shared_ptr<structSyncSubs> record = page->RecordOf(0);
    QCOMPARE(record->iSubFileStartTimeMs, qint64(0));
    QCOMPARE(record->iSubFileStopTimeMs, qint64(8500));
    QVERIFY(record->sContent.contains("00:00:04,000{|}00:00:05,000{|}Hi"));
    QCOMPARE(page->PreviewRows()->Row(1).sStart, QStringLiteral("00:00:00,000"));
    QCOMPARE(amount->Maximum(), qint64(0));
    QCOMPARE(amount->TimeInMs(), qint64(0));
    page->AttachHost(nullptr);
  }

  // Analyze writes the preview as a new temporary SRT, the row is analysed
  // (55) until the suggestion comes back, the file goes, and the suggestion
  // presets the direction and then an amount within that direction's limit.
  void analysisPresetsTheShift_data()
  {
    QTest::addColumn<QByteArray>("suggestion");
    QTest::addColumn<bool>("up");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("shown");
    QTest::newRow("later") << QByteArray("2500") << true << qint64(2500) << "+2500 ms (+00:00:02,500)";
    QTest::newRow("earlier, bounded by the first cue")
      << QByteArray("-5000") << false << qint64(1000) << "-5000 ms (-00:00:05,000)";
    QTest::newRow("no better position") << QByteArray("0") << false << qint64(0) << "Couldn't find a Better Position.";
    QTest::newRow("undetermined") << QByteArray("-1") << false << qint64(0) << "Unable to Determine";
  }

  void analysisPresetsTheShift()
  {
    QFETCH(QByteArray, suggestion);
    QFETCH(bool, up);
    QFETCH(qint64, amount);
    QFETCH(QString, shown);
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    page->CalcShift(0);
    QVERIFY(page->lblAnalyzeResult()->kxItalic());
    QCOMPARE(page->QueueRows()->Row(0).iStatus, qint64(55));
    const FakeHelperLauncher::Run run = f->Launcher().Runs().last();
    QCOMPARE(run.oArgs.value(0), QStringLiteral("suggest"));
    const QString temporary = run.oArgs.value(2);
    QVERIFY(temporary.startsWith(QDir(Globals::fiGlbTempFolder).absolutePath()));
    QFile srt(temporary);
    QVERIFY(srt.open(QIODevice::ReadOnly));
    QCOMPARE(srt.readAll(), QByteArray("1\n00:00:05,000 --> 00:00:06,000\nHi\n\n2\n00:00:01,000 --> 00:00:09,500\nHo\n\n"));
    srt.close();
    f->Launcher().Finish(run.iRun, "suggestresult{|}" + suggestion + "{|}x{|}" + temporary.toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(0).iStatus, qint64(50), kWaitMs);
    QVERIFY(!QFile::exists(temporary));
    QCOMPARE(page->rbShiftUp()->isChecked(), up);
    QCOMPARE(page->cntTimeSetter()->TimeInMs(), amount);
    QCOMPARE(page->lblAnalyzeResult()->kxText(), shown);
    if (amount != 0)
      QCOMPARE(page->lblShiftMs()->text(), (up ? "+" : "-") + QString::number(amount) + " ms");
  }

  // A suggestion shown while its file's preview is not built yet is bounded
  // by that file's limit, not by the one last set for another file.
  void suggestionTakesItsFilesLimit()
  {
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    page->CalcShift(0);
    const FakeHelperLauncher::Run run = f->Launcher().Runs().last();
    const QString temporary = run.oArgs.value(2);
    page->FillFileDrop(f->Write("Other.srt", "x"));
    QCOMPARE(page->lbxFileDrop()->ListIndex(), 1);
    QCOMPARE(page->PreviewRows()->Count(), 0);
    f->Launcher().Finish(run.iRun, "suggestresult{|}2500{|}x{|}" + temporary.toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(0).iStatus, qint64(50), kWaitMs);
    page->lbxFileDrop()->SetListIndex(0);
    QVERIFY(page->rbShiftUp()->isChecked());
    QCOMPARE(page->cntTimeSetter()->TimeInMs(), qint64(2500));
    QCOMPARE(page->lblShiftMs()->text(), QStringLiteral("+2500 ms"));
    QTRY_VERIFY_WITH_TIMEOUT(page->bIsFullyLoaded, kWaitMs);
    QCOMPARE(page->cntTimeSetter()->TimeInMs(), qint64(2500));
  }

  // Suggestions that no 64-bit amount holds are no suggestions.
  void suggestionBeyondAnyAmount()
  {
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    page->CalcShift(0);
    const FakeHelperLauncher::Run run = f->Launcher().Runs().last();
    f->Launcher().Finish(run.iRun, "suggestresult{|}-9223372036854775808{|}x{|}" + run.oArgs.value(2).toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(0).iStatus, qint64(50), kWaitMs);
    QCOMPARE(page->lblAnalyzeResult()->kxText(), QStringLiteral("Unable to Determine"));
    page->RecordOf(0)->sAutoCalculated = QStringLiteral("100000000000000000000");
    page->UpdSyncDetails();
    QCOMPARE(page->lblAnalyzeResult()->kxText(), QStringLiteral("Unable to Determine"));
  }

  // With the video gone, Analyze is disabled and the temporary file written
  // before "Pop" refuses; the row stays loaded.
  void analysisOfAVideoGone()
  {
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    QVERIFY(page->btnCalcShift()->isEnabled());
    QVERIFY(QFile::remove(f->Path("Film.mkv")));
    const int files = int(QDir(Globals::fiGlbTempFolder).entryList(QDir::Files).size());
    const int runs = int(f->Launcher().Runs().size());
    page->CalcShift(0);
    QCOMPARE(f->Sounds(), QStringList{"Pop"});
    QVERIFY(!page->btnCalcShift()->isEnabled());
    QCOMPARE(QDir(Globals::fiGlbTempFolder).entryList(QDir::Files).size(), files + 1);
    QCOMPARE(page->QueueRows()->Row(0).iStatus, qint64(50));
    QCOMPARE(f->Launcher().Runs().size(), runs);
  }

  // An analysis whose helper cannot be started (its cache folder cannot be
  // made) leaves nothing waiting: Analyze on the page puts the row back at
  // 50 with no suggestion possible, starts no helper and keeps no temporary
  // file.
  void analysisThatCannotStartEndsWithoutSuggestion()
  {
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QVERIFY(page->btnCalcShift()->isEnabled());
    // A file where the cache folder belongs.
    const QString cache = MethodsTools::CacheFolderItem();
    QVERIFY(!cache.isEmpty());
    QDir(cache).removeRecursively();
    QFile blocker(cache);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto restore = qScopeGuard([cache] { QFile::remove(cache); });
    const QStringList temporaries = QDir(Globals::fiGlbTempFolder).entryList(QDir::Files);
    const qsizetype runs = f->Launcher().Runs().size();
    QTest::mouseClick(page->btnCalcShift(), Qt::LeftButton);
    QCOMPARE(page->QueueRows()->Row(0).iStatus, qint64(50));
    QCOMPARE(page->RecordOf(0)->sAutoCalculated, QStringLiteral("-1"));
    QCOMPARE(f->Launcher().Runs().size(), runs);
    QCOMPARE(QDir(Globals::fiGlbTempFolder).entryList(QDir::Files), temporaries);
  }

  // The arrows step the field that has the focus and leave the focus there.
  void timeSetterArrowsKeepTheFocus()
  {
    cntSyncLinearTimeSetter setter;
    setter.SetMaximum(TimeStamp::kMaxMs);
    setter.show();
    setter.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&setter));
    QLineEdit *minutes = setter.Field(TimeSetterValue::Minutes);
    minutes->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(minutes->hasFocus(), kWaitMs);
    minutes->setCursorPosition(2);
    QSignalSpy changed(&setter, &cntSyncLinearTimeSetter::TimeChanged);
    auto *up = setter.arrUpDown()->findChildren<QToolButton *>().first();
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(setter.TimeInMs(), qint64(60000));
    QVERIFY(minutes->hasFocus());
    QVERIFY(changed.count() > 0);
    QTest::keyClick(minutes, Qt::Key_Up);
    QCOMPARE(minutes->text(), QStringLiteral("02"));
  }

  void timeSetterFramePressResets_data()
  {
    QTest::addColumn<QString>("where");  // a caption's name, or empty: the bare frame
    QTest::addColumn<qint64>("after");
    QTest::newRow("the frame") << QString() << qint64(0);
    for (const char *caption : {"lblHH", "lblMM", "lblSS", "lblMS", "lblSpacer1", "lblSpacer2", "lblSpacer3"})
      QTest::newRow(caption) << QString::fromLatin1(caption) << qint64(61001);
  }

  // A press on the control's frame resets the amount; a press on one of its
  // captions is the caption's, and leaves the amount as it was.
  void timeSetterFramePressResets()
  {
    QFETCH(QString, where);
    QFETCH(qint64, after);
    cntSyncLinearTimeSetter setter;
    setter.SetMaximum(TimeStamp::kMaxMs);
    setter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&setter));
    setter.SetTimeInMs(61001);
    setter.Ms2Fields();
    QCOMPARE(setter.Field(TimeSetterValue::Minutes)->text(), QStringLiteral("01"));
    QWidget *target = nullptr;
    QPoint point;
    if (where.isEmpty()) {
      // A point of the frame with no child over it.
      QWidget *frame = setter.arrUpDown()->parentWidget();
      for (int y = frame->height() - 2; y > 0 && !target; --y) {
        for (int x = 1; x < frame->width() - 1 && !target; ++x) {
          if (!frame->childAt(QPoint(x, y))) {
            target = frame;
            point = QPoint(x, y);
          }
        }
      }
    } else {
      for (QLabel *label : setter.Captions())
        if (label->objectName() == where)
          target = label;
      QVERIFY2(target, qPrintable(where));
      point = target->rect().center();
    }
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, point);
    QCOMPARE(setter.TimeInMs(), after);
  }

  // Tab from the last field reaches the arrows, which show their focus by
  // a frame around them; Tab on takes the frame away with the focus.
  void timeSetterArrowsShowTheirFocus()
  {
    cntSyncLinearTimeSetter setter;
    setter.SetMaximum(TimeStamp::kMaxMs);
    setter.show();
    setter.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&setter));
    QLineEdit *millis = setter.Field(TimeSetterValue::Millis);
    millis->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(millis->hasFocus(), kWaitMs);
    QWidget *arrows = setter.arrUpDown();
    QWidget *box = arrows->parentWidget();
    const QRect around = arrows->geometry().adjusted(-1, -1, 1, 1);
    const QColor frame = setter.palette().color(QPalette::Highlight);
    // Whether every pixel just around the arrows has the frame's colour.
    const auto framed = [&] {
      const QImage image = box->grab(around).toImage();
      for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
          if ((x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1)
              && image.pixelColor(x, y) != frame)
            return false;
      return true;
    };
    QVERIFY(!framed());
    QTest::keyClick(millis, Qt::Key_Tab);
    QTRY_VERIFY_WITH_TIMEOUT(arrows->hasFocus(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(framed(), kWaitMs);
    QTest::keyClick(arrows, Qt::Key_Tab);
    QTRY_VERIFY_WITH_TIMEOUT(!arrows->hasFocus(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!framed(), kWaitMs);
  }

  // Escape restores the text the field had when it got the focus, although
  // another window was active meanwhile or the field's own menu opened.
  void escapeRestoresAcrossPassingFocus_data()
  {
    QTest::addColumn<bool>("menu");
    QTest::newRow("another window active meanwhile") << false;
    QTest::newRow("the field's own menu") << true;
  }

  void escapeRestoresAcrossPassingFocus()
  {
    QFETCH(bool, menu);
    cntSyncLinearTimeSetter setter;
    setter.SetMaximum(TimeStamp::kMaxMs);
    setter.SetTimeInMs(12000);
    setter.Ms2Fields();
    setter.show();
    setter.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&setter));
    QLineEdit *seconds = setter.Field(TimeSetterValue::Seconds);
    seconds->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(seconds->hasFocus(), kWaitMs);
    seconds->selectAll();
    QTest::keyClicks(seconds, QStringLiteral("34"));
    QCOMPARE(seconds->text(), QStringLiteral("34"));
    if (menu) {
      QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(4, 4), seconds->mapToGlobal(QPoint(4, 4)));
      QApplication::sendEvent(seconds, &press);
      QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), kWaitMs);
      QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
      QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), kWaitMs);
    } else {
      QWidget other;
      other.show();
      other.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&other));
      setter.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&setter));
    }
    QTRY_VERIFY_WITH_TIMEOUT(seconds->hasFocus(), kWaitMs);
    QTest::keyClick(seconds, Qt::Key_Escape);
    QCOMPARE(seconds->text(), QStringLiteral("12"));
    QCOMPARE(setter.TimeInMs(), qint64(12000));
  }

  // A long file shows about two list heights of cues at once and the rest
  // after a pause, the rows keeping their height for a tall cue among the
  // rest, out of view; selecting another file meanwhile drops that rest.
  void previewLoadsInTwoStagesForItsOwnFile()
  {
    QByteArray many;
    for (int i = 1; i <= 39; ++i)
      many += "subtitle{|}" + QByteArray::number(i) + "{|}00:00:01,000{|}00:00:02,000{|}Cue " + QByteArray::number(i)
              + "\n";
    many += "subtitle{|}40{|}00:00:01,000{|}00:00:02,000{|}Cue 40{|}second line{|}third line\n";
    const QString other = f->Write("Other.en.srt", "x");
    QString subtitle;
    auto page = TakenRow(&subtitle);
    page->FillFileDrop(other);
    page->ProcFileDrop();
    QTRY_VERIFY_WITH_TIMEOUT(f->RunOf("dump", other) != 0, kWaitMs);
    f->Launcher().Finish(f->RunOf("dump", other), kCues);
    f->Launcher().Finish(f->RunOf("ldetect", subtitle), "ldetect{|}x{|}eng{|}" + subtitle.toUtf8());
    f->Launcher().Finish(f->RunOf("dump", subtitle), many);
    QTRY_VERIFY_WITH_TIMEOUT(page->QueueRows()->Row(0).iStatus == 50 && page->QueueRows()->Row(1).iStatus == 40,
                             kWaitMs);
    page->lbxFileDrop()->SetListIndex(0);
    page->UpdSubsPreview();
    const int first = page->PreviewRows()->Count();
    QVERIFY(first < 40);
    QVERIFY(!page->bIsFullyLoaded);
    QVERIFY(!page->btnSaveSubtitle()->isEnabled());
    QCOMPARE(page->PreviewRows()->Heading(1), QStringLiteral("Subtitles (40)"));
    const int firstHeight = page->PreviewRows()->RowHeight();
    QTRY_VERIFY_WITH_TIMEOUT(page->bIsFullyLoaded, kWaitMs);
    QCOMPARE(page->PreviewRows()->Count(), 40);
    QVERIFY(page->btnSaveSubtitle()->isEnabled());
    QCOMPARE(page->PreviewRows()->RowHeight(), firstHeight);

    page->iScrollPosition = 0;
    page->lbxFileDrop()->SetListIndex(0);
    page->UpdSubsPreview();
    QVERIFY(!page->bIsFullyLoaded);
    page->lbxFileDrop()->SetListIndex(1);
    // The first file's rest, had it stayed, was due before this file's.
    QTRY_VERIFY_WITH_TIMEOUT(page->bIsFullyLoaded, kWaitMs);
    QCOMPARE(page->PreviewRows()->Count(), 2);
    QCOMPARE(SingleActionTimer::PendingCalls(page.get(), &cntSync::UpdSubsPreview), 0);
  }

  // The rows are fitted to the cues of the first screens; a taller cue
  // makes them grow only once it comes into view: scrolled to, shown by a
  // taller list, or added by the rest of the load where rows are in view
  // (lines of other records took the first part).
  void rowsGrowForATallCueInView_data()
  {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("others");  // lines of other records before the cues
    QTest::addColumn<int>("cues");
    QTest::newRow("scrolled to") << "End" << 0 << 60;
    QTest::newRow("a taller list") << "taller" << 0 << 12;
    QTest::newRow("added in view") << "" << 20 << 4;
  }

  void rowsGrowForATallCueInView()
  {
    QFETCH(QString, how);
    QFETCH(int, others);
    QFETCH(int, cues);
    QByteArray text;
    for (int i = 1; i <= others; ++i)
      text += "note{|}" + QByteArray::number(i) + "\n";
    for (int i = 1; i < cues; ++i)
      text += "subtitle{|}" + QByteArray::number(i) + "{|}00:00:01,000{|}00:00:02,000{|}Cue\n";
    text += "subtitle{|}" + QByteArray::number(cues) + "{|}00:00:01,000{|}00:00:02,000{|}One{|}Two{|}Three\n";
    QString subtitle;
    auto page = TakenRow(&subtitle);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    f->Launcher().Finish(f->RunOf("ldetect", subtitle), "ldetect{|}x{|}eng{|}" + subtitle.toUtf8());
    f->Launcher().Finish(f->RunOf("dump", subtitle), text);
    QTRY_VERIFY_WITH_TIMEOUT(page->bIsFullyLoaded, kWaitMs);
    QCOMPARE(page->PreviewRows()->Count(), cues);
    ListBox *list = page->lbxSubsPreview();
    const int base = SyncPreviewModel::kBaseRowHeight;
    if (how.isEmpty()) {
      QVERIFY(page->PreviewRows()->RowHeight() > base);
      return;
    }
    // The tall cue out of view.
    const int bottom = list->RowFromXY(QPoint(1, list->viewport()->height() - 1));
    QVERIFY(bottom >= 0 && bottom < cues - 1);
    QCOMPARE(page->PreviewRows()->RowHeight(), base);
    if (how == "End") {
      list->setFocus();
      QTest::keyClick(list, Qt::Key_End);
    } else {
      page->resize(page->width(), page->height() + 800);
    }
    QTRY_VERIFY_WITH_TIMEOUT(page->PreviewRows()->RowHeight() > base, kWaitMs);
  }

  // The preview stripes every even row position as the file list does,
  // those below its cues and those of an empty preview too; a cue line
  // wider than its column runs to the column's edge and is cut there,
  // without a mark and without reaching the times beside it.
  void previewDrawsItsRowPositionsAndWholeLines()
  {
    QString subtitle;
    auto page = TakenRow(&subtitle);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    ListBox *list = page->lbxSubsPreview();
    const QColor plain = list->palette().color(QPalette::Base);
    // The colour of each empty row position from the first one given down
    // to the bottom, as drawn.
    const auto positionFaults = [&](int first) {
      const QImage shot = list->viewport()->grab().toImage();
      const int height = list->RowHeight();
      const int top = first == 0 ? 0 : list->visualRect(page->PreviewRows()->index(first - 1, 0)).bottom() + 1;
      QStringList faults;
      for (int row = first, y = top; y + height <= shot.height(); ++row, y += height) {
        const QColor wanted = row % 2 == 0 ? Globals::cGlbColorAlternateRow : plain;
        const QColor drawn = shot.pixelColor(shot.width() / 2, y + height / 2);
        if (drawn != wanted)
          faults << QStringLiteral("row position %1: %2, not %3").arg(row).arg(drawn.name(), wanted.name());
      }
      return faults.join(QStringLiteral("; "));
    };
    QCOMPARE(page->PreviewRows()->Count(), 0);
    QCOMPARE(positionFaults(0), QString());

    const QByteArray line(200, 'W');
    f->Launcher().Finish(f->RunOf("ldetect", subtitle), "ldetect{|}x{|}eng{|}" + subtitle.toUtf8());
    f->Launcher().Finish(f->RunOf("dump", subtitle),
                         "subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}" + line + "\n");
    QTRY_VERIFY_WITH_TIMEOUT(page->bIsFullyLoaded, kWaitMs);
    QCOMPARE(page->PreviewRows()->Count(), 1);
    QTRY_COMPARE(positionFaults(1), QString());

    // The upper half of the line's first letters, where an ellipsis leaves
    // the paper blank: inked up to the column's last pixels, and not past it.
    const QImage shot = list->viewport()->grab().toImage();
    const QRect cell = list->visualRect(page->PreviewRows()->index(0, 1));
    const int ascent = QFontMetrics(list->font()).ascent();
    const auto inked = [&](int fromX, int toX) {
      for (int x = fromX; x <= toX; ++x) {
        for (int y = cell.top() + 1; y <= cell.top() + ascent / 2 + 1; ++y) {
          if (qGray(shot.pixel(x, y)) < 160)
            return true;
        }
      }
      return false;
    };
    // The cue's own row keeps its stripe below its line.
    QCOMPARE(shot.pixelColor(cell.center().x(), cell.bottom() - 1), Globals::cGlbColorAlternateRow);
    QVERIFY2(inked(cell.right() - 6, cell.right()), "the line ends before the column's edge");
    QVERIFY2(!inked(cell.right() + 1, cell.right() + 2), "the line runs into the times' column");
  }

  // Delete, Backspace and "-" delete the selected row's cue, by its place
  // among the cues; the row that moves up takes the selection.
  void deleteKeysDeleteTheSelectedCue_data()
  {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<int>("selected");
    QTest::newRow("Delete, first of two sevens") << int(Qt::Key_Delete) << 0 << QByteArray("7{|}00:00:03") << 0;
    QTest::newRow("Backspace, second seven") << int(Qt::Key_Backspace) << 1 << QByteArray("7{|}00:00:01") << 0;
    QTest::newRow("minus") << int(Qt::Key_Minus) << 0 << QByteArray("7{|}00:00:03") << 0;
    QTest::newRow("another key") << int(Qt::Key_A) << 0 << QByteArray() << 0;
  }

  void deleteKeysDeleteTheSelectedCue()
  {
    QFETCH(int, key);
    QFETCH(int, row);
    QFETCH(QByteArray, left);
    QFETCH(int, selected);
    QString subtitle;
    auto page = LoadedRow(&subtitle, "subtitle{|}7{|}00:00:01,000{|}00:00:02,000{|}A\n"
                                     "subtitle{|}7{|}00:00:03,000{|}00:00:09,000{|}B\n");
    QVERIFY(page);
    page->lbxSubsPreview()->SetListIndex(row);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCOMPARE(page->lbxSubsPreview_KeyDown(&press), !left.isEmpty());
    const std::shared_ptr<structSyncSubs> record = page->RecordOf(0);
    if (left.isEmpty()) {
      QCOMPARE(page->PreviewRows()->Count(), 2);
      return;
    }
    QCOMPARE(page->PreviewRows()->Count(), 1);
    QVERIFY(record->sContent.startsWith("subtitle{|}" + left));
    QCOMPARE(record->iSubFileStartTimeMs, row == 0 ? qint64(3000) : qint64(1000));
    QCOMPARE(record->iSubFileStopTimeMs, row == 0 ? qint64(9000) : qint64(2000));
    QCOMPARE(page->lbxSubsPreview()->ListIndex(), selected);
  }

  // A file in Windows-1250 shows its letters; choosing another encoding
  // reads it again in that one, remembers it and says so.
  void encodingChoiceRereadsTheCues()
  {
    QString subtitle;
    auto page = LoadedRow(&subtitle, "subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}\x8a\xe8\n");
    QVERIFY(page);
    RecordingPageHost host;
    page->AttachHost(&host);
    const std::shared_ptr<structSyncSubs> record = page->RecordOf(0);
    record->sEncodingSelected = QStringLiteral("WindowsLatin2");
    page->UpdSubsPreview();
    QCOMPARE(page->PreviewRows()->Row(0).sText, QString::fromUtf8("\xc5\xa0\xc4\x8d"));
    QComboBox *popup = page->popEncodings();
    QCOMPARE(popup->currentText(), record->dicValidEncodings.value("WindowsLatin2"));
    const QString latin1 = record->dicValidEncodings.value("WindowsLatin1");
    QVERIFY(!latin1.isEmpty());
    popup->setCurrentIndex(popup->findText(latin1));
    QCOMPARE(record->sEncodingSelected, QStringLiteral("WindowsLatin1"));
    QCOMPARE(page->sPrefSyncEncodingOpen, QStringLiteral("WindowsLatin1"));
    QCOMPARE(page->PreviewRows()->Row(0).sText, QString::fromUtf8("\xc5\xa0\xc3\xa8"));
    QCOMPARE(host.statusTexts, QStringList{"Encoding changed to: " + latin1});
    page->AttachHost(nullptr);
  }

  // Control+E opens the encoding popup's list from anywhere on the page, as
  // a click does: the arrows and Return choose, and the file is read again
  // in the chosen encoding. Assistive technology reads the key as the
  // popup's.
  void encodingKeyOpensTheList()
  {
    QString subtitle;
    auto page = LoadedRow(&subtitle, "subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}\x8a\xe8\n");
    QVERIFY(page);
    RecordingPageHost host;
    page->AttachHost(&host);
    const std::shared_ptr<structSyncSubs> record = page->RecordOf(0);
    record->sEncodingSelected = QStringLiteral("WindowsLatin1");
    page->UpdSubsPreview();
    QComboBox *popup = page->popEncodings();
    QCOMPARE(popup->currentText(), record->dicValidEncodings.value("WindowsLatin1"));
    QVERIFY(popup->currentIndex() + 1 < popup->count());
    const QString next = popup->itemText(popup->currentIndex() + 1);
    const QString nextKey = record->dicValidEncodings.key(next);
    QVERIFY(!nextKey.isEmpty());
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    page->lbxSubsPreview()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(page->lbxSubsPreview()->hasFocus());

    QTest::keyClick(page->windowHandle(), Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), kWaitMs);
    // The open list has the keys; the page's focus is on the popup.
    QCOMPARE(popup->window()->focusWidget(), popup);
    QWindow *list = QApplication::activePopupWidget()->windowHandle();
    QVERIFY(list);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), kWaitMs);

    QCOMPARE(popup->currentText(), next);
    QCOMPARE(record->sEncodingSelected, nextKey);
    QCOMPARE(page->sPrefSyncEncodingOpen, nextKey);
    QCOMPARE(host.statusTexts, QStringList{"Encoding changed to: " + next});
    QVERIFY(popup->hasFocus());
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(popup);
    QVERIFY(face && face->actionInterface());
    QCOMPARE(face->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::showMenuAction()),
             QStringList{QKeySequence(Qt::ControlModifier | Qt::Key_E).toString(QKeySequence::NativeText)});
    page->AttachHost(nullptr);
  }

  // Convert rescales every cue by target over source and says so; the same
  // rate twice, or times that would leave the range, change nothing.
  void frameRateConversion_data()
  {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QByteArray>("cues");
    QTest::addColumn<QByteArray>("converted");  // empty: refused
    const QByteArray minute = "subtitle{|}1{|}00:00:01,000{|}00:01:00,000{|}A";
    QTest::newRow("23.976 to 25") << 0 << 3 << minute << QByteArray("{|}00:00:01,043{|}00:01:02,563{|}A");
    QTest::newRow("same rate") << 3 << 3 << minute << QByteArray();
    QTest::newRow("out of range") << 0 << 8 << QByteArray("subtitle{|}1{|}00:00:01,000{|}50:00:00,000{|}A")
                                  << QByteArray();
  }

  void frameRateConversion()
  {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QByteArray, cues);
    QFETCH(QByteArray, converted);
    QString subtitle;
    auto page = LoadedRow(&subtitle, cues);
    QVERIFY(page);
    RecordingPageHost host;
    page->AttachHost(&host);
    Choose(*page, page->popFromFPS(), from);
    Choose(*page, page->popToFPS(), to);
    Click(*page, page->btnConvertFPS());
    const std::shared_ptr<structSyncSubs> record = page->RecordOf(0);
    if (converted.isEmpty()) {
      QCOMPARE(record->sContent, cues);
      QVERIFY(host.statusTexts.isEmpty());
    } else {
      QVERIFY(record->sContent.endsWith(converted));
      QCOMPARE(record->iSubFileStopTimeMs, qint64(62563));
      QCOMPARE(host.statusTexts, QStringList{"Subtitle Converted From: 23.976 FPS (TV/NTSC) To: 25 FPS (TV/PAL)"});
    }
    page->AttachHost(nullptr);
  }

  // The four save types: the bytes written (encoding, line feeds, numbers
  // from 1, the text as shown), the backup kept, the row following the
  // saved file, and Undo putting the old bytes back.
  void savesAndUndoes_data()
  {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("stripHtml");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("status");
    const QByteArray utf8 = "1\n00:00:01,000 --> 00:00:02,000\n\xc5\xa0o <i>x</i>\n\n";
    QTest::newRow("UTF-8 as") << 0 << false << utf8 << "Saved: New.srt - Encoding: UTF-8 (UTF-8)";
    QTest::newRow("UTF-8 over, markup stripped")
      << 1 << true << QByteArray("1\n00:00:01,000 --> 00:00:02,000\n\xc5\xa0o x\n\n")
      << "Saved: Film.srt - Encoding: UTF-8 (UTF-8)";
    QTest::newRow("own encoding as") << 2 << false
                                     << QByteArray("1\n00:00:01,000 --> 00:00:02,000\n\x8ao <i>x</i>\n\n")
                                     << "Saved: New.srt - Encoding: ";
    QTest::newRow("own encoding over") << 3 << false
                                       << QByteArray("1\n00:00:01,000 --> 00:00:02,000\n\x8ao <i>x</i>\n\n")
                                       << "Saved: Film.srt - Encoding: ";
  }

  void savesAndUndoes()
  {
    QFETCH(int, type);
    QFETCH(bool, stripHtml);
    QFETCH(QByteArray, written);
    QFETCH(QString, status);
    QString subtitle;
    auto page = LoadedRow(&subtitle, "subtitle{|}4{|}00:00:01,000{|}00:00:02,000{|}\x8ao <i>x</i>\n");
    QVERIFY(page);
    RecordingPageHost host;
    page->AttachHost(&host);
    const QByteArray original = "1\n00:00:01,000 --> 00:00:02,000\nHi\n";
    std::shared_ptr<structSyncSubs> record = page->RecordOf(0);
    record->sEncodingSelected = QStringLiteral("WindowsLatin2");
    page->bStripHtml = stripHtml;
    page->iScrollPosition = 0;
    page->UpdSubsPreview();
    QTRY_VERIFY_WITH_TIMEOUT(page->bIsFullyLoaded, kWaitMs);
    const QString target = type == 0 || type == 2 ? f->Path("New.srt") : subtitle;
    page->fnChooseSaveTarget = [&](const QString &, const QString &) { return target; };
    page->popSaveType()->setCurrentIndex(type);
    page->btnSaveSubtitle_Action();
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsSaving(), kWaitMs);
    QVERIFY(host.statusTexts.value(0).startsWith(status));
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), written);
    saved.close();
    QFile old(subtitle);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), target == subtitle ? written : original);
    old.close();
    QCOMPARE(page->QueueRows()->Row(0).sPath, target);
    QVERIFY(page->dicDupCheck().contains(target));
    QCOMPARE(page->dicDupCheck().contains(subtitle), target == subtitle);
    // The copy taken before the save, while it is there.
    const QString backupPath = record->fiSubFileBackup;
    QFile backup(backupPath);
    QVERIFY(backup.open(QIODevice::ReadOnly));
    QCOMPARE(backup.readAll(), original);
    backup.close();
    const quint64 reread = f->Launcher().Runs().last().iRun;
    QCOMPARE(f->Launcher().Runs().last().oArgs.value(0), QStringLiteral("dump"));
    f->Launcher().Finish(reread, "subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}x");
    QTRY_VERIFY_WITH_TIMEOUT(page->btnUndoSave()->isEnabled(), kWaitMs);

    page->btnUndoSave_Action();
    QFile restored(target);
    QVERIFY(restored.open(QIODevice::ReadOnly));
    QCOMPARE(restored.readAll(), original);
    // The copy went back in place and is gone; nothing is left to undo.
    QVERIFY(!QFile::exists(backupPath));
    QVERIFY(record->fiSubFileBackup.isEmpty());
    // The row is read anew.
    QTRY_VERIFY_WITH_TIMEOUT(f->Launcher().Runs().last().iRun != reread
                               && f->Launcher().Runs().last().oArgs.contains(target),
                             kWaitMs);
    page->AttachHost(nullptr);
  }

  // The save dialog's title holds its prompt on one line; cancelled, it
  // saves nothing.
  void saveDialogPromptsOnOneLine()
  {
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    page->show();
    page->popSaveType()->setCurrentIndex(0);
    QString title;
    QTimer cancel;
    connect(&cancel, &QTimer::timeout, &cancel, [&] {
      if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
        title = dialog->windowTitle();
        dialog->reject();
      }
    });
    cancel.start(20);
    page->btnSaveSubtitle()->click();
    QCOMPARE(title, QStringLiteral("Important! Subtitles are Saved as how they are Displayed."));
    QVERIFY(!page->IsSaving());
    QVERIFY(page->RecordOf(0)->fiSubFileBackup.isEmpty());
  }

  // A save whose target cannot be written leaves every file as it was and
  // says why.
  void failedSaveLosesNothing()
  {
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    RecordingPageHost host;
    page->AttachHost(&host);
    page->fnChooseSaveTarget = [&](const QString &, const QString &) { return f->Path("no/such/folder/x.srt"); };
    page->popSaveType()->setCurrentIndex(0);
    page->btnSaveSubtitle_Action();
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsSaving(), kWaitMs);
    QCOMPARE(host.statusTexts, QStringList{"There was an Error saving file: x.srt"});
    QCOMPARE(page->QueueRows()->Row(0).sPath, subtitle);
    QFile file(subtitle);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("1\n00:00:01,000 --> 00:00:02,000\nHi\n"));
    page->AttachHost(nullptr);
  }

  // While a save is being written its cues stay as it took them: edits,
  // an encoding picked in the popup, another save and Undo are refused; the
  // saved file is then read again.
  void cuesStayWhileASaveIsWritten()
  {
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore release;
    pool->start([&release] { release.acquire(); });
    page->popSaveType()->setCurrentIndex(1);
    page->btnSaveSubtitle_Action();
    QVERIFY(page->IsSaving());
    const std::shared_ptr<structSyncSubs> record = page->RecordOf(0);
    const QByteArray cues = record->sContent;
    page->cntTimeSetter()->SetTimeInMs(1000);
    page->StartShift();
    page->btnConvertFPS_Action();
    page->DeleteSubtitleLine(0);
    QComboBox *encodings = page->popEncodings();
    QVERIFY(encodings->count() > 1);
    const QString encoding = encodings->currentText();
    const QString selected = record->sEncodingSelected;
    const QStringList sounds = f->Sounds();
    QTest::keyClick(encodings, encodings->currentIndex() > 0 ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(encodings->currentText(), encoding);
    QCOMPARE(record->sEncodingSelected, selected);
    QCOMPARE(f->Sounds(), sounds + QStringList{"Pop"});
    page->btnSaveSubtitle_Action();
    page->btnUndoSave_Action();
    QCOMPARE(record->sContent, cues);
    const int runs = int(f->Launcher().Runs().size());
    release.release();
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsSaving(), kWaitMs);
    pool->setMaxThreadCount(threads);
    QCOMPARE(f->Launcher().Runs().size(), runs + 1);
    QCOMPARE(f->Launcher().Runs().last().oArgs.value(0), QStringLiteral("dump"));
    QFile saved(subtitle);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("1\n00:00:05,000 --> 00:00:06,000\nHi\n\n2\n00:00:01,000 --> 00:00:09,500\nHo\n\n"));
  }

  // A save being written holds back only its own file: another file saves
  // and undoes meanwhile.
  void anotherFileSavesWhileOneIsWritten()
  {
    QString first;
    auto page = LoadedRow(&first);
    QVERIFY(page);
    const QString second = f->Write("Two.en.srt", "1\n00:00:01,000 --> 00:00:02,000\nYo\n");
    page->FillFileDrop(second);
    page->ProcFileDrop();
    f->Launcher().Finish(f->RunOf("dump", second), "subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}Yo");
    QTRY_VERIFY_WITH_TIMEOUT(page->lbxFileDrop()->ListIndex() == 1 && page->bIsFullyLoaded, kWaitMs);
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore release;
    pool->start([&release] { release.acquire(); });
    page->popSaveType()->setCurrentIndex(1);
    page->btnSaveSubtitle_Action();
    QVERIFY(page->IsSaving(page->RecordOf(1).get()));
    page->lbxFileDrop()->SetListIndex(0);
    QTRY_VERIFY_WITH_TIMEOUT(page->bIsFullyLoaded, kWaitMs);
    page->btnSaveSubtitle_Action();
    QVERIFY(page->IsSaving(page->RecordOf(0).get()));
    QVERIFY(f->Sounds().isEmpty());
    release.release();
    QTRY_VERIFY_WITH_TIMEOUT(!page->IsSaving(), kWaitMs);
    pool->setMaxThreadCount(threads);
    for (const QString &path : {first, second}) {
      QFile saved(path);
      QVERIFY(saved.open(QIODevice::ReadOnly));
      QVERIFY(saved.readAll().startsWith("1\n00:00:0"));
    }
    QVERIFY(!page->RecordOf(0)->fiSubFileBackup.isEmpty());
    QVERIFY(!page->RecordOf(1)->fiSubFileBackup.isEmpty());
  }

  // A strip toggle's tip stays while it is held and goes with the click; a
  // command button's goes at the press.
  void stripToggleTipGoesAtTheRelease()
  {
    auto page = f->FakePage();
    page->show();
    CanvasButton *toggle = page->cvsBtnStripHtml();
    KxMouseTip::Show(QStringLiteral("Remove HTML Tags"), 0);
    QTest::mousePress(toggle, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(KxMouseTip::tipText(), QStringLiteral("Remove HTML Tags"));
    QTest::mouseRelease(toggle, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(page->bStripHtml);
    QVERIFY(KxMouseTip::tipText().isEmpty());
    KxMouseTip::Show(QStringLiteral("Add..."), 0);
    QTest::mousePress(page->cvsBtnAdd(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(KxMouseTip::tipText().isEmpty());
    // Released away from the button: no open dialog, and no button is left
    // held for the tests after this one.
    QTest::mouseRelease(page->cvsBtnAdd(), Qt::LeftButton, {}, QPoint(-5, -5));
  }

  // The strip toggles take no focus: their keys flip them from any control
  // of the page, and assistive technology reads the keys with the press.
  void stripTogglesAnswerTheirKeys_data()
  {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("html");
    QTest::addColumn<bool>("spaces");
    QTest::newRow("Control+Shift+H") << int(Qt::Key_H) << true << false;
    QTest::newRow("Control+Shift+B") << int(Qt::Key_B) << false << true;
  }

  void stripTogglesAnswerTheirKeys()
  {
    QFETCH(int, key);
    QFETCH(bool, html);
    QFETCH(bool, spaces);
    auto page = f->FakePage();
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    page->lbxFileDrop()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->lbxFileDrop(), Qt::Key(key), Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(page->bStripHtml, html);
    QCOMPARE(page->bStripSpaces, spaces);
    CanvasButton *toggle = html ? page->cvsBtnStripHtml() : page->cvsBtnStripSpaces();
    QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(toggle)->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key(key))
                           .toString(QKeySequence::NativeText)});
  }

  // Without a selected row, hovering the list shows no tip; once a row is
  // there and selected, hovering its status shows that row's text.
  void noTipWithoutASelection()
  {
    auto page = f->FakePage();
    QVERIFY(Shown(*page));
    ListBox *list = page->lbxFileDrop();
    const QPoint onStatus(list->columnViewportPosition(1) + 10, list->RowHeight() / 2);
    KxMouseTip::Show(QStringLiteral("something"), 0);
    QTest::mouseMove(list->viewport(), onStatus);
    QTRY_VERIFY_WITH_TIMEOUT(KxMouseTip::tipText().isEmpty(), kWaitMs);
    const QString subtitle = f->Write("Film.srt", "1\n00:00:01,000 --> 00:00:02,000\nHi\n");
    page->FillFileDrop(subtitle);
    QCOMPARE(list->ListIndex(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!page->QueueRows()->StatusTextAt(0).isEmpty(), kWaitMs);
    const QPoint onRowStatus = list->visualRect(list->model()->index(0, 1)).center();
    QTest::mouseMove(list->viewport(), onRowStatus);
    QTRY_COMPARE_WITH_TIMEOUT(KxMouseTip::tipText(), page->QueueRows()->StatusTextAt(0), kWaitMs);
  }

  // The file names and the video button are read as they are shown.
  void detailsAreReadAsShown()
  {
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    auto nameOf = [](QWidget *widget) {
      return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    QCOMPARE(nameOf(page->lblSubtitle()), QStringLiteral("Film.srt"));
    QCOMPARE(nameOf(page->lblVideo()), QStringLiteral("Film.mkv"));
    QCOMPARE(nameOf(page->btnSelectVideo()), QStringLiteral("Change..."));
    QCOMPARE(nameOf(page->lblAnalyzeResult()), page->lblAnalyzeResult()->kxText());
    page->ClearAll();
    QCOMPARE(nameOf(page->lblSubtitle()), QStringLiteral("N/A"));
    QCOMPARE(nameOf(page->btnSelectVideo()), QStringLiteral("Select..."));
  }

  // The direction buttons' captions take the details' subdued colour; their
  // dots keep the colour of their own.
  void directionButtonsKeepTheirOwnColours()
  {
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    const QPalette own = QApplication::palette(page->rbShiftUp());
    for (QRadioButton *direction : {page->rbShiftUp(), page->rbShiftDown()}) {
      QCOMPARE(direction->palette().color(QPalette::WindowText), Globals::cGlbColorGreyDark1);
      QCOMPARE(direction->palette().color(QPalette::Text), own.color(QPalette::Text));
    }
  }

  // The suggestion's caption is as wide as its text in the font drawn, also
  // on a page narrower than its design, its value starts beside it, and the
  // swap arrow fills most of its canvas.
  void detailsAreDrawnWhole()
  {
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    page->show();
    QVERIFY(page->cvsRightContainer()->isVisible());
    page->resize(cntSync::kDesignWidth - 120, cntSync::kDesignHeight);
    const auto *caption = page->findChild<QLabel *>(QStringLiteral("lblAnalyzeResultTxt"));
    QVERIFY(caption);
    QVERIFY(caption->width() >= caption->sizeHint().width());
    QVERIFY(page->lblAnalyzeResult()->x() > caption->geometry().right());
    QImage canvas(22, 48, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter g(&canvas);
    page->cvsFlipFpsArrow_Paint(g);
    g.end();
    QRect painted;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x)
        if (qAlpha(canvas.pixel(x, y)) > 0)
          painted |= QRect(x, y, 1, 1);
    QVERIFY2(painted.height() >= 36 && painted.width() >= 12, qPrintable(QStringLiteral("%1 x %2").arg(painted.width()).arg(painted.height())));
  }

  // Choosing a video for a row read without one: the dialog opens in the
  // subtitle's folder, the row counts as read with its video, the video is
  // identified, and the details name it; a cancelled dialog changes nothing.
  void choosingAVideo()
  {
    const QString subtitle = f->Write("Solo.en.srt", "x");
    const QString video = f->Write("elsewhere/Clip.mkv");
    auto page = f->FakePage();
    page->FillFileDrop(subtitle);
    page->ProcFileDrop();
    QTRY_VERIFY_WITH_TIMEOUT(f->RunOf("dump", subtitle) != 0, kWaitMs);
    f->Launcher().Finish(f->RunOf("dump", subtitle), kCues);
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(0).iStatus, qint64(40), kWaitMs);
    QCOMPARE(page->btnSelectVideo()->text(), QStringLiteral("Select..."));
    QString folder;
    QString prompt;
    QString chosen;
    page->fnChooseVideo = [&](const QString &in, const QString &text) {
      folder = in;
      prompt = text;
      return chosen;
    };
    page->btnSelectVideo_Action();
    QCOMPARE(folder, QFileInfo(subtitle).absolutePath());
    QCOMPARE(prompt, QStringLiteral("Select the Video for Subtitle File: \"Solo.en.srt\""));
    QCOMPARE(page->QueueRows()->Row(0).iStatus, qint64(40));
    chosen = video;
    page->btnSelectVideo_Action();
    QCOMPARE(page->QueueRows()->Row(0).iStatus, qint64(50));
    QCOMPARE(page->RecordOf(0)->fiVidFile, video);
    QVERIFY(f->RunOf("info", video) != 0);
    QCOMPARE(page->lblVideo()->kxText(), QStringLiteral("Clip.mkv"));
    QCOMPARE(page->btnSelectVideo()->text(), QStringLiteral("Change..."));
    QVERIFY(page->btnCalcShift()->isEnabled());
  }

  // Control+U hands the row's subtitle to the Upload page, Control+Shift+U
  // every row's; Control+I the matched video to Add to TV. Without the
  // target page nothing changes.
  void handsOverToOtherPages()
  {
    QString subtitle;
    auto page = TakenRow(&subtitle);
    const QString second = f->Write("Second.srt", "x");
    page->FillFileDrop(second);
    QVERIFY(Shown(*page));
    ListBox *list = page->lbxFileDrop();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    QCOMPARE(list->ListIndex(), 0);
    RecordingPageHost host;
    host.shown = PageId::Sync;
    page->AttachHost(&host);
    Key(*page, Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(host.handedOver, QStringList{"1:" + subtitle});
    QCOMPARE(host.shown, PageId::Sync);  // no Upload page yet
    FakeFeaturePanel upload(1, nullptr), addToTv(3, nullptr);
    host.pages.insert(1, &upload);
    host.pages.insert(3, &addToTv);
    host.handedOver.clear();
    Key(*page, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(host.handedOver, (QStringList{"1:" + subtitle, "1:" + second}));
    QCOMPARE(host.shown, PageId::Upload);
    host.handedOver.clear();
    Key(*page, Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(host.handedOver, QStringList{"3:" + f->Path("Film.mkv")});
    QCOMPARE(host.shown, PageId::AddToTV);
    page->AttachHost(nullptr);
  }

  void tabOnTheFileList_data()
  {
    TabKeyRows::Add();
    QTest::newRow("Control+Shift+Tab, as Tab")
      << Qt::Key_Tab << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << 2;
  }

  // Pressed on the list: Tab moves the focus on, as anywhere; with Control
  // it hands the selected row's video to Add to TV, with Control and Shift
  // every row's.
  void tabOnTheFileList()
  {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, handed);
    QString subtitle;
    f->Write("Second.mkv");
    auto page = TakenRow(&subtitle);
    const QString second = f->Write("Second.srt", "x");
    page->FillFileDrop(second);
    page->ProcFileDrop();
    QTRY_VERIFY_WITH_TIMEOUT(page->RecordOf(1) && !page->RecordOf(1)->fiVidFile.isEmpty(), kWaitMs);
    RecordingPageHost host;
    host.shown = PageId::Sync;
    FakeFeaturePanel addToTv(3, nullptr);
    host.pages.insert(3, &addToTv);
    page->AttachHost(&host);
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    ListBox *list = page->lbxFileDrop();
    list->SetListIndex(0);
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(list, key, modifiers);
    const QStringList videos{"3:" + f->Path("Film.mkv"), "3:" + f->Path("Second.mkv")};
    QCOMPARE(host.handedOver, videos.mid(0, handed));
    QCOMPARE(list->hasFocus(), handed > 0);
    page->AttachHost(nullptr);
  }

  // Tab walks the page in its order: the file list, the preview (never the
  // encoding popup beneath it), then the details from Play Video and Undo at the bottom
  // up through the sections (the time-entry control's fields in theirs) to
  // the save type and Save; Shift+Tab walks back. Each shift direction is a
  // stop of its own.
  void tabWalksThePage_data()
  {
    QTest::addColumn<bool>("back");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
  }

  void tabWalksThePage()
  {
    QFETCH(bool, back);
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    // Both take the focus only while enabled, as with a video that has a
    // player and a save to take back.
    page->btnPlayVideo()->setEnabled(true);
    page->btnUndoSave()->setEnabled(true);
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    QStringList order{"lbxFileDrop",  "lbxSubsPreview", "btnPlayVideo",  "btnUndoSave", "btnSelectVideo",
                      "btnCalcShift", "rbShiftUp",      "rbShiftDown",   "txtHH",       "txtMM",
                      "txtSS",        "txtMS",          "arrUpDown",     "btnManualShift", "btnConvertFPS",
                      "popToFPS",     "popFromFPS",     "popSaveType",   "btnSaveSubtitle"};
    if (back)
      std::reverse(order.begin(), order.end());
    QWidget *first = page->findChild<QWidget *>(order.first());
    QVERIFY(first);
    first->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(first->hasFocus());
    QStringList walked{order.first()};
    for (qsizetype i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                      back ? Qt::ShiftModifier : Qt::NoModifier);
      walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(none)"));
    }
    QCOMPARE(walked, order);
  }

  // A strip toggle (a canvas, which takes no focus) rebuilds the preview,
  // which greys Save out until the preview is whole: Save keeps the focus
  // meanwhile, no other control takes it, and Save has it again after.
  void saveKeepsTheFocusThroughARebuild()
  {
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    QPushButton *save = page->btnSaveSubtitle();
    QTRY_VERIFY(save->isEnabled());
    save->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(save->hasFocus());
    QStringList tookTheFocus;
    QObject watch;
    connect(qApp, &QApplication::focusChanged, &watch, [&tookTheFocus](QWidget *, QWidget *now) {
      if (now)
        tookTheFocus << now->objectName();
    });
    CanvasButton *strip = page->cvsBtnStripHtml();
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->rect().center());
    QVERIFY(page->bStripHtml);
    QTRY_VERIFY(save->isEnabled() && page->bIsFullyLoaded);
    QVERIFY(save->hasFocus());
    QVERIFY2(tookTheFocus.size() <= 1 && tookTheFocus.value(0, save->objectName()) == save->objectName(),
             qPrintable(tookTheFocus.join(u',')));
  }

  // One shift direction is always chosen: a click on the other moves the
  // choice, a click or Space on the chosen one keeps it.
  void oneDirectionChosen()
  {
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QRadioButton *up = page->rbShiftUp();
    QRadioButton *down = page->rbShiftDown();
    QVERIFY(down->isChecked() && !up->isChecked());
    // A click takes only on the button's mark and caption.
    const QPoint mark(8, up->height() / 2);
    QTest::mouseClick(up, Qt::LeftButton, {}, mark);
    QVERIFY(up->isChecked() && !down->isChecked());
    QTest::mouseClick(up, Qt::LeftButton, {}, mark);
    QVERIFY(up->isChecked() && !down->isChecked());
    down->setFocus(Qt::TabFocusReason);
    QTest::keyClick(down, Qt::Key_Space);
    QVERIFY(down->isChecked() && !up->isChecked());
    QTest::keyClick(down, Qt::Key_Space);
    QVERIFY(down->isChecked() && !up->isChecked());
    // The arrows move to the other direction and choose it; assistive
    // technology sees two radio buttons, the chosen one checked, and its
    // toggle cannot uncheck the chosen one.
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    down->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(down->hasFocus());
    QTest::keyClick(down, Qt::Key_Up);
    QVERIFY(up->hasFocus() && up->isChecked() && !down->isChecked());
    QTest::keyClick(up, Qt::Key_Right);
    QVERIFY(down->hasFocus() && down->isChecked() && !up->isChecked());
    for (QRadioButton *direction : {up, down}) {
      QAccessibleInterface *face = QAccessible::queryAccessibleInterface(direction);
      QCOMPARE(face->role(), QAccessible::RadioButton);
      QCOMPARE(bool(face->state().checked), direction->isChecked());
    }
    QAccessible::queryAccessibleInterface(down)->actionInterface()->doAction(
      QAccessibleActionInterface::toggleAction());
    QVERIFY(down->isChecked() && !up->isChecked());
  }

  void aDropFromAnotherWindowLeavesTheFocus_data()
  {
    QTest::addColumn<AnotherWindow::Active>("active");
    QTest::newRow("the other window active") << AnotherWindow::Active::Source;
    QTest::newRow("the window active") << AnotherWindow::Active::Target;
  }

  // A new subtitle dropped on the list from another window while the Down
  // button has the focus: the details side goes while the new row loads,
  // and the Down button keeps the focus meanwhile and has it again once
  // the side is back, whichever window was active during the drag.
  void aDropFromAnotherWindowLeavesTheFocus()
  {
    QFETCH(AnotherWindow::Active, active);
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    page->move(0, 0);
    QVERIFY(Shown(*page));
    QRadioButton *down = page->rbShiftDown();
    QVERIFY(down->isVisible());
    down->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(down->hasFocus(), kWaitMs);
    const QString dropped = f->Write("Other.srt", "1\n00:00:01,000 --> 00:00:02,000\nHo\n");
    AnotherWindow source(page.get());
    QVERIFY(source.Drop(page->lbxFileDrop(), {dropped}, active));
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Count(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!down->isVisible(), kWaitMs);
    QCOMPARE(FocusMoves::FocusedControl(page.get()), down);
    page->lbxFileDrop()->SetListIndex(0);
    QTRY_VERIFY_WITH_TIMEOUT(down->isVisible(), kWaitMs);
    QCOMPARE(FocusMoves::FocusedControl(page.get()), down);
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    QTRY_VERIFY_WITH_TIMEOUT(down->hasFocus(), kWaitMs);
  }

  // With no file yet, Tab from the file list reaches the drop hint's
  // button, then the preview.
  void tabReachesTheHintsButton()
  {
    auto page = f->FakePage();
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    QVERIFY(page->btnOpenMedia()->isVisible());
    page->lbxFileDrop()->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(page->lbxFileDrop()->hasFocus());
    QTest::keyClick(page->lbxFileDrop(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), page->btnOpenMedia());
    QTest::keyClick(page->btnOpenMedia(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), page->lbxSubsPreview());
  }

  // The queue's menu, by a right-click on a row: "Open in Add to TV" comes
  // first when the clicked row's own video exists, whatever file the
  // details showed before; each item carries its tag, and the first one
  // chosen acts on the clicked row.
  void queueMenuOfTheClickedRow_data()
  {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("handed");  // by the first item
    const QStringList rest{"Open in Upload Subtitles\tCtrl-u", "Reload Item\tEnter", "Remove Item\tDel",
                           "Show in Folder..."};
    const QStringList restTags{"upload", "reloaditem", "removeitem", "showinfinder"};
    QTest::newRow("a row with its video") << 0 << QStringList{"Open in Add to TV\tCtrl-i"} + rest
                                          << QStringList{"addtoTV"} + restTags << "3:Film.mkv";
    QTest::newRow("a row without a video, after one with") << 1 << rest << restTags << "1:Second.srt";
  }

  void queueMenuOfTheClickedRow()
  {
    QFETCH(int, row);
    QFETCH(QStringList, items);
    QFETCH(QStringList, tags);
    QFETCH(QString, handed);
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    const QString second = f->Write("Second.srt", "x");
    page->FillFileDrop(second);
    page->ProcFileDrop();
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(1).iStatus, qint64(10), kWaitMs);
    ListBox *list = page->lbxFileDrop();
    list->SetListIndex(0);
    QCOMPARE(page->lblVideo()->kxFolderItemTag, f->Path("Film.mkv"));
    RecordingPageHost host;
    host.shown = PageId::Sync;
    FakeFeaturePanel upload(1, nullptr), addToTv(3, nullptr);
    host.pages.insert(1, &upload);
    host.pages.insert(3, &addToTv);
    page->AttachHost(&host);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    const QPoint onRow = list->visualRect(list->model()->index(row, 0)).center();
    QCOMPARE(PopupMenuTexts([&] { QTest::mousePress(list->viewport(), Qt::RightButton, {}, onRow); }), items);
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, onRow);
    QCOMPARE(list->ListIndex(), row);
    QStringList offered;
    page->fnChooseMenuItem = [&](const QStringList &given) {
      offered = given;
      return given.value(0);
    };
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, onRow);
    QCOMPARE(offered, tags);
    QCOMPARE(host.handedOver, QStringList{handed.section(':', 0, 0) + ':' + f->Path(handed.section(':', 1))});
    page->AttachHost(nullptr);
  }

  // A click below the file list's rows leaves its row selected; below the
  // preview's rows it leaves the preview without a selection.
  void clickBelowTheRows()
  {
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    page->lbxSubsPreview()->SetListIndex(1);
    for (ListBox *list : {page->lbxFileDrop(), page->lbxSubsPreview()}) {
      const QPoint below(40, list->viewport()->height() - 4);
      QCOMPARE(list->RowFromXY(below), -1);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    }
    QCOMPARE(page->lbxFileDrop()->ListIndex(), 0);
    QCOMPARE(page->lbxSubsPreview()->ListIndex(), -1);
  }

  void plainPressesOpenTheFiles_data()
  {
    QTest::addColumn<QString>("press");     // "subtitle", "video" (their names) or "play" (Play Video)
    QTest::addColumn<bool>("foreground");   // the player brought to the front
    QTest::addColumn<bool>("registered");   // another application opens the file
    QTest::addColumn<QString>("opened");    // "" for nothing
    QTest::newRow("subtitle, player behind") << "subtitle" << false << true << "Film.srt in front";
    QTest::newRow("subtitle, player in front") << "subtitle" << true << true << "Film.srt in front";
    QTest::newRow("subtitle, no other application") << "subtitle" << true << false << "";
    QTest::newRow("video, player behind") << "video" << false << true << "Film.mkv behind";
    QTest::newRow("video, player in front") << "video" << true << true << "Film.mkv in front";
    QTest::newRow("video, no other application") << "video" << true << false << "";
    QTest::newRow("Play Video, player behind") << "play" << false << true << "Film.mkv behind";
    QTest::newRow("Play Video, player in front") << "play" << true << true << "Film.mkv in front";
  }
  // A plain press on a file's name opens it with its own application, only
  // when another application than this one is registered for it: the
  // subtitle always in front, the video as the player preference says;
  // Play Video opens the video by the same preference.
  void plainPressesOpenTheFiles()
  {
    QFETCH(QString, press);
    QFETCH(bool, foreground);
    QFETCH(bool, registered);
    QFETCH(QString, opened);
    DesktopOpenRecorder desktop;
    desktop.Install();
    const auto uninstall = qScopeGuard([] {
      DesktopOpen::fnOpenFile = nullptr;
      DesktopOpen::fnOpenUrl = nullptr;
    });
    const bool player = std::exchange(Globals::bGlbPlayerForeground, foreground);
    const auto playerBack = qScopeGuard([player] { Globals::bGlbPlayerForeground = player; });
    if (registered) {
      desktop.defaultApps->programs.insert(f->Path("Film.srt"), QStringLiteral("/usr/bin/editor"));
      desktop.defaultApps->programs.insert(f->Path("Film.mkv"), QStringLiteral("/usr/bin/player"));
    }
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QCOMPARE(page->lblVideo()->kxFolderItemTag, f->Path("Film.mkv"));
    if (press == QLatin1String("play")) {
      QTRY_VERIFY_WITH_TIMEOUT(page->btnPlayVideo()->isEnabled(), kWaitMs);
      QTest::mouseClick(page->btnPlayVideo(), Qt::LeftButton);
    } else {
      KxLabel *label = press == QLatin1String("video") ? page->lblVideo() : page->lblSubtitle();
      QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, label->height() / 2));
    }
    const QString expected = f->Path(opened.section(QLatin1Char(' '), 0, 0)) + QLatin1Char(' ')
                             + opened.section(QLatin1Char(' '), 1);
    QCOMPARE(desktop.opened, opened.isEmpty() ? QStringList() : QStringList{expected});
    QVERIFY(desktop.revealed->revealed.isEmpty());
  }

  // A contextual press on a file's name in the details shows the file in
  // the file manager and opens nothing.
  void fileNamePresses()
  {
    DesktopOpenRecorder desktop;
    desktop.Install();
    QString subtitle;
    auto page = LoadedRow(&subtitle);
    QVERIFY(page);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QCOMPARE(page->lblSubtitle()->kxFolderItemTag, subtitle);
    desktop.defaultApps->programs.insert(subtitle, QStringLiteral("/usr/bin/editor"));
    const QPoint onText(3, page->lblSubtitle()->height() / 2);
    for (const ContextualPress &press : kContextualPresses) {
      desktop.revealed->revealed.clear();
      QTest::mouseClick(page->lblSubtitle(), press.eButton, press.oModifiers, onText);
      QVERIFY2(desktop.revealed->revealed == QStringList{subtitle}, press.sName);
    }
    QVERIFY(desktop.opened.isEmpty());
    DesktopOpen::fnOpenFile = nullptr;
    DesktopOpen::fnOpenUrl = nullptr;
  }
};

QUOR_TEST_MAIN(TestSyncPanel)
#include "tst_SyncPanel.moc"
