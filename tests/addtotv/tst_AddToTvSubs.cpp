// The Add-to-TV page's attached subtitles through the page on a fake
// launcher: the files beside a probed video, a drop on the subtitle list
// and the open dialog, each queueing the files for reading and detection;
// a read's answer in the debug log.
#include "FakeHelperPage.h"
#include "addtotv/AddToTvSubsListModel.h"
#include "addtotv/cntAddToTV.h"
#include "common/TestMain.h"
#include "controls/ListBox.h"
#include "helpers/DebugLog.h"
#include "i18n/LangCatalogue.h"
#include "i18n/Loc.h"
#include "jobs/JobQueue.h"
#include "mainwindow/cntStatusBar.h"
#include "pages/PageId.h"
#include "mock/FakeHelperLauncher.h"
#include "state/Globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

class tst_AddToTvSubs : public QObject
{
  Q_OBJECT

  FakeHelperPage fixture;
  std::unique_ptr<cntAddToTV> &page = fixture.page;

  QStringList Attached(const QString &video) const
  {
    QStringList names;
    for (const structMetaDataSubs &record : page->SubtitlesOf(video))
      names << QDir(fixture.dir->path()).relativeFilePath(record.oSubFile);
    names.sort();  // the list shows them by path
    return names;
  }

  // The latest run of that request word for the path; 0 when none was
  // launched.
  quint64 RunOf(const QString &word, const QString &path) const
  {
    quint64 run = 0;
    for (const FakeHelperLauncher::Run &each : fixture.launcher->Runs())
      if (each.oArgs.value(0) == word && each.oArgs.contains(path))
        run = each.iRun;
    return run;
  }

  // Probes the video: the converter answers at once.
  void Probe(const QString &video)
  {
    page->ProcFileDrop();
    const quint64 run = RunOf("getinfo", video);
    QVERIFY(run != 0);
    fixture.launcher->Finish(run, "getinfo{|}0{|}1{|}5");
  }

private slots:
  void initTestCase()
  {
    FakeHelperPage::Prepare();
    LangCatalogue::InitLanguages();
  }
  void init() { fixture.Start(); }
  void cleanup() { fixture.End(); }

  // The files with the video's name, bare or with a two-letter suffix,
  // attach in path order; a file left over waits for the video whose name
  // it has, and the folder is not listed again until Reload All.
  void beside()
  {
    const QString name = fixture.Video("Name.mkv");
    for (const char *sub : {"Name.srt", "Name.de.srt", "Name.eng.srt", "Other.srt"})
      fixture.Subtitle(sub);
    page->FillFileDropVid(name);
    Probe(name);
    QTRY_COMPARE_WITH_TIMEOUT(Attached(name), (QStringList{"Name.de.srt", "Name.srt"}), 30000);
    const QList<structMetaDataSubs> records = page->SubtitlesOf(name);
    QCOMPARE(records.at(0).sLang639_1, QStringLiteral("de"));
    QCOMPARE(records.at(1).sLangName, QStringLiteral("..."));
    // Queued, or already launched by the work timer.
    const auto read = [&](const QString &sub) {
      return page->dicLoadSubFilesQ.value(sub) == name || RunOf("dump", sub);
    };
    const auto detected = [&](const QString &sub) {
      return page->dicMetaLangDetectRequestsQ.contains(sub) || RunOf("ldetect", sub);
    };
    QVERIFY(read(records.at(0).oSubFile) && read(records.at(1).oSubFile));
    QVERIFY(!detected(records.at(0).oSubFile) && detected(records.at(1).oSubFile));

    const QString other = fixture.Video("Other.mkv");
    fixture.Subtitle("Other.de.srt");  // put there after the folder was listed
    page->FillFileDropVid(other);
    Probe(other);
    QTRY_COMPARE_WITH_TIMEOUT(Attached(other), QStringList{"Other.srt"}, 30000);

    // Reload All probes both again and looks at the folder afresh.
    page->ReloadAllVid();
    Probe(name);
    Probe(other);
    QTRY_COMPARE_WITH_TIMEOUT(Attached(other), (QStringList{"Other.de.srt", "Other.srt"}), 30000);
    QCOMPARE(Attached(name), (QStringList{"Name.de.srt", "Name.srt"}));
  }

  // The scheduler reads each attached file and detects the language of one
  // without a language in its name; every answer leaves the subtitle loaded,
  // failed with a message, or detached, never waiting for good.
  void answers_data()
  {
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QByteArray>("dump");
    QTest::addColumn<QByteArray>("detection");
    QTest::addColumn<QString>("outcome");  // "loaded", "failed" or "detached"
    QTest::addColumn<QString>("language");
    // A Windows-1252 cue: bytes that are no UTF-8.
    const QByteArray cues("subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}Gr\xfc\xdf"
                          "e\n");
    QTest::newRow("cues and German") << false << cues << QByteArray("ldetect{|}x{|}ger{|}%1") << "loaded"
                                     << "de";
    QTest::newRow("unknown language") << false << cues << QByteArray("ldetect{|}x{|}zzz{|}%1") << "loaded"
                                      << "xx";
    QTest::newRow("not supported") << false << QByteArray("error{|}Invalid Format? Unable to parse Subtitle File: x")
                                   << QByteArray("ldetect{|}x{|}ger{|}%1") << "detached"
                                   << "";
    QTest::newRow("crash, detection refused")
      << false << QByteArray("error{|}Helper crashed") << QByteArray("error{|}boom") << "failed"
      << "xx";
    QTest::newRow("file gone before its read")
      << true << QByteArray() << QByteArray("ldetect{|}x{|}ger{|}%1") << "failed"
      << "de";
  }
  void answers()
  {
    QFETCH(bool, deleted);
    QFETCH(QByteArray, dump);
    QFETCH(QByteArray, detection);
    QFETCH(QString, outcome);
    QFETCH(QString, language);
    const QString video = fixture.Video("V.mkv");
    const QString sub = fixture.Subtitle("V.srt");
    page->FillFileDropVid(video);
    page->AddSubtitleFile(sub, video);
    if (deleted)
      QVERIFY(QFile::remove(sub));
    page->ProcFileDrop();
    QVERIFY(page->dicLoadSubFilesQ.isEmpty() && page->dicMetaLangDetectRequestsQ.isEmpty());
    QCOMPARE(RunOf("dump", sub) != 0, !deleted);
    if (!deleted)
      fixture.launcher->Finish(RunOf("dump", sub), dump);
    fixture.launcher->Finish(RunOf("ldetect", sub), QString::fromLatin1(detection).arg(sub).toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(page->SubJobs()->Running(), 0, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(outcome == "detached" ? page->oMetaDataSubs.isEmpty()
                             : outcome == "loaded" ? page->oMetaDataSubs.value(0).iSubsLoadingStatus == 20
                                                   : page->dicSubsFailed.contains(sub),
                             30000);
    if (outcome == "detached")
      return;
    const structMetaDataSubs record = page->oMetaDataSubs.value(0);
    QTRY_COMPARE_WITH_TIMEOUT(page->oMetaDataSubs.value(0).sLang639_1, language, 30000);
    if (outcome == "loaded") {
      // The bytes are kept as they came: a Windows-1252 text stays intact.
      QCOMPARE(record.sContent.toLatin1(), dump.trimmed());
      QVERIFY(!record.oValidEncodings.isEmpty());
      QVERIFY(!page->dicSubsFailed.contains(sub));
    } else
      QVERIFY(!page->dicSubsFailed.value(sub).isEmpty());
  }

  // The debug log shows a read's answer as the text the helper wrote.
  void logShowsTheAnswerAsText()
  {
    DebugLog::SetOn(true);
    const auto off = qScopeGuard([] {
      DebugLog::SetOn(false);
      DebugLog::Clear();
    });
    const QString video = fixture.Video("V.mkv");
    const QString sub = fixture.Subtitle("V.fr.srt");
    page->FillFileDropVid(video);
    page->AddSubtitleFile(sub, video);
    page->ProcFileDrop();
    fixture.launcher->Finish(RunOf("dump", sub),
                             "subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}La deuxi\xc3\xa8me ligne.\n");
    QTRY_COMPARE_WITH_TIMEOUT(page->oMetaDataSubs.value(0).iSubsLoadingStatus, qint64(20), 30000);
    QVERIFY2(DebugLog::Text().contains(QStringLiteral("{|}La deuxième ligne.")), qPrintable(DebugLog::Text()));
  }

  // A read whose helper crashed or said nothing fails the subtitle and
  // leaves no entry in the debug log: the log holds only what helpers wrote.
  void logShowsOnlyWhatTheHelperWrote_data()
  {
    QTest::addColumn<bool>("crash");
    QTest::newRow("silent") << false;
    QTest::newRow("crashed") << true;
  }

  void logShowsOnlyWhatTheHelperWrote()
  {
    QFETCH(bool, crash);
    DebugLog::SetOn(true);
    const auto off = qScopeGuard([] {
      DebugLog::SetOn(false);
      DebugLog::Clear();
    });
    const QString video = fixture.Video("V.mkv");
    const QString sub = fixture.Subtitle("V.fr.srt");
    page->FillFileDropVid(video);
    page->AddSubtitleFile(sub, video);
    page->ProcFileDrop();
    if (crash)
      fixture.launcher->Fail(RunOf("dump", sub));
    else
      fixture.launcher->Finish(RunOf("dump", sub), QByteArray());
    QTRY_VERIFY_WITH_TIMEOUT(!page->dicSubsFailed.value(sub).isEmpty(), 30000);
    QCOMPARE(DebugLog::Text(), QString());
  }

  // A video that leaves the queue takes its subtitles and their waiting
  // reads; once the queue is empty the folders are looked at again.
  void videoLeaves()
  {
    const QString first = fixture.Video("V1.mkv");
    const QString second = fixture.Video("V2.mkv");
    page->FillFileDropVid(first);
    page->FillFileDropVid(second);
    page->AddSubtitleFile(fixture.Subtitle("V1.srt"), first);
    page->AddSubtitleFile(fixture.Subtitle("V2.srt"), second);
    page->GetMatchingSubs(first);
    QVERIFY(!page->dicScanFolders.isEmpty());
    page->RemoveFileDropItemVid(first);
    QCOMPARE(Attached(second), QStringList{"V2.srt"});
    QCOMPARE(page->oMetaDataSubs.size(), 1);
    QCOMPARE(page->dicLoadSubFilesQ.keys(), QStringList{fixture.dir->filePath("V2.srt")});
    QCOMPARE(page->dicMetaLangDetectRequestsQ.keys(), QStringList{fixture.dir->filePath("V2.srt")});
    page->RemoveFileDropItemVid(second);
    QVERIFY(page->oMetaDataSubs.isEmpty() && page->dicLoadSubFilesQ.isEmpty());
    QVERIFY(page->dicScanFolders.isEmpty() && page->dicSubFiles.isEmpty());
  }

  void drop_data()
  {
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("attached");
    QTest::newRow("a file") << true << QStringList{"x/A.srt"} << QStringList{"x/A.srt"};
    QTest::newRow("a folder, walked whole") << true << QStringList{"x"} << QStringList{"x/A.srt", "x/y/B.srt"};
    QTest::newRow("no subtitle") << true << QStringList{"x/notes.txt", "x/.hidden.srt"} << QStringList{};
    QTest::newRow("no video selected") << false << QStringList{"x/A.srt"} << QStringList{};
  }
  void drop()
  {
    QFETCH(bool, selected);
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, attached);
    for (const char *sub : {"x/A.srt", "x/y/B.srt", "x/notes.txt", "x/.hidden.srt"})
      fixture.Subtitle(sub);
    const QString video = fixture.Video("V.mkv");
    page->FillFileDropVid(video);
    page->lbxFileDrop()->SetListIndex(selected ? 0 : -1);
    QStringList items;
    for (const QString &item : dropped)
      items << fixture.dir->filePath(item);
    page->lbxSubsFound()->fnDropObject(items);
    QTRY_COMPARE_WITH_TIMEOUT(page->RunningSubtitleImports(), 0, 30000);
    QCOMPARE(Attached(video), attached);
    QCOMPARE(page->oMetaDataSubs.size(), attached.size());
    // The heading counts the list's files again once the walk is over.
    QCOMPARE(page->SubsList()->Heading(0),
             Loc::kGenSubtitleFiles() + QStringLiteral(" (%1)").arg(attached.size()));
  }

  // The status bar's "Loaded" counts the subtitles attached on this page.
  void statusBarCountsTheAttachedSubtitles()
  {
    const QString video = fixture.Video("V.mkv");
    page->FillFileDropVid(video);
    const QStringList chosen{fixture.Subtitle("loaded/S.fr.srt"), fixture.Subtitle("loaded/S.de.srt")};
    page->fnChooseSubtitles = [chosen](const QString &, const QString &filter) {
      return filter.contains(QLatin1String("*.srt")) ? chosen : QStringList{};
    };
    page->lbxFileDrop()->SetListIndex(0);
    cntStatusBar bar;
    bar.fnPages = [this](int number) -> FeaturePanel * {
      return number == PageIndex(PageId::AddToTV) ? page.get() : nullptr;
    };
    page->AddMediaDialogSub();
    bar.Update();
    QVERIFY2(bar.Text().sStatusBarText.contains(Loc::kStsLoaded() + QStringLiteral(": 2 ")),
             qPrintable(bar.Text().sStatusBarText));
  }

  // The chosen files attach to the selected video and the folder is kept
  // for the next dialog; a file attached again moves to the new video.
  void dialog()
  {
    const QString first = fixture.Video("V1.mkv");
    const QString second = fixture.Video("V2.mkv");
    page->FillFileDropVid(first);
    page->FillFileDropVid(second);
    const QString sub = fixture.Subtitle("chosen/S.fr.srt");
    page->fnChooseSubtitles = [sub](const QString &, const QString &filter) {
      return filter.contains(QLatin1String("*.srt")) ? QStringList{sub} : QStringList{};
    };
    page->lbxFileDrop()->SetListIndex(0);
    page->AddMediaDialogSub();
    QCOMPARE(Attached(first), QStringList{"chosen/S.fr.srt"});
    QCOMPARE(Globals::sGlbLastOpenPath, QFileInfo(sub).absolutePath());
    page->lbxFileDrop()->SetListIndex(1);
    page->AddMediaDialogSub();
    QVERIFY(Attached(first).isEmpty());
    QCOMPARE(Attached(second), QStringList{"chosen/S.fr.srt"});
    QCOMPARE(page->oMetaDataSubs.size(), 1);

    // A dialog closed without a choice attaches nothing and rebuilds the
    // list from its first row.
    const QString another = fixture.Subtitle("chosen/T.srt");
    page->fnChooseSubtitles = [another](const QString &, const QString &) { return QStringList{another}; };
    page->AddMediaDialogSub();
    QCOMPARE(page->SubsList()->Count(), 2);
    page->lbxSubsFound()->SetListIndex(1);
    page->fnChooseSubtitles = [](const QString &, const QString &) { return QStringList{}; };
    page->AddMediaDialogSub();
    QCOMPARE(page->oMetaDataSubs.size(), 2);
    QCOMPARE(page->lbxSubsFound()->ListIndex(), 0);
  }
};

QUOR_TEST_MAIN(tst_AddToTvSubs)
#include "tst_AddToTvSubs.moc"
