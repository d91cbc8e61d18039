// The Download queue's Smart Search as the user reaches it in the main
// window: a right click on the queued video and the menu's item bring the
// Search page up with the video in its Smart Search field, identified by the
// stand-in service helper; its results save into the video's folder.
#include "common/MainWindowFixture.h"
#include "common/PopupMenuChoice.h"
#include "common/QuorosFixture.h"
#include "common/RealPages.h"
#include "common/TestMain.h"
#include "tools/QuorosHarness.h"

#include "controls/ListBox.h"
#include "mainwindow/frmMain.h"
#include "search/cntSearch.h"
#include "state/DropTypes.h"
#include "state/Globals.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>

using TestSupport::kWaitMs;

class tst_SearchHandOver : public QObject
{
  Q_OBJECT

  MainWindowFixture f;

private slots:
  void initTestCase()
  {
    f.Install();
    DropTypes::Initialize();
    RealPages::Register();
  }

  void cleanup() { f.Close(); }

  void smartSearchFromTheDownloadQueue()
  {
    QuorosFixture quoros;
    QuorosHarness::Fixture harness;
    const QString video = harness.makeVideo(QStringLiteral("clips/Movie.2010.mkv"));
    const QJsonObject matrix{{"imdb", "0133093"}, {"kind", "movie"}, {"title", "The Matrix"}, {"year", "1999"}};
    harness.writeCatalogue(QJsonObject{
      {"anonymousQuota", 5000},
      {"titles", QJsonArray{matrix}},
      {"subtitles", QJsonArray{QuorosHarness::subtitle("9001", "0133093", "eng", {QuorosHarness::movieHash(video)},
                                                       QuorosHarness::srt({"Hello there."}), 900)}}});
    qputenv("QUOROS_CATALOGUE", harness.cataloguePath().toUtf8());
    qputenv("QUOROS_STATE", harness.path(QStringLiteral("state.json")).toUtf8());
    QVERIFY(QuorosFixture::SignOn());

    frmMain *window = f.Open();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *search = qobject_cast<cntSearch *>(window->FindPage(PageId::Search));
    QVERIFY(search);
    search->txtIMDb()->setText(QStringLiteral("0234215"));
    window->ShowPage(PageId::Download);
    FeaturePanel *download = window->FindPage(PageId::Download);
    download->FillFileDrop(video);
    auto *queue = download->findChild<ListBox *>(QStringLiteral("lbxFileDrop"));
    QVERIFY(queue);
    QTRY_COMPARE_WITH_TIMEOUT(queue->model()->rowCount(), 1, kWaitMs);
    const QPoint onRow = queue->visualRect(queue->model()->index(0, 0)).center();
    QVERIFY(ChoosePopupMenuItem([&] { QTest::mousePress(queue->viewport(), Qt::RightButton, {}, onRow); },
                                QStringLiteral("smartsearch")));

    QTRY_COMPARE_WITH_TIMEOUT(window->ShownPage(), std::optional<PageId>(PageId::Search), kWaitMs);
    QCOMPARE(search->txtFileNameGuess()->text(), QStringLiteral("Movie.2010.mkv"));
    QCOMPARE(search->sGuessFile, video);
    QTRY_COMPARE_WITH_TIMEOUT(search->txtIMDb()->text(), QStringLiteral("0133093"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(search->lbxSubsFound()->ListIndex(), 0, kWaitMs);
    QString folder;
    search->fnChooseSavePath = [&](const QString &start, const QString &) {
      folder = start;
      return QString();
    };
    QTest::keyClick(search->lbxSubsFound(), Qt::Key_Return);
    QCOMPARE(folder, QFileInfo(video).absolutePath());
  }
};

QUOR_TEST_MAIN(tst_SearchHandOver)
#include "tst_SearchHandOver.moc"
