// The Upload page against the fake launcher: the answers of the service
// helper as one table against the item's and the row's states and texts,
// failed helpers, answers that come after a reload or a removal, the limit
// of eight checks, approval from the status strip and the opening of an
// uploaded subtitle's page. Stop with slow checks and an upload running is
// in tst_UploadStopInWindow, pressed in the window.
#include "common/TestMain.h"
#include "common/TestWait.h"
#include "common/MetadataElsewhere.h"
#include "common/RecordingPageHost.h"
#include "common/FakeFeaturePanel.h"
#include "pages/PanelRegistry.h"
#include "mock/AlertSoundFake.h"
#include "mock/DesktopNotifierFake.h"
#include "mock/FakeHelperLauncher.h"
#include "mock/UrlOpenerFake.h"

#include "upload/UploadListModel.h"
#include "upload/cntUpload.h"

#include "controls/Canvas.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/ListBox.h"
#include "helpers/DebugLog.h"
#include "i18n/LangCatalogue.h"
#include "jobs/JobQueue.h"
#include "services/SubtitleImport.h"
#include "platform/DesktopServices.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "state/AppInfo.h"
#include "state/records/structMetaData.h"
#include "util/KxNotification.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using TestSupport::kWaitMs;

const QString kTry = QStringLiteral("tryupload{|}x{|}RESULT{|}0133093{|}v{|}abc{|}12000000{|}23.976{|}5400000{|}"
                                    "129470{|}1{|}1920{|}1080{|}SUB{|}sh{|}eng{|}0");

QString answerFor(QString pattern, const QString &sub)
{
  return pattern.replace(QLatin1String("SUB"), sub);
}

} // namespace

class tst_UploadPanel : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  UrlOpenerFake *m_opened = nullptr;
  AlertSoundFake *m_sound = nullptr;

  QString file(const QString &name)
  {
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!QFile::exists(path) && f.open(QIODevice::WriteOnly))
      f.write("1\n00:00:01,000 --> 00:00:02,000\nHello.\n");
    return path;
  }

  // A page whose rows are queued, not yet taken up.
  static std::unique_ptr<cntUpload> page(FakeHelperLauncher *&launcher)
  {
    launcher = new FakeHelperLauncher;
    return std::make_unique<cntUpload>(nullptr, std::unique_ptr<HelperLauncher>(launcher));
  }

  // A page on screen with a row for each file, each answered by the
  // service with that output.
  std::unique_ptr<cntUpload> shownWithAnswers(FakeHelperLauncher *&launcher, const QStringList &subs,
                                              const QString &output)
  {
    auto p = page(launcher);
    p->resize(1100, 640);
    p->show();
    if (!QTest::qWaitForWindowExposed(p.get()))
      return nullptr;
    for (const QString &sub : subs)
      p->FillFileDrop(sub);
    for (const QString &sub : subs) {
      p->ProcFileDrop();
      launcher->Finish(launcher->Runs().last().iRun, answerFor(output, sub).toUtf8());
    }
    return p;
  }

  static QPoint rowCentre(ListBox *list, int row) { return list->visualRect(list->model()->index(row, 0)).center(); }

private slots:
  void initTestCase()
  {
    DropTypes::Initialize();
    Globals::InitColors();
    LangCatalogue::InitLanguages();
    auto sound = std::make_unique<AlertSoundFake>();
    m_sound = sound.get();
    Platform::setAlertSound(std::move(sound));
    auto opener = std::make_unique<UrlOpenerFake>();
    m_opened = opener.get();
    Platform::setUrlOpener(std::move(opener));
  }

  void init()
  {
    Globals::sGlbDelimiter = QStringLiteral("{|}");
    Globals::bGlbVcConnected = true;
    // The title of the answers is known: no "meta" request joins the runs.
    Globals::dicGlbMetaData.clear();
    Globals::dicGlbMetaData.insert(QStringLiteral("0133093"), std::make_shared<structMetaData>());
  }

  void answers_data()
  {
    QTest::addColumn<bool>("withVideo");
    QTest::addColumn<QString>("output");   // SUB stands for the subtitle's path; empty: the helper crashes
    QTest::addColumn<qint64>("rowState");
    QTest::addColumn<qint64>("itemState");
    QTest::addColumn<QString>("text");
    const QString exists = QStringLiteral("Subtitle already exists. No Upload needed.");
    const QString waiting = QStringLiteral("New Subtitle. Waiting for your Verification and Approval.");
    const QString command = QStringLiteral("External Application Command Error");
    QTest::newRow("new") << false << "chksubhash{|}x{|}0{|}eng{|}SUB" << qint64(20) << qint64(20)
                         << "New Subtitle. Select Matching Video.";
    QTest::newRow("on the service") << false << "chksubhash{|}x{|}123{|}eng{|}SUB" << qint64(99) << qint64(99)
                                    << exists;
    QTest::newRow("id not a number") << false << "chksubhash{|}x{|}abc{|}eng{|}SUB" << qint64(20) << qint64(20)
                                     << "New Subtitle. Select Matching Video.";
    QTest::newRow("try: id required") << true << QString(kTry).replace("RESULT", "1") << qint64(40) << qint64(40)
                                      << waiting;
    QTest::newRow("try: no id required") << true << QString(kTry).replace("RESULT", "2") << qint64(50) << qint64(50)
                                         << waiting;
    QTest::newRow("try: on the service") << true << QString(kTry).replace("RESULT", "0") << qint64(98) << qint64(98)
                                         << exists;
    QTest::newRow("try of 16 fields") << true << QString(kTry).replace("RESULT", "1").section("{|}", 0, 15)
                                      << qint64(83) << qint64(30) << "Parse Error 3";
    QTest::newRow("check of 4 fields") << false << "chksubhash{|}x{|}0{|}SUB" << qint64(83) << qint64(10)
                                       << "Parse Error 1";
    QTest::newRow("upload record of 3 fields") << false << "upload{|}x{|}SUB" << qint64(83) << qint64(10)
                                               << "Parse Error 2";
    QTest::newRow("known error") << false << "error{|}Unable to locate subtitle file: SUB" << qint64(83)
                                 << qint64(10) << "Subtitle File could not be Found.";
    QTest::newRow("unknown error") << false << "error{|}something odd" << qint64(86) << qint64(10) << "No Results";
    QTest::newRow("only a tag") << false << "tag{|}x" << qint64(86) << qint64(10) << "No Results";
    QTest::newRow("error beside a record") << false << "error{|}Error Code 5\nchksubhash{|}x{|}0{|}eng{|}SUB"
                                           << qint64(83) << qint64(20) << command;
    // A failed upload: its page address is not taken.
    QTest::newRow("error beside an upload record")
      << false << "error{|}Error Code 5\nupload{|}x{|}SUB{|}https://subs.test/en/subtitles/5" << qint64(83)
      << qint64(10) << command;
    QTest::newRow("another subtitle's record") << false << "chksubhash{|}x{|}5{|}eng{|}/else.srt" << qint64(10)
                                               << qint64(10) << "Waiting for Vellumcatalog...";
    QTest::newRow("helper crashed") << false << "" << qint64(83) << qint64(10) << command;
    QTest::newRow("helper silent") << false << " \n" << qint64(83) << qint64(10) << command;
  }

  void answers()
  {
    QFETCH(bool, withVideo);
    QFETCH(QString, output);
    QFETCH(qint64, rowState);
    QFETCH(qint64, itemState);
    QFETCH(QString, text);
    const QString name = QStringLiteral("%1 \"q\" $(x) -o").arg(QTest::currentDataTag());
    const QString sub = file(name + QStringLiteral(".en.srt"));
    if (withVideo)
      file(name + QStringLiteral(".mkv"));
    FakeHelperLauncher *launcher = nullptr;
    auto p = page(launcher);
    p->FillFileDrop(sub);
    p->ProcFileDrop();
    QCOMPARE(launcher->Runs().size(), 1);
    const QStringList args = launcher->Runs().first().oArgs;
    QCOMPARE(args.value(0), withVideo ? QStringLiteral("tryupload") : QStringLiteral("chksubhash"));
    QCOMPARE(args.value(withVideo ? 2 : 1), sub);
    QCOMPARE(p->Rows()->Row(0).iStatus, withVideo ? qint64(30) : qint64(10));
    if (output.isEmpty())
      launcher->Fail(launcher->Runs().first().iRun);
    else
      launcher->Finish(launcher->Runs().first().iRun, answerFor(output, sub).toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(p->UploadJobs()->Running(), 0, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(p->Rows()->Row(0).iStatus, rowState, kWaitMs);
    QCOMPARE(p->oUpload.first()->iStatus, itemState);
    QCOMPARE(p->Rows()->Row(0).sStatusText, text);
    QVERIFY(p->oUpload.first()->sResultUrl.isEmpty());
  }

  // Each answer goes to the debug log while it is switched on: what the
  // helper wrote, never the error record of a helper that crashed or said
  // nothing, which leaves no entry.
  void answersGoToTheDebugLog_data()
  {
    QTest::addColumn<QString>("output");  // empty: the helper crashes
    QTest::addColumn<qint64>("rowState");
    QTest::newRow("an answer") << "chksubhash{|}x{|}0{|}eng{|}SUB" << qint64(20);
    QTest::newRow("blanks only") << " \n" << qint64(83);
    QTest::newRow("crashed") << "" << qint64(83);
  }

  void answersGoToTheDebugLog()
  {
    QFETCH(QString, output);
    QFETCH(qint64, rowState);
    DebugLog::SetOn(true);
    DebugLog::Clear();
    auto logOff = qScopeGuard([] { DebugLog::SetOn(false); });
    FakeHelperLauncher *launcher = nullptr;
    auto p = page(launcher);
    const QString sub = file(QStringLiteral("logged.srt"));
    p->FillFileDrop(sub);
    p->ProcFileDrop();
    const QString answer = answerFor(output, sub);
    if (output.isEmpty())
      launcher->Fail(launcher->Runs().at(0).iRun);
    else
      launcher->Finish(launcher->Runs().at(0).iRun, answer.toUtf8() + "\n");
    QTRY_COMPARE_WITH_TIMEOUT(p->Rows()->Row(0).iStatus, rowState, kWaitMs);
    const QString log = DebugLog::Text();
    const bool entry = !answer.trimmed().isEmpty();
    QCOMPARE(log.count(QLatin1String(DebugLog::kRule)), entry ? 1 : 0);
    if (entry)
      QVERIFY2(log.contains(QLatin1String(":\n") + answer), qPrintable(log));
  }

  // An answer moves only the row it was asked for: a row reloaded or removed
  // and added again meanwhile waits for its own answer.
  void olderAnswersAreDropped_data()
  {
    QTest::addColumn<bool>("reload");
    QTest::newRow("reloaded") << true;
    QTest::newRow("removed and added again") << false;
  }

  void olderAnswersAreDropped()
  {
    QFETCH(bool, reload);
    const QString sub = file(QStringLiteral("older %1.srt").arg(reload));
    FakeHelperLauncher *launcher = nullptr;
    auto p = page(launcher);
    p->FillFileDrop(sub);
    p->ProcFileDrop();
    const quint64 first = launcher->Runs().first().iRun;
    if (reload) {
      p->ReloadItem(0);
    } else {
      p->RemoveFileDropItem(sub);
      QCOMPARE(p->Rows()->Count(), 0);
      p->FillFileDrop(sub);
      p->ProcFileDrop();
    }
    QCOMPARE(launcher->Runs().size(), 2);
    launcher->Finish(first, answerFor("chksubhash{|}x{|}123{|}eng{|}SUB", sub).toUtf8());
    launcher->Finish(launcher->Runs().last().iRun, answerFor("chksubhash{|}x{|}0{|}eng{|}SUB", sub).toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(p->Rows()->Row(0).iStatus, qint64(20), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(p->UploadJobs()->Running(), 0, kWaitMs);
    QCOMPARE(p->Rows()->Row(0).iStatus, qint64(20));
    QCOMPARE(p->oUpload.size(), 1);
  }

  // At most eight checks run; once one ends, the next row starts.
  void checksKeepTheirLimit()
  {
    FakeHelperLauncher *launcher = nullptr;
    auto p = page(launcher);
    for (int i = 0; i < 10; ++i)
      p->FillFileDrop(file(QStringLiteral("limit %1.srt").arg(i)));
    for (int i = 0; i < 10; ++i)
      p->tmrProcessGetInfo_Action();
    QCOMPARE(launcher->Runs().size(), cntUpload::kCheckLimit);
    QCOMPARE(p->Rows()->Row(8).iStatus, qint64(0));
    launcher->Finish(launcher->Runs().first().iRun, "tag{|}x");
    QTRY_COMPARE_WITH_TIMEOUT(p->UploadJobs()->Running(), cntUpload::kCheckLimit - 1, kWaitMs);
    p->tmrProcessGetInfo_Action();
    QCOMPARE(launcher->Runs().size(), cntUpload::kCheckLimit + 1);
    QCOMPARE(p->Rows()->Row(8).iStatus, qint64(10));
  }

  void uploadWaitsForItsTurn_data()
  {
    QTest::addColumn<int>("alive");      // checks still running beside the upload
    QTest::addColumn<bool>("signedOn");
    QTest::addColumn<bool>("starts");
    QTest::newRow("three helpers alive") << 3 << true << true;
    QTest::newRow("four helpers alive") << 4 << true << false;
    QTest::newRow("signed off") << 0 << false << false;
  }
  // The upload run takes an approved row only while fewer than four of the
  // page's helpers run, checks included, and only while signed on; held
  // back, the row stays approved and the run's timer stays off.
  void uploadWaitsForItsTurn()
  {
    QFETCH(int, alive);
    QFETCH(bool, signedOn);
    QFETCH(bool, starts);
    const auto signedOnAgain = qScopeGuard([] { Globals::bGlbVcConnected = true; });
    const QString approved = file(QStringLiteral("Turn.srt"));
    file(QStringLiteral("Turn.mkv"));
    FakeHelperLauncher *launcher = nullptr;
    auto p = shownWithAnswers(launcher, {approved}, QString(kTry).replace("RESULT", "1"));
    QVERIFY(p);
    QTRY_COMPARE_WITH_TIMEOUT(p->Rows()->Row(0).iStatus, qint64(40), kWaitMs);
    ListBox *list = p->lbxFileDrop();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
    QTRY_COMPARE_WITH_TIMEOUT(list->ListIndex(), 0, kWaitMs);
    QTest::mouseClick(p->cbApprove(), Qt::LeftButton, {}, QPoint(p->cbApprove()->height() / 2, p->cbApprove()->height() / 2));
    QCOMPARE(p->Rows()->Row(0).iStatus, qint64(60));
    for (int i = 0; i < alive; ++i) {
      p->FillFileDrop(file(QStringLiteral("Checked %1.srt").arg(i)));
      p->ProcFileDrop();
    }
    QCOMPARE(p->UploadJobs()->Running(), alive);
    Globals::bGlbVcConnected = signedOn;
    const qsizetype runs = launcher->Runs().size();

    QTest::mouseClick(p->btnUpload(), Qt::LeftButton);
    QCOMPARE(p->Rows()->Row(0).iStatus, qint64(starts ? 65 : 60));
    QCOMPARE(p->UploadJobs()->Running(), alive + (starts ? 1 : 0));
    QCOMPARE(launcher->Runs().size(), runs + (starts ? 1 : 0));
    if (starts)
      QCOMPARE(launcher->Runs().last().oArgs.mid(0, 3), (QStringList{"upload", file("Turn.mkv"), approved}));
    QCOMPARE(p->tmrProcessUploads()->isActive(), starts);
  }

  void controlSHandsFilesToSync_data()
  {
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("selected");      // -1: an empty list, no row to select
    QTest::addColumn<QStringList>("gone");  // files deleted before the key
    QTest::addColumn<QStringList>("handed");
    QTest::newRow("Control+Shift+S, one file gone")
      << true << 2 << QStringList{"B.srt"} << QStringList{"A.srt", "C.srt"};
    QTest::newRow("Control+S, the selected file gone") << false << 1 << QStringList{"B.srt"} << QStringList{};
    QTest::newRow("Control+Shift+S, every file gone")
      << true << 0 << QStringList{"A.srt", "B.srt", "C.srt"} << QStringList{};
    QTest::newRow("Control+S, an empty list") << false << -1 << QStringList{} << QStringList{};
    QTest::newRow("Control+Shift+S, an empty list") << true << -1 << QStringList{} << QStringList{};
  }
  // Control+S hands the selected row's subtitle to the Sync page,
  // Control+Shift+S every row's, in list order; a file gone from the disk is
  // passed over without a word, and the Sync page shows only when a file
  // went. Without a selected row (the page keeps one while it has rows)
  // neither key does anything.
  void controlSHandsFilesToSync()
  {
    QFETCH(bool, shift);
    QFETCH(int, selected);
    QFETCH(QStringList, gone);
    QFETCH(QStringList, handed);
    QTemporaryDir folder;
    QStringList files;
    for (const char *name : {"A.srt", "B.srt", "C.srt"}) {
      QFile subtitle(folder.filePath(name));
      QVERIFY(subtitle.open(QIODevice::WriteOnly));
      subtitle.write("1\n00:00:01,000 --> 00:00:02,000\nHello.\n");
      files << subtitle.fileName();
    }
    FakeHelperLauncher *launcher = nullptr;
    const QStringList listed = selected < 0 ? QStringList() : files;
    auto p = shownWithAnswers(launcher, listed, QString(kTry).replace("RESULT", "1"));
    QVERIFY(p);
    RecordingPageHost host;
    FakeFeaturePanel sync(PanelRegistry::kSync, nullptr);
    host.pages.insert(PanelRegistry::kSync, &sync);
    p->AttachHost(&host);
    const auto detach = qScopeGuard([&] { p->AttachHost(nullptr); });
    ListBox *list = p->lbxFileDrop();
    QTRY_COMPARE_WITH_TIMEOUT(p->Rows()->Count(), listed.size(), kWaitMs);
    if (selected >= 0) {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, selected));
      QTRY_COMPARE_WITH_TIMEOUT(list->ListIndex(), selected, kWaitMs);
    }
    QCOMPARE(list->ListIndex(), selected);
    for (const QString &name : gone)
      QVERIFY(QFile::remove(folder.filePath(name)));
    host.shown.reset();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_S, shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    QStringList expected;
    for (const QString &name : handed)
      expected << QStringLiteral("%1:%2").arg(PanelRegistry::kSync).arg(folder.filePath(name));
    QCOMPARE(host.handedOver, expected);
    QCOMPARE(host.shown, handed.isEmpty() ? std::nullopt : std::optional<PageId>(PageId::Sync));
    QCOMPARE(p->Rows()->Count(), listed.size());
  }

  // Reloading a row recounts the statistics at once, also while offline:
  // an approved row reloaded is no longer ready for upload.
  void reloadRecountsTheStatistics()
  {
    const QString sub = file(QStringLiteral("Recount.srt"));
    file(QStringLiteral("Recount.mkv"));
    FakeHelperLauncher *launcher = nullptr;
    auto p = page(launcher);
    p->FillFileDrop(sub);
    p->ProcFileDrop();
    launcher->Finish(launcher->Runs().first().iRun, answerFor(QString(kTry).replace("RESULT", "2"), sub).toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(p->Rows()->Row(0).iStatus, qint64(50), kWaitMs);
    p->lbxFileDrop()->SetListIndex(0);
    p->ToggleApproved();
    QCOMPARE(p->StatsLabel("lblTotalApproved")->text(), QStringLiteral("1"));
    QVERIFY(p->btnUpload()->isEnabled());
    Globals::bGlbVcConnected = false;
    p->ReloadItem(0);
    Globals::bGlbVcConnected = true;
    QCOMPARE(p->Rows()->Row(0).iStatus, qint64(0));
    QCOMPARE(p->StatsLabel("lblTotalApproved")->text(), QStringLiteral("0"));
    QCOMPARE(p->StatsLabel("lblTotalNewFiles")->text(), QStringLiteral("0"));
    QVERIFY(!p->btnUpload()->isEnabled());
  }

  // A drop of files already listed leaves the selection where it is; a new
  // file given itself is selected. The list shows two of its three columns.
  void dropSelection()
  {
    FakeHelperLauncher *launcher = nullptr;
    auto p = page(launcher);
    const QString first = file(QStringLiteral("sel first.srt")), second = file(QStringLiteral("sel second.srt"));
    p->lbxFileDrop_DropObject({first, second});
    QCOMPARE(p->lbxFileDrop()->ListIndex(), 1);
    p->lbxFileDrop()->SetListIndex(0);
    p->lbxFileDrop_DropObject({second});
    QCOMPARE(p->Rows()->Count(), 2);
    QCOMPARE(p->lbxFileDrop()->ListIndex(), 0);
    p->lbxFileDrop_DropObject({file(QStringLiteral("sel third.srt")), first});
    QCOMPARE(p->lbxFileDrop()->ListIndex(), 2);
    // The hidden third column holds no cell a reader would meet.
    QCOMPARE(p->lbxFileDrop()->model()->columnCount(), 2);
  }

  // The work timer: a pass that starts nothing while helpers still run
  // leaves it as it is; a known title leaves the metadata queue alone, one
  // id a pass.
  void workTimerAndMetadataQueue()
  {
    FakeHelperLauncher *launcher = nullptr;
    auto p = page(launcher);
    p->FillFileDrop(file(QStringLiteral("timer.srt")));
    p->ProcFileDrop();
    QVERIFY(p->tmrProcessGetInfo()->isActive());
    p->tmrProcessGetInfo()->stop();
    p->ProcFileDrop();
    QVERIFY(!p->tmrProcessGetInfo()->isActive());
    p->tmrProcessGetInfo()->start();
    p->ProcFileDrop();
    QVERIFY(p->tmrProcessGetInfo()->isActive());

    p->dicMetaRequestsQ.insert(QStringLiteral("0133093"), false);  // known (init)
    p->dicMetaRequestsQ.insert(QStringLiteral("0944947"), false);
    p->ProcFileDrop();
    QCOMPARE(p->dicMetaRequestsQ.value(QStringLiteral("0133093")), true);
    QCOMPARE(p->dicMetaRequestsQ.value(QStringLiteral("0944947")), false);
    QCOMPARE(p->MetaJobs()->Running(), 0);
    p->ProcFileDrop();
    QCOMPARE(p->MetaJobs()->Running(), 1);
    QVERIFY(launcher->RunWith(QStringLiteral("0944947")) != 0);
  }

  // The status strip approves and withdraws; an uploaded row's strip opens
  // its page, an address that is not http or https never.
  void statusStripActs()
  {
    const QString sub = file(QStringLiteral("Strip.srt"));
    file(QStringLiteral("Strip.mkv"));
    FakeHelperLauncher *launcher = nullptr;
    auto p = page(launcher);
    p->FillFileDrop(sub);
    p->ProcFileDrop();
    launcher->Finish(launcher->Runs().first().iRun, answerFor(QString(kTry).replace("RESULT", "2"), sub).toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(p->Rows()->Row(0).iStatus, qint64(50), kWaitMs);
    p->cvsStatus_MouseDown(QPoint(5, 5));
    QCOMPARE(p->Rows()->Row(0).iStatus, qint64(60));
    QVERIFY(p->cbApprove()->isChecked());
    p->cvsStatus_MouseDown(QPoint(5, 5));
    QCOMPARE(p->Rows()->Row(0).iStatus, qint64(50));
    QVERIFY(!p->cbApprove()->isChecked());

    for (const QString &address : {QStringLiteral("file:///etc/passwd"), QStringLiteral("https://subs.test/en/1")}) {
      p->oUpload.first()->iStatus = 60;
      p->Rows()->SetStatus(0, 60);
      p->ProcUploads();
      launcher->Finish(launcher->Runs().last().iRun,
                       answerFor("upload{|}x{|}SUB{|}" + address, sub).toUtf8());
      QTRY_COMPARE_WITH_TIMEOUT(p->Rows()->Row(0).iStatus, qint64(70), kWaitMs);
      QCOMPARE(p->StatsLabel("lblUploaded")->text(), QStringLiteral("1"));
      m_opened->opened.clear();
      p->cvsStatus_MouseDown(QPoint(5, 5));
    }
    QCOMPARE(m_opened->opened, QList<QUrl>{QUrl(QStringLiteral("https://subs.test/en/1"))});

    // An upload answered with an error as well shows the error, and its
    // strip opens nothing.
    p->ReloadItem(0);
    launcher->Finish(launcher->Runs().last().iRun, answerFor(QString(kTry).replace("RESULT", "2"), sub).toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(p->Rows()->Row(0).iStatus, qint64(50), kWaitMs);
    p->cvsStatus_MouseDown(QPoint(5, 5));
    p->ProcUploads();
    launcher->Finish(launcher->Runs().last().iRun,
                     answerFor("error{|}Error Code 5\nupload{|}x{|}SUB{|}https://subs.test/en/2", sub).toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(p->Rows()->Row(0).iStatus, qint64(83), kWaitMs);
    m_opened->opened.clear();
    p->cvsStatus_MouseDown(QPoint(5, 5));
    QVERIFY(m_opened->opened.isEmpty());
    QCOMPARE(p->StatsLabel("lblErrors")->text(), QStringLiteral("1"));
  }

  // Clean Up removes the finished rows; the selection moves to the nearest
  // row above that stays. Its drawn button takes no focus: Control+Shift+K
  // in the list does what it does. Delete stays the list's own key with
  // Control and Shift held: it takes the selected row only.
  void cleanUpRemovesFinishedRows_data()
  {
    QTest::addColumn<int>("key");  // 0: the button's action
    QTest::addColumn<QList<int>>("left");  // the rows that stay, by their first place
    QTest::addColumn<int>("selected");
    const QList<int> cleaned{0, 3};
    QTest::newRow("Clean Up") << 0 << cleaned << 0;
    QTest::newRow("Control+Shift+K in the list") << int(Qt::Key_K) << cleaned << 0;
    QTest::newRow("Control+Shift+Delete in the list") << int(Qt::Key_Delete) << QList<int>{0, 1, 3} << 2;
  }

  void cleanUpRemovesFinishedRows()
  {
    QFETCH(int, key);
    QFETCH(QList<int>, left);
    QFETCH(int, selected);
    FakeHelperLauncher *launcher = nullptr;
    auto p = page(launcher);
    for (int i = 0; i < 4; ++i)
      p->FillFileDrop(file(QStringLiteral("clean %1.srt").arg(i)));
    for (int i = 0; i < 4; ++i)
      p->ProcFileDrop();
    const QStringList outputs{"chksubhash{|}x{|}0{|}eng{|}SUB", "chksubhash{|}x{|}9{|}eng{|}SUB", "tag{|}x",
                              "chksubhash{|}x{|}0{|}eng{|}SUB"};
    for (int i = 0; i < 4; ++i)
      launcher->Finish(launcher->Runs().at(i).iRun, answerFor(outputs.at(i), p->Rows()->Row(i).sPath).toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(p->Rows()->Row(3).iStatus, qint64(20), kWaitMs);
    p->lbxFileDrop()->SetListIndex(2);
    if (key != 0) {
      p->show();
      p->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(p.get()));
      p->lbxFileDrop()->setFocus(Qt::TabFocusReason);
      QTest::keyClick(p->lbxFileDrop(), Qt::Key(key), Qt::ControlModifier | Qt::ShiftModifier);
    } else {
      p->CleanUpList();
    }
    QCOMPARE(p->Rows()->Count(), left.size());
    QCOMPARE(p->oUpload.size(), left.size());
    for (int i = 0; i < left.size(); ++i)
      QCOMPARE(p->Rows()->Row(i).sPath, file(QStringLiteral("clean %1.srt").arg(left.at(i))));
    QCOMPARE(p->lbxFileDrop()->ListIndex(), selected);
    QCOMPARE(p->Rows()->Heading(0), QStringLiteral("Subtitle Files (%1)").arg(left.size()));
    QCOMPARE(p->Rows()->IsQueued(file(QStringLiteral("clean 1.srt"))), left.contains(1));
  }

  // A pass sends a waiting title only while fewer than 8 metadata requests
  // run, counted over every page.
  void metadataLimitCountsEveryPage_data()
  {
    QTest::addColumn<int>("elsewhere");
    QTest::addColumn<int>("sent");
    QTest::newRow("one below the limit") << 7 << 1;
    QTest::newRow("at the limit") << 8 << 0;
  }
  void metadataLimitCountsEveryPage()
  {
    QFETCH(int, elsewhere);
    QFETCH(int, sent);
    MetadataElsewhere others(elsewhere);
    QCOMPARE(others.Running(), elsewhere);
    FakeHelperLauncher *launcher = nullptr;
    auto p = page(launcher);
    p->FillFileDrop(file(QStringLiteral("meta.srt")));
    p->dicMetaRequestsQ.insert(QStringLiteral("0944947"), false);
    p->ProcFileDrop();
    QCOMPARE(p->MetaJobs()->Running(), sent);
    QCOMPARE(p->dicMetaRequestsQ.value(QStringLiteral("0944947")), sent == 1);
  }

  // Stop and Clear All end this page's "meta" requests, not another page's.
  void stopEndsOnlyThisPagesMetadata()
  {
    FakeHelperLauncher *mine = nullptr, *theirs = nullptr;
    auto p = page(mine);
    auto other = page(theirs);
    for (cntUpload *each : {p.get(), other.get()}) {
      each->dicMetaRequestsQ.insert(QStringLiteral("0944947"), false);
      each->FillFileDrop(file(QStringLiteral("meta.srt")));
      each->ProcFileDrop();
      QCOMPARE(each->MetaJobs()->Running(), 1);
    }
    p->StopAll();
    QCOMPARE(p->MetaJobs()->Running(), 0);
    QCOMPARE(other->MetaJobs()->Running(), 1);
    // The title stopped before its answer is asked for again.
    QCOMPARE(p->dicMetaRequestsQ.value(QStringLiteral("0944947"), true), false);
    p->ProcFileDrop();
    QCOMPARE(p->MetaJobs()->Running(), 1);
    other->ClearAll();
    QCOMPARE(other->MetaJobs()->Running(), 0);
    QCOMPARE(other->Rows()->Count(), 0);
    QCOMPARE(other->StatsLabel("lblTotalNewFiles")->text(), QStringLiteral("0"));
  }

  // A folder of 2,000 subtitles is walked off the main thread; every file
  // becomes a row, none waits for the window, and Stop meanwhile keeps them.
  void largeFolder()
  {
    QTemporaryDir big;
    for (int i = 0; i < 2000; ++i) {
      QFile f(big.filePath(QStringLiteral("Episode %1.srt").arg(i, 4, 10, QLatin1Char('0'))));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    Globals::bGlbVcConnected = false;
    FakeHelperLauncher *launcher = nullptr;
    auto p = page(launcher);
    p->lbxFileDrop_DropObject({big.path()});
    // Stop while the folder is walked ends helpers, not the user's drop.
    p->StopAll();
    QTRY_COMPARE_WITH_TIMEOUT(p->Rows()->Heading(0), QStringLiteral("Subtitle Files (2000)"), kWaitMs);
    QCOMPARE(p->Rows()->Row(1999).sName, QStringLiteral("Episode 1999.srt"));
    QCOMPARE(p->lbxFileDrop()->ListIndex(), 0);
    QCOMPARE(p->iStatusImportCnt, 0);
    QVERIFY(launcher->Runs().isEmpty());
  }

  // The open dialog's files come after a folder still being walked, the
  // last one chosen selected; the dialog leaves the import count to go on.
  void openDialogAfterAWalk()
  {
    QTemporaryDir folder;
    for (int i = 0; i < 50; ++i) {
      QFile f(folder.filePath(QStringLiteral("Walked %1.srt").arg(i, 2, 10, QLatin1Char('0'))));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    Globals::bGlbVcConnected = false;
    FakeHelperLauncher *launcher = nullptr;
    auto p = page(launcher);
    const QString chosen = file(QStringLiteral("Chosen.srt"));
    p->fnChooseSubtitles = [&chosen](const QString &, const QString &) { return QStringList{chosen}; };
    p->lbxFileDrop_DropObject({folder.path()});
    p->AddMediaDialog();
    QTRY_COMPARE_WITH_TIMEOUT(p->Import()->Running(), 0, kWaitMs);
    QCOMPARE(p->Rows()->Count(), 51);
    QCOMPARE(p->Rows()->Row(50).sName, QStringLiteral("Chosen.srt"));
    QCOMPARE(p->lbxFileDrop()->ListIndex(), 50);
    QCOMPARE(p->Rows()->Heading(0), QStringLiteral("Subtitle Files (51)"));
    QCOMPARE(p->iStatusImportCnt, qint64(1));
  }

  void reloadFromTheList_data()
  {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("reloaded");  // the row that starts over; -1: none
    QTest::newRow("Return") << "Return" << 1;
    QTest::newRow("Enter") << "Enter" << 1;
    QTest::newRow("double click on a row") << "double click" << 0;
    QTest::newRow("double click below the rows") << "double click below" << -1;
  }

  // Return and Enter start the selected row over, a double click the row
  // under the pointer; below the last row a double click does nothing.
  void reloadFromTheList()
  {
    QFETCH(QString, how);
    QFETCH(int, reloaded);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QStringList subs{file(QStringLiteral("reload a ") + tag + QStringLiteral(".srt")),
                           file(QStringLiteral("reload b ") + tag + QStringLiteral(".srt"))};
    FakeHelperLauncher *launcher = nullptr;
    auto p = shownWithAnswers(launcher, subs, QStringLiteral("chksubhash{|}x{|}0{|}eng{|}SUB"));
    QVERIFY(p);
    UploadListModel *rows = p->Rows();
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(0).iStatus, qint64(20), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(1).iStatus, qint64(20), kWaitMs);
    ListBox *list = p->lbxFileDrop();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
    QCOMPARE(list->ListIndex(), 1);
    const qsizetype runs = launcher->Runs().size();
    if (how == QLatin1String("Return"))
      QTest::keyClick(list, Qt::Key_Return);
    else if (how == QLatin1String("Enter"))
      QTest::keyClick(list, Qt::Key_Enter);
    else if (how == QLatin1String("double click"))
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
    else
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, list->viewport()->height() - 3));
    for (int row = 0; row < 2; ++row) {
      // A row started over is asked about again at once.
      QCOMPARE(rows->Row(row).iStatus, row == reloaded ? qint64(10) : qint64(20));
    }
    QCOMPARE(launcher->Runs().size(), runs + (reloaded < 0 ? 0 : 1));
    if (reloaded >= 0)
      QCOMPARE(launcher->Runs().last().oArgs.value(1), subs.at(reloaded));
  }

  void removalKeys_data()
  {
    QTest::addColumn<int>("key");
    QTest::newRow("Delete") << int(Qt::Key_Delete);
    QTest::newRow("Backspace") << int(Qt::Key_Backspace);
    QTest::newRow("minus") << int(Qt::Key_Minus);
  }

  // Each removal key takes the selected row off; the row that moves up
  // into its place is selected, or the new last row when the last went.
  // A removed file is taken again ("+" opens the dialog) and starts afresh.
  void removalKeys()
  {
    QFETCH(int, key);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    QStringList subs;
    for (int i = 0; i < 3; ++i)
      subs << file(QStringLiteral("remove %1 %2.srt").arg(tag).arg(i));
    FakeHelperLauncher *launcher = nullptr;
    auto p = shownWithAnswers(launcher, subs, QStringLiteral("chksubhash{|}x{|}0{|}eng{|}SUB"));
    QVERIFY(p);
    UploadListModel *rows = p->Rows();
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(2).iStatus, qint64(20), kWaitMs);
    ListBox *list = p->lbxFileDrop();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
    QTest::keyClick(list, Qt::Key(key));
    QCOMPARE(rows->Count(), 2);
    QCOMPARE(rows->Row(1).sPath, subs.at(2));
    QCOMPARE(list->ListIndex(), 1);
    QCOMPARE(p->oUpload.size(), 2);
    QTest::keyClick(list, Qt::Key(key));
    QCOMPARE(rows->Count(), 1);
    QCOMPARE(rows->Row(0).sPath, subs.at(0));
    QCOMPARE(list->ListIndex(), 0);
    QTest::keyClick(list, Qt::Key(key));
    QCOMPARE(rows->Count(), 0);
    QCOMPARE(list->ListIndex(), -1);
    QCOMPARE(rows->Heading(0), QStringLiteral("Subtitle Files (0)"));
    QVERIFY(p->oUpload.isEmpty());

    int asked = 0;
    p->fnChooseSubtitles = [&](const QString &, const QString &) {
      ++asked;
      return QStringList{subs.at(1)};
    };
    QTest::keyClick(list, '+');
    QCOMPARE(asked, 1);
    QTRY_COMPARE_WITH_TIMEOUT(rows->Heading(0), QStringLiteral("Subtitle Files (1)"), kWaitMs);
    QCOMPARE(rows->Row(0).sPath, subs.at(1));
  }

  void approvalThroughTheCheckBox_data()
  {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("language");
    QTest::addColumn<qint64>("state");
    QTest::addColumn<QStringList>("sounds");
    QTest::newRow("approved") << "0133093" << "eng" << qint64(60) << QStringList{};
    QTest::newRow("id of zeros") << "0000000" << "eng" << qint64(50) << QStringList{QStringLiteral("Pop")};
    QTest::newRow("no language") << "0133093" << "" << qint64(50) << QStringList{QStringLiteral("Pop")};
  }

  // A click on the check box approves an item that passes the test; one that
  // fails is left as it was, the box unchecked again, with one "Pop".
  void approvalThroughTheCheckBox()
  {
    QFETCH(QString, id);
    QFETCH(QString, language);
    QFETCH(qint64, state);
    QFETCH(QStringList, sounds);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QString sub = file(QStringLiteral("approve ") + tag + QStringLiteral(".srt"));
    file(QStringLiteral("approve ") + tag + QStringLiteral(".mkv"));
    const QString answer = QString(kTry)
                             .replace(QLatin1String("RESULT"), QLatin1String("2"))
                             .replace(QLatin1String("0133093"), id)
                             .replace(QLatin1String("{|}eng{|}"), QStringLiteral("{|}") + language + QStringLiteral("{|}"));
    KxNotification sound(std::make_shared<DesktopNotifierFake>());
    sound.bSound = true;
    AppInfo::oNotification = &sound;
    const auto unset = qScopeGuard([] { AppInfo::oNotification = nullptr; });
    m_sound->played.clear();
    FakeHelperLauncher *launcher = nullptr;
    auto p = shownWithAnswers(launcher, {sub}, answer);
    QVERIFY(p);
    QTRY_COMPARE_WITH_TIMEOUT(p->Rows()->Row(0).iStatus, qint64(50), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(p->cbApprove()->isVisible(), kWaitMs);
    QVERIFY(!p->cbApprove()->isChecked());
    QTest::mouseClick(p->cbApprove(), Qt::LeftButton);
    QCOMPARE(p->cbApprove()->isChecked(), state == 60);
    QCOMPARE(p->Rows()->Row(0).iStatus, state);
    QCOMPARE(p->oUpload.first()->iStatus, state);
    QCOMPARE(p->btnUpload()->isEnabled(), state == 60);
    QCOMPARE(m_sound->played, sounds);
  }
};

QUOR_TEST_MAIN(tst_UploadPanel)
#include "tst_UploadPanel.moc"
