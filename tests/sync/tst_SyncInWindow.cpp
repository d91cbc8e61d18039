// The Sync page in the main window: it is the page the window builds on
// page 2, and files reach it by the window's routes: a subtitle opened with
// the application, and the hand-over that the Download, Search and Upload
// pages use. Quitting while its rows wait for helpers leaves none behind.
#include "common/TestMain.h"
#include "common/MainWindowFixture.h"
#include "common/QuorosFixture.h"
#include "common/TestWait.h"

#include "sync/SyncQueueModel.h"
#include "sync/cntSync.h"

#include "mainwindow/frmMain.h"
#include "pages/PanelRegistry.h"
#include "state/DropTypes.h"
#include "state/Globals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TestSyncInWindow : public QObject
{
  Q_OBJECT

  MainWindowFixture f;
  QTemporaryDir m_dir;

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
    PanelRegistry::Register(PageId::Sync, [](QWidget *parent) { return new cntSync(parent); });
  }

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
};

QUOR_TEST_MAIN(TestSyncInWindow)
#include "tst_SyncInWindow.moc"
