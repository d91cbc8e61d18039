// A file whose name is not valid text (bytes that are not UTF-8) cannot be
// opened under the name the application receives. Whichever road it takes
// in, on every page, the status bar names it instead of it being dropped
// without a word: a drop of the file, a drop of its folder (whose other
// files are queued as ever), a file opened with the application.
#include "common/MainWindowFixture.h"
#include "common/RealPages.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "addtotv/cntAddToTV.h"
#include "download/cntDownload.h"
#include "mainwindow/cntStatusBar.h"
#include "mainwindow/frmMain.h"
#include "pages/PageId.h"
#include "pages/PanelRegistry.h"
#include "search/cntSearch.h"
#include "state/DropTypes.h"
#include "sync/cntSync.h"
#include "upload/cntUpload.h"

#include <QAbstractItemView>

#include <cstdio>

class tst_UnreadableNames : public QObject
{
  Q_OBJECT

  MainWindowFixture f;
  QTemporaryDir m_dir;

  // A file made under raw bytes; the name the application gets for it.
  QString MakeRaw(const QByteArray &folder, const QByteArray &name)
  {
    const QByteArray base = QFile::encodeName(m_dir.path()) + '/' + folder;
    QDir().mkpath(QFile::decodeName(base));
    const QByteArray raw = base + '/' + name;
    if (FILE *made = std::fopen(raw.constData(), "w"))
      std::fclose(made);
    return QFile::decodeName(raw);
  }

  // A readable file the page queues: a video must be longer than the
  // queues' least length.
  static void MakeQueueable(const QString &folder, const QByteArray &badName)
  {
    const bool video = badName.endsWith(".mkv");
    QFile file(folder + (video ? QStringLiteral("/Good.mkv") : QStringLiteral("/Good.srt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    if (video)
      QVERIFY(file.resize(10240001));
    else
      file.write("1\n00:00:01,000 --> 00:00:02,000\nHello\n\n");
  }

  static void Drop(frmMain *window, PageId page, const QStringList &items)
  {
    FeaturePanel *panel = window->FindPage(page);
    switch (page) {
    case PageId::Download: static_cast<cntDownload *>(panel)->lbxFileDrop_DropObject(items); break;
    case PageId::Upload: static_cast<cntUpload *>(panel)->lbxFileDrop_DropObject(items); break;
    case PageId::Sync: static_cast<cntSync *>(panel)->lbxFileDrop_DropObject(items); break;
    case PageId::AddToTV: static_cast<cntAddToTV *>(panel)->lbxFileDrop_DropObject(items); break;
    case PageId::Search: static_cast<cntSearch *>(panel)->txtFileNameGuess_DropObject(items); break;
    default: break;
    }
  }

private slots:
  void initTestCase()
  {
    f.Install();
    DropTypes::Initialize(); // as at start-up: a folder walk takes files by their type
    RealPages::Register();
  }

  void cleanup() { f.Close(); }

  void reportedOnEveryRoad_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::addColumn<QString>("road");
    QTest::addColumn<QByteArray>("name");
    const QByteArray video = "Bad\xff" "Film.mkv", subtitle = "Bad\xff" "Film.srt";
    QTest::newRow("Download, file") << PageId::Download << "file" << video;
    QTest::newRow("Download, folder") << PageId::Download << "folder" << video;
    QTest::newRow("Upload, file") << PageId::Upload << "file" << subtitle;
    QTest::newRow("Upload, folder") << PageId::Upload << "folder" << subtitle;
    QTest::newRow("Sync, file") << PageId::Sync << "file" << subtitle;
    QTest::newRow("Sync, folder") << PageId::Sync << "folder" << subtitle;
    QTest::newRow("Add to TV, file") << PageId::AddToTV << "file" << video;
    QTest::newRow("Add to TV, folder") << PageId::AddToTV << "folder" << video;
    QTest::newRow("Search, file") << PageId::Search << "file" << video;
    QTest::newRow("opened with the application, video") << PageId::Download << "opened" << video;
    QTest::newRow("opened with the application, subtitle") << PageId::Sync << "opened" << subtitle;
    QTest::newRow("opened with the application, folder of videos") << PageId::Download << "opened folder" << video;
    QTest::newRow("opened with the application, folder of subtitles") << PageId::Sync << "opened folder" << subtitle;
  }

  void reportedOnEveryRoad()
  {
    QFETCH(PageId, page);
    QFETCH(QString, road);
    QFETCH(QByteArray, name);
    QByteArray folder = QTest::currentDataTag();
    const QString file = MakeRaw(folder.replace(',', ' '), name);
    frmMain *window = f.Open();
    window->show();
    window->ShowPage(page);
    StatusBarText &status = window->cntStatusBar1()->Text();
    status.sStatusBarTextForced.clear();
    const bool wholeFolder = road.endsWith(QLatin1String("folder"));
    const QString given = wholeFolder ? QFileInfo(file).path() : file;
    if (wholeFolder)
      MakeQueueable(QFileInfo(file).path(), name);

    if (road.startsWith(QLatin1String("opened")))
      window->HandleDroppedDocument(given);
    else
      Drop(window, page, {given});

    const QString expected = QStringLiteral("Cannot open \"%1\": its name is not valid text")
                               .arg(QFileInfo(file).fileName());
    QTRY_COMPARE_WITH_TIMEOUT(status.sStatusBarTextForced, expected, TestSupport::kWaitMs);
    // The folder's readable file is queued all the same; the unreadable one
    // gets no row.
    if (auto *list = window->FindPage(page)->findChild<QAbstractItemView *>(QStringLiteral("lbxFileDrop")))
      QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), wholeFolder ? 1 : 0, TestSupport::kWaitMs);
  }
};

QUOR_TEST_MAIN(tst_UnreadableNames)
#include "tst_UnreadableNames.moc"
