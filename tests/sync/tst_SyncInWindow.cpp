// The Sync page in the main window: it is the page the window builds on
// page 2, and files reach it by the window's routes: a subtitle opened with
// the application, and the hand-over that the Download, Search and Upload
// pages use.
#include "common/TestMain.h"
#include "common/MainWindowFixture.h"

#include "sync/SyncQueueModel.h"
#include "sync/cntSync.h"

#include "mainwindow/frmMain.h"
#include "pages/PanelRegistry.h"
#include "state/DropTypes.h"
#include "state/Globals.h"

#include <QFile>
#include <QTemporaryDir>

class TestSyncInWindow : public QObject
{
  Q_OBJECT

  MainWindowFixture f;
  QTemporaryDir m_dir;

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
};

QUOR_TEST_MAIN(TestSyncInWindow)
#include "tst_SyncInWindow.moc"
