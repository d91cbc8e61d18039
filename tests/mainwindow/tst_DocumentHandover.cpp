// Files and folders opened with the application: each goes to the video panel
// and then to the subtitle panel that the two settings choose; each panel
// keeps what is of its kind, and the page of the last panel that took
// something comes to the front.
#include "common/MainWindowFixture.h"
#include "common/TestMain.h"

#include "app/App.h"
#include "state/Globals.h"
#include "mainwindow/PagePanel.h"
#include "pages/PanelRegistry.h"
#include "mainwindow/frmMain.h"

#include <QTimer>

using namespace PanelRegistry;

class TestDocumentHandover : public QObject
{
  Q_OBJECT
  MainWindowFixture f;
  QTemporaryDir m_files;

  QString file(const QString &name)
  {
    const QString path = m_files.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile(path).open(QIODevice::WriteOnly);
    return path;
  }

private slots:
  void initTestCase()
  {
    f.Install();
    file(QStringLiteral("The.Lantern.Keeper.2011.mkv"));
    file(QStringLiteral("The.Lantern.Keeper.2011.srt"));
    file(QStringLiteral("cover.jpg"));
    file(QStringLiteral("Season 1/Northwind.Station.S01E01.mp4"));
    file(QStringLiteral("Season 1/Northwind.Station.S01E01.srt"));
  }

  void init()
  {
    f.Open();
    // Every page built, so that the calls are those of the hand-over (a page
    // built for the document: tst_LazyPages).
    for (int page = 0; page < kPanelPages; ++page)
      QVERIFY(f.Fake(page));
    // Start on a page that neither panel has.
    f.Window()->MainPanel()->setValue(kSearch);
    FakeFeaturePanel::Calls().clear();
  }

  void cleanup() { frmMain::DiscardInstance(); }

  void handedToThePanelsTheSettingsChoose_data()
  {
    QTest::addColumn<qint64>("videosWith");
    QTest::addColumn<qint64>("subtitlesWith");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("rows");  // "<panel>: <file name>", in panel order
    QTest::addColumn<int>("page");
    QTest::newRow("video, defaults: Download") << qint64(0) << qint64(1) << "The.Lantern.Keeper.2011.mkv"
                                               << QStringList{"Download: The.Lantern.Keeper.2011.mkv"} << 0;
    QTest::newRow("subtitle, defaults: Sync") << qint64(0) << qint64(1) << "The.Lantern.Keeper.2011.srt"
                                              << QStringList{"Sync: The.Lantern.Keeper.2011.srt"} << 2;
    QTest::newRow("video to Add to TV") << qint64(1) << qint64(1) << "The.Lantern.Keeper.2011.mkv"
                                        << QStringList{"AddToTV: The.Lantern.Keeper.2011.mkv"} << 3;
    QTest::newRow("subtitle to Upload") << qint64(0) << qint64(0) << "The.Lantern.Keeper.2011.srt"
                                        << QStringList{"Upload: The.Lantern.Keeper.2011.srt"} << 1;
    QTest::newRow("folder: both take theirs, the subtitle page ends in front")
      << qint64(0) << qint64(1) << "Season 1"
      << QStringList{"Download: Northwind.Station.S01E01.mp4", "Sync: Northwind.Station.S01E01.srt"} << 2;
    QTest::newRow("picture: nobody takes it, the page stays") << qint64(0) << qint64(1) << "cover.jpg"
                                                              << QStringList{} << 4;
    QTest::newRow("unknown video setting: only the subtitle panel")
      << qint64(2) << qint64(1) << "The.Lantern.Keeper.2011.mkv" << QStringList{} << 4;
    QTest::newRow("unknown subtitle setting: only the video panel")
      << qint64(0) << qint64(-1) << "The.Lantern.Keeper.2011.srt" << QStringList{} << 4;
  }

  void handedToThePanelsTheSettingsChoose()
  {
    QFETCH(qint64, videosWith);
    QFETCH(qint64, subtitlesWith);
    QFETCH(QString, item);
    QFETCH(QStringList, rows);
    QFETCH(int, page);
    Globals::iGlbOpenVidFilesWith = videosWith;
    Globals::iGlbOpenSubFilesWith = subtitlesWith;
    App::instance()->Event_OpenDocument(m_files.filePath(item));

    QStringList queued;
    for (int p = 0; p < kPanelPages; ++p) {
      for (const QString &row : f.Fake(p)->sRows)
        queued << FakeFeaturePanel::PanelName(p) + QStringLiteral(": ") + QFileInfo(row).fileName();
    }
    QCOMPARE(queued, rows);
    QCOMPARE(f.Window()->MainPanel()->Value(), page);

    // Each chosen panel, video panel first: counter reset, the item removed
    // and added afresh, its work timer running and its headings renewed.
    const QString path = m_files.filePath(item);
    QStringList expected;
    const QString video = videosWith == 0 ? "Download" : videosWith == 1 ? "AddToTV" : QString();
    const QString subtitle = subtitlesWith == 0 ? "Upload" : subtitlesWith == 1 ? "Sync" : QString();
    for (const QString &panel : {video, subtitle}) {
      if (!panel.isEmpty())
        expected << panel + ".RemoveFileDropItem " + path << panel + ".FillFileDrop " + path
                 << panel + ".UpdLbxHeaders";
    }
    QCOMPARE(FakeFeaturePanel::Calls(), expected);
    for (int p = 0; p < kPanelPages; ++p) {
      const bool chosen = expected.join(' ').contains(FakeFeaturePanel::PanelName(p) + '.');
      QCOMPARE(f.Fake(p)->tmrProcessGetInfo()->isActive(), chosen);
    }
  }

  void aQueuedItemIsQueuedAfresh()
  {
    Globals::iGlbOpenVidFilesWith = 0;
    Globals::iGlbOpenSubFilesWith = 1;
    FakeFeaturePanel *download = f.Fake(kDownload);
    const QString video = m_files.filePath(QStringLiteral("The.Lantern.Keeper.2011.mkv"));
    const QString other = m_files.filePath(QStringLiteral("Season 1/Northwind.Station.S01E01.mp4"));
    download->sRows = {video, other};
    download->iStatusImportCnt = 14;
    f.Window()->HandleDroppedDocument(video);
    QCOMPARE(download->sRows, (QStringList{other, video}));
    QCOMPARE(download->iStatusImportCnt, qint64(0));
  }
};

QUOR_TEST_MAIN(TestDocumentHandover)
#include "tst_DocumentHandover.moc"
