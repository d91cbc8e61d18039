// The Upload page in the main window, stopped as the user stops it: the
// status bar's Stop button, or its key, while the page checks files and an
// upload runs.
#include "common/MainWindowFixture.h"
#include "common/TestMain.h"
#include "common/TestWait.h"
#include "mock/FakeHelperLauncher.h"

#include "controls/Canvas.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/ListBox.h"
#include "i18n/LangCatalogue.h"
#include "jobs/JobQueue.h"
#include "mainwindow/StatusStopButton.h"
#include "mainwindow/cntStatusBar.h"
#include "mainwindow/frmMain.h"
#include "pages/PanelRegistry.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "state/records/structMetaData.h"
#include "upload/UploadListModel.h"
#include "upload/cntUpload.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using TestSupport::kWaitMs;

// Answer the fake launcher hands back for each check run. Its fields are split by the {|}
// delimiter that OpenOnUpload sets. The word SUB is swapped for the run's subtitle path before
// use, and its 0133093 and eng fields reappear in the upload arguments checked later.
const QString kTakenByTheService = QStringLiteral("tryupload{|}x{|}1{|}0133093{|}v{|}abc{|}12000000{|}23.976{|}5400000{|}"
                                    "129470{|}1{|}1920{|}1080{|}SUB{|}sh{|}eng{|}0");

} // namespace

// Drives the Upload page inside a full main window. The test ends check runs itself through the
// fake launcher's Finish and reads stopped runs from Aborted.
class tst_UploadStopInWindow : public QObject
{
  Q_OBJECT

  MainWindowFixture f;
  QTemporaryDir m_dir;
  // Set by the page factory each time an Upload page is built. The page owns the launcher through
  // a unique_ptr, so this pointer is valid only while that page lives.
  FakeHelperLauncher *m_launcher = nullptr;

  QString file(const QString &name)
  {
    const QString path = m_dir.filePath(name);
    QFile written(path);
    // Writes a short subtitle body only when the file is missing, so a later call with the same
    // name, as in the argument checks, just returns the path.
    if (!QFile::exists(path) && written.open(QIODevice::WriteOnly))
      written.write("1\n00:00:01,000 --> 00:00:02,000\nHello.\n");
    return path;
  }

private slots:
  void initTestCase()
  {
    DropTypes::Initialize();
    Globals::InitColors();
    LangCatalogue::InitLanguages();
    f.Install();
    // Registered before any window opens, so each Upload page built later gets a fresh fake
    // launcher that the test reaches through m_launcher.
    PanelRegistry::Register(PageId::Upload, [this](QWidget *parent) {
      m_launcher = new FakeHelperLauncher;
      return new cntUpload(parent, std::unique_ptr<HelperLauncher>(m_launcher));
    });
  }

  // The window as at start-up, its Upload page shown, signed on and the
  // title of the answers known (no "meta" request joins the runs).
  frmMain *OpenOnUpload()
  {
    frmMain *window = f.Open();
    window->ShowPage(PageId::Upload);
    Globals::sGlbDelimiter = QStringLiteral("{|}");
    Globals::bGlbVcConnected = true;
    // Seeding the metadata map for the id in the answer text keeps the launcher's run list to
    // checks and uploads.
    Globals::dicGlbMetaData.clear();
    Globals::dicGlbMetaData.insert(QStringLiteral("0133093"), std::make_shared<structMetaData>());
    return window;
  }

  void cleanup() { f.Close(); }

  // Stop cancels the checks under way and the running upload, by the
  // status bar's button or by Control+period from the focused control;
  // the run then goes on with the next approved row, never the cancelled one.
  void stopCancelsChecksAndTheRunningUpload_data()
  {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Stop button") << false;
    QTest::newRow("Control+period") << true;
  }

  void stopCancelsChecksAndTheRunningUpload()
  {
    QFETCH(bool, byKey);
    const QString approved = file(QStringLiteral("Approved.srt"));
    file(QStringLiteral("Approved.mkv"));
    const QString next = file(QStringLiteral("Next.srt"));
    file(QStringLiteral("Next.mkv"));
    frmMain *window = OpenOnUpload();
    auto *p = qobject_cast<cntUpload *>(window->FindPage(PageId::Upload));
    QVERIFY(p && m_launcher);
    // Kept in a local so the later steps keep reading this page's launcher.
    FakeHelperLauncher *launcher = m_launcher;
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));

    // Dropping two subtitles starts one check run each; the wait below holds until both runs are
    // on the launcher.
    p->lbxFileDrop_DropObject({approved, next});
    QTRY_COMPARE_WITH_TIMEOUT(launcher->Runs().size(), 2, kWaitMs);
    for (int i = 0; i < 2; ++i) {
      // Argument 2 of a check run is its subtitle path; putting it in place of SUB ties each
      // answer to its own row.
      const QString sub = launcher->Runs().at(i).oArgs.value(2);
      launcher->Finish(launcher->Runs().at(i).iRun, QString(kTakenByTheService).replace(QLatin1String("SUB"), sub).toUtf8());
    }
    ListBox *list = p->lbxFileDrop();
    for (int row = 0; row < 2; ++row) {
      // Each row must reach status 40 before approval. The row click makes it the selected row,
      // which ListIndex confirms, and only then is the approve box clicked, which must move it to
      // 60.
      QTRY_COMPARE_WITH_TIMEOUT(p->Rows()->Row(row).iStatus, qint64(40), kWaitMs);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
      QCOMPARE(list->ListIndex(), row);
      // The press lands four pixels in from the left at mid height, on the box rather than past
      // its label.
      QTest::mouseClick(p->cbApprove(), Qt::LeftButton, {}, QPoint(4, p->cbApprove()->height() / 2));
      QCOMPARE(p->Rows()->Row(row).iStatus, qint64(60));
    }
    QVERIFY(p->btnUpload()->isEnabled());
    // Starting uploads moves only row 0 to 65 at once; the timer being active shows the queue
    // keeps going.
    QTest::mouseClick(p->btnUpload(), Qt::LeftButton);
    QCOMPARE(p->Rows()->Row(0).iStatus, qint64(65));
    QVERIFY(p->tmrProcessUploads()->isActive());
    const QStringList upload = launcher->Runs().last().oArgs;
    // The upload takes the video, then the subtitle, then the id and language from the answer
    // text.
    QCOMPARE(upload.mid(0, 7), (QStringList{"upload", file("Approved.mkv"), approved, "-i", "0133093", "-l", "eng"}));
    QVERIFY(!upload.contains(QStringLiteral("-t")));

    // Two more files are queued and processed directly, so three jobs run at the stop: the upload
    // and two checks.
    p->FillFileDrop(file(QStringLiteral("Slow one.srt")));
    p->FillFileDrop(file(QStringLiteral("Slow two.srt")));
    p->ProcFileDrop();
    p->ProcFileDrop();
    QCOMPARE(p->UploadJobs()->Running(), 3);
    const qsizetype runsBefore = launcher->Runs().size();
    StatusStopButton *stop = window->cntStatusBar1()->cvsBtnStop();
    QTRY_VERIFY_WITH_TIMEOUT(stop->isVisible(), kWaitMs);
    if (byKey) {
      // On the key path the list takes focus first, so Control+period is sent from a control other
      // than the Stop button.
      list->setFocus(Qt::TabFocusReason);
      QTRY_VERIFY_WITH_TIMEOUT(list->hasFocus(), kWaitMs);
      QTest::keyClick(list, Qt::Key_Period, Qt::ControlModifier);
    } else {
      QTest::mouseClick(stop, Qt::LeftButton, {}, stop->rect().center());
    }
    // Stop takes effect before any waiting. The info timer halts, all three runs are aborted, each
    // cancelled row and the upload record show 80, and the statistics count 3.
    QVERIFY(!p->tmrProcessGetInfo()->isActive());
    QCOMPARE(launcher->Aborted().size(), 3);
    QCOMPARE(p->Rows()->Row(0).iStatus, qint64(80));
    QCOMPARE(p->oUpload.first()->iStatus, qint64(80));
    QCOMPARE(p->Rows()->Row(2).iStatus, qint64(80));
    QCOMPARE(p->Rows()->Row(3).iStatus, qint64(80));
    QCOMPARE(p->StatsLabel("lblCancelled")->text(), QStringLiteral("3"));

    // The run goes on with the next approved row, never the cancelled one.
    QVERIFY(p->tmrProcessUploads()->isActive());
    // Row 1 then reaches 65 through the still active timer, with exactly one new run, for Next,
    // while row 0 keeps its 80.
    QTRY_COMPARE_WITH_TIMEOUT(p->Rows()->Row(1).iStatus, qint64(65), kWaitMs);
    QCOMPARE(launcher->Runs().size(), runsBefore + 1);
    QCOMPARE(launcher->Runs().last().oArgs.mid(0, 3), (QStringList{"upload", file("Next.mkv"), next}));
    QCOMPARE(p->Rows()->Row(0).iStatus, qint64(80));
  }
};

QUOR_TEST_MAIN(tst_UploadStopInWindow)
#include "tst_UploadStopInWindow.moc"
