// A file whose name is not valid text (bytes that are not UTF-8) cannot be
// opened under the name the application receives. Whichever road it takes
// in, on every page, the status bar names it instead of it being dropped
// without a word: a drop of the file, a file opened
// with the application.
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
    QTest::newRow("Upload, file") << PageId::Upload << "file" << subtitle;
    QTest::newRow("Sync, file") << PageId::Sync << "file" << subtitle;
    QTest::newRow("Add to TV, file") << PageId::AddToTV << "file" << video;
    QTest::newRow("Search, file") << PageId::Search << "file" << video;
    QTest::newRow("opened with the application, video") << PageId::Download << "opened" << video;
    QTest::newRow("opened with the application, subtitle") << PageId::Upload << "opened" << subtitle;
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

    if (road == QLatin1String("opened"))
      window->HandleDroppedDocument(file);
    else
      Drop(window, page, {road == QLatin1String("folder") ? QFileInfo(file).path() : file});

    const QString expected = QStringLiteral("Cannot open \u201C%1\u201D: its name is not valid text.")
                               .arg(QFileInfo(file).fileName());
    QTRY_COMPARE_WITH_TIMEOUT(status.sStatusBarTextForced, expected, TestSupport::kWaitMs);
    if (auto *list = window->FindPage(page)->findChild<QAbstractItemView *>(QStringLiteral("lbxFileDrop")))
      QCOMPARE(list->model()->rowCount(), 0);
  }
};

QUOR_TEST_MAIN(tst_UnreadableNames)
#include "tst_UnreadableNames.moc"
