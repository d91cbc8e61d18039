// The Sync page in the main window: it is the page the window builds on
// page 2, and files reach it by the window's routes: a subtitle opened with
// the application, and the hand-over that the Download, Search and Upload
// pages use. Its file list's Control keys reach it before the window's menu
// shortcuts. Quitting while its rows wait for helpers leaves none behind.
#include "common/MainWindowFixture.h"
#include "common/QuorosFixture.h"
#include "common/TestMain.h"
#include "common/TestWait.h"
#include "sync/SyncPageFixture.h"

#include "controls/ListBox.h"
#include "sync/SyncQueueModel.h"
#include "sync/cntSync.h"
#include "sync/cntSyncLinearTimeSetter.h"

#include "mainwindow/frmMain.h"
#include "pages/PanelRegistry.h"
#include "state/DropTypes.h"
#include "state/Globals.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>

class TestSyncInWindow : public QObject
{
  Q_OBJECT

  MainWindowFixture f;
  QTemporaryDir m_dir;
  std::unique_ptr<SyncPageFixture> m_sync;

  // The language detections of this test's helpers that still run (a
  // killed one that is not reaped yet runs no more).
  static int RunningDetections()
  {
    int running = 0;
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
      QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
      if (!entry.front().isDigit() || !stat.open(QIODevice::ReadOnly) || !cmdline.open(QIODevice::ReadOnly))
        continue;
      // "pid (name) state ppid ...", and the arguments apart by NULs.
      const QByteArray line = stat.readAll();
      const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
      const QList<QByteArray> args = cmdline.readAll().split('\0');
      if (fields.value(0) != "Z" && fields.value(1) == self && args.value(0).endsWith("/quoros")
          && args.value(1) == "ldetect")
        ++running;
    }
    return running;
  }

  QString Write(const QString &name)
  {
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
      return QString();
    file.write("1\n00:00:01,000 --> 00:00:02,000\nHi\n");
    return file.fileName();
  }

private slots:
  void initTestCase()
  {
    DropTypes::Initialize();
    f.Install();
    m_sync = std::make_unique<SyncPageFixture>();
    PanelRegistry::Register(PageId::Sync, [this](QWidget *parent) { return m_sync->NewPage(parent); });
  }

  void cleanupTestCase() { m_sync.reset(); }

  void filesArriveByTheWindowsRoutes()
  {
    frmMain *window = f.Open();
    auto *page = qobject_cast<cntSync *>(window->FindPage(PageId::Sync));
    QVERIFY(page);
    QCOMPARE(page->sPrefSyncEncodingOpen, QStringLiteral("UTF8"));
    window->ShowPage(PageId::Download);

    const QString opened = Write("Opened.srt");
    Globals::iGlbOpenSubFilesWith = 1;
    window->HandleDroppedDocument(opened);
    QCOMPARE(page->QueueRows()->Count(), 1);
    QCOMPARE(window->ShownPage(), PageId::Sync);

    const QString saved = Write("Saved.en.srt");
    QVERIFY(window->HandOver(PageId::Sync, saved));
    QVERIFY(window->HandOver(PageId::Sync, opened));
    QCOMPARE(page->QueueRows()->Count(), 2);
    // A file handed over again is queued afresh at the end.
    QCOMPARE(page->QueueRows()->Row(1).sPath, opened);
    QCOMPARE(page->QueueRows()->Heading(0), QStringLiteral("Subtitle Files (2)"));
    // A video is not the Sync page's.
    window->HandleDroppedDocument(m_dir.filePath("Film.mkv"));
    QCOMPARE(page->QueueRows()->Count(), 2);
    f.Close();
  }

  // Quit while rows wait behind the page's process limit: the language
  // detections that run are ended and no new one starts, on the way out or
  // after (a helper started then would outlive the application).
  void quitLeavesNoLanguageDetectionBehind()
  {
    QuorosFixture quoros;
    QTemporaryDir held;  // the detections wait for a file that never comes
    ScopedEnv hold("QUOROS_HOLD_LDETECT", held.filePath(QStringLiteral("never")).toUtf8());
    QVERIFY(QuorosFixture::SignOn());
    QTemporaryDir folder;
    constexpr int kFiles = cntSync::kSyncLimit + 6;
    for (int i = 0; i < kFiles; ++i) {
      QFile file(folder.filePath(QStringLiteral("Talk%1.srt").arg(i, 2, 10, QLatin1Char('0'))));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("1\n00:00:01,000 --> 00:00:02,000\nWhere are you going tonight?\n");
    }
    // The page of the real application, with its real helpers.
    PanelRegistry::Register(PageId::Sync, [](QWidget *parent) { return new cntSync(parent); });
    const auto fakeAgain = qScopeGuard([this] {
      PanelRegistry::Register(PageId::Sync, [this](QWidget *parent) { return m_sync->NewPage(parent); });
    });
    frmMain *window = f.Open();
    auto *page = qobject_cast<cntSync *>(window->FindPage(PageId::Sync));
    QVERIFY(page);
    page->tmrProcessGetInfo()->setInterval(10);
    Globals::iGlbOpenSubFilesWith = 1;
    window->HandleDroppedDocument(folder.path());
    const auto detections = [&quoros] {
      return QuorosFixture::RequestsOf(QStringLiteral("ldetect"), quoros.Requests()).size();
    };
    QTRY_COMPARE_WITH_TIMEOUT(detections(), cntSync::kSyncLimit, TestSupport::kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(RunningDetections(), cntSync::kSyncLimit, TestSupport::kWaitMs);
    QCOMPARE(page->QueueRows()->Count(), kFiles);
    QCOMPARE(page->QueueRows()->Row(kFiles - 1).iStatus, qint64(SyncQueueModel::kQueued));

    f.quits.clear();
    window->FileQuit()->trigger();
    QCOMPARE(f.quits, QList<int>{0});
    QTRY_COMPARE_WITH_TIMEOUT(RunningDetections(), 0, TestSupport::kWaitMs);
    QCOMPARE(detections(), cntSync::kSyncLimit);
    frmMain::DiscardInstance();
    Globals::bGlbIsClosing = false;
  }

  // The encoding row of a file read in many encodings, the longest label
  // wider than the popup: its caption stays whole and the help button
  // beside it, at the window's size and at its least size, where the
  // caption gives up room it had lent the popup.
  void encodingRowWholeAtTheLeastSize()
  {
    frmMain *window = f.Open();
    auto *page = qobject_cast<cntSync *>(window->FindPage(PageId::Sync));
    QVERIFY(page);
    window->ShowPage(PageId::Sync);
    window->show();
    auto *caption = page->findChild<QLabel *>(QStringLiteral("lblEncodingTxt"));
    auto *help = page->findChild<QWidget *>(QStringLiteral("cvsEncodingHlp"));
    QVERIFY(caption && help);
    const int designWidth = page->popEncodings()->width();
    const QString subtitle = m_sync->Write("Least.srt", "x");
    window->HandOver(PageId::Sync, subtitle);
    m_sync->Launcher().Finish(m_sync->RunOf("ldetect", subtitle), "ldetect{|}x{|}eng{|}" + subtitle.toUtf8());
    m_sync->Launcher().Finish(m_sync->RunOf("dump", subtitle), "subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}\x8a\xe8\n");
    QTRY_VERIFY_WITH_TIMEOUT(page->bIsFullyLoaded, TestSupport::kWaitMs);
    QVERIFY(page->popEncodings()->width() > designWidth);
    const auto fault = [&] {
      const int text = caption->fontMetrics().horizontalAdvance(caption->text());
      if (text > caption->contentsRect().width())
        return QStringLiteral("caption %1 wide for a text of %2").arg(caption->width()).arg(text);
      if (caption->geometry().right() >= help->geometry().left()
          || help->geometry().right() >= page->popEncodings()->geometry().left())
        return QStringLiteral("caption to %1, help %2 to %3, popup from %4")
          .arg(caption->geometry().right())
          .arg(help->geometry().left())
          .arg(help->geometry().right())
          .arg(page->popEncodings()->geometry().left());
      return QString();
    };
    QVERIFY2(fault().isEmpty(), qPrintable(fault()));
    window->resize(window->minimumSize());
    QTRY_COMPARE(window->size(), window->minimumSize());
    QTRY_VERIFY2(fault().isEmpty(), qPrintable(fault()));
    f.Close();
  }

  // Control+A on the file list asks for the optimum position, although the
  // Edit menu's Select All has the same keys, and so does Control+Home,
  // Home giving the same code; in a text field of the page Control+A still
  // selects the whole text.
  void controlAReachesTheFileList_data()
  {
    QTest::addColumn<int>("key");
    QTest::newRow("Control+A") << int(Qt::Key_A);
    QTest::newRow("Control+Home") << int(Qt::Key_Home);
  }

  void controlAReachesTheFileList()
  {
    QFETCH(int, key);
    frmMain *window = f.Open();
    auto *page = qobject_cast<cntSync *>(window->FindPage(PageId::Sync));
    QVERIFY(page);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // A subtitle beside its video, read to its last cue.
    const QString subtitle = m_sync->Write("Film.srt", "1\n00:00:01,000 --> 00:00:02,000\nHi\n");
    m_sync->Write("Film.mkv");
    window->HandOver(PageId::Sync, subtitle);
    page->ProcFileDrop();
    m_sync->Launcher().Finish(m_sync->RunOf("ldetect", subtitle), "ldetect{|}x{|}eng{|}" + subtitle.toUtf8());
    m_sync->Launcher().Finish(m_sync->RunOf("dump", subtitle), "subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}Hi\n");
    QTRY_VERIFY_WITH_TIMEOUT(page->bIsFullyLoaded
                               && page->QueueRows()->Row(0).iStatus == SyncQueueModel::kLoadedWithVideo,
                             TestSupport::kWaitMs);

    page->lbxFileDrop()->setFocus();
    QTRY_VERIFY(page->lbxFileDrop()->hasFocus());
    QTest::keyClick(page->lbxFileDrop(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(page->QueueRows()->Row(0).iStatus, qint64(SyncQueueModel::kAnalysing));
    QCOMPARE(m_sync->Launcher().Runs().last().oArgs.value(0), QStringLiteral("suggest"));
    if (key != Qt::Key_A) {
      f.Close();
      return;
    }

    QLineEdit *field = page->cntTimeSetter()->Field(TimeSetterValue::Hours);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QVERIFY(!field->text().isEmpty());
    field->deselect();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(field->selectedText(), field->text());
    f.Close();
  }
};

QUOR_TEST_MAIN(TestSyncInWindow)
#include "tst_SyncInWindow.moc"
