// The menu item that reveals a file in the file manager reads the same on
// every list that has one, and names what the desktop has: a folder, not the
// Finder. Each page's queue menu is opened as the user opens it, by a right
// click on a queued row; the lists of subtitles found share one menu.
#include "common/MainWindowFixture.h"
#include "common/PopupMenuChoice.h"
#include "common/PopupMenuTexts.h"
#include "common/RealPages.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "controls/ListBox.h"
#include "mainwindow/frmMain.h"
#include "mock/FileRevealerFake.h"
#include "pages/PageId.h"
#include "platform/DesktopServices.h"
#include "search/cntSearch.h"
#include "state/DropTypes.h"
#include "state/records/structSubList.h"

#include <QAbstractItemView>
#include <QLineEdit>

namespace {

const QString kReveal = QStringLiteral("Show in Folder...");

// The captions of the next popup menu, without their shortcut texts.
QStringList MenuTexts(const std::function<void()> &run)
{
  QStringList texts;
  for (const QString &item : PopupMenuTexts(run))
    texts << item.section(QLatin1Char('\t'), 0, 0);
  return texts;
}

} // namespace

class tst_RevealItem : public QObject
{
  Q_OBJECT

  MainWindowFixture f;
  QTemporaryDir m_dir;

  QString MakeFile(const QString &name)
  {
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
      return QString();
    if (name.endsWith(QLatin1String(".mkv")))
      file.resize(10240001); // longer than the video queues' least length
    else
      file.write("1\n00:00:01,000 --> 00:00:02,000\nHello\n\n");
    return file.fileName();
  }

private slots:
  void initTestCase()
  {
    f.Install();
    DropTypes::Initialize();
    RealPages::Register();
  }

  void cleanup() { f.Close(); }

  void queueMenus_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::addColumn<QString>("file");
    QTest::newRow("Download") << PageId::Download << "Film.mkv";
    QTest::newRow("Upload") << PageId::Upload << "Film.srt";
    QTest::newRow("Sync") << PageId::Sync << "Film.srt";
    QTest::newRow("Add to TV") << PageId::AddToTV << "Film.mkv";
  }

  void queueMenus()
  {
    QFETCH(PageId, page);
    QFETCH(QString, file);
    const QString path = MakeFile(file);
    QVERIFY(!path.isEmpty());
    frmMain *window = f.Open();
    window->show();
    window->ShowPage(page);
    FeaturePanel *panel = window->FindPage(page);
    panel->FillFileDrop(path);
    auto *list = panel->findChild<QAbstractItemView *>(QStringLiteral("lbxFileDrop"));
    QVERIFY(list);
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 1, TestSupport::kWaitMs);
    const QPoint onRow = list->visualRect(list->model()->index(0, 0)).center();
    const QStringList texts = MenuTexts([&] { QTest::mousePress(list->viewport(), Qt::RightButton, {}, onRow); });
    QVERIFY2(texts.contains(kReveal), qPrintable(texts.join(QLatin1String(" | "))));
  }

  // The lists of subtitles found share one menu: a right click on a saved
  // Search result offers the item, and choosing it reveals the saved file.
  void subtitlesFoundMenu()
  {
    auto *revealer = new FileRevealerFake;
    Platform::setFileRevealer(std::unique_ptr<FileRevealer>(revealer));
    const QString saved = MakeFile(QStringLiteral("Saved.srt"));
    frmMain *window = f.Open();
    window->show();
    window->ShowPage(PageId::Search);
    auto *search = qobject_cast<cntSearch *>(window->FindPage(PageId::Search));
    QVERIFY(search);
    auto result = std::make_shared<structSubList>();
    result->iId = 1;
    result->sIdImdb = QStringLiteral("0133093");
    result->sIdSubtitleFile = QStringLiteral("9001");
    result->sMovieReleaseName = QStringLiteral("Saved");
    result->sSaveFile = saved;
    search->oSubList.append(result);
    search->dicSubImdbsRequested.insert(QStringLiteral("0133093"), true);
    search->txtIMDb()->setText(QStringLiteral("0133093"));
    ListBox *list = search->lbxSubsFound();
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 1, TestSupport::kWaitMs);
    const QPoint onRow = list->visualRect(list->model()->index(0, 0)).center();
    const auto press = [&] { QTest::mousePress(list->viewport(), Qt::RightButton, {}, onRow); };
    const QStringList texts = MenuTexts(press);
    QVERIFY2(texts.contains(kReveal), qPrintable(texts.join(QLatin1String(" | "))));
    QVERIFY(ChoosePopupMenuItem(press, QStringLiteral("showinfinder")));
    QTRY_COMPARE_WITH_TIMEOUT(revealer->revealed, QStringList{saved}, TestSupport::kWaitMs);
  }
};

QUOR_TEST_MAIN(tst_RevealItem)
#include "tst_RevealItem.moc"
