// The right side of the Download page end to end: videos found by the
// stand-in service helper, their metadata asked for and their posters
// fetched from a local HTTPS server, for a movie and an episode; a poster
// that arrives late for a row no longer selected; a new video whose
// metadata has not arrived yet.
//
// With QUOR_SHOT_DIR set, the page is saved there as a picture of each
// title (run under xvfb-run with QT_QPA_PLATFORM=xcb to look at it).
#include "common/CoverArtTestKit.h"
#include "DownloadPanelFixture.h"
#include "common/LocalHttpsServer.h"
#include "common/TestMain.h"

#include "state/records/structMetaDataEpisodes.h"
#include "controls/Canvas.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "found/SubsFoundModel.h"
#include "services/DesktopOpen.h"
#include "services/WebHosts.h"
#include "i18n/LangCatalogue.h"
#include "util/SingleActionTimer.h"
#include "util/structCoverArt.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTextEdit>

using namespace CoverArtTestKit;

namespace {

constexpr int kWait = DownloadPanelFixture::kWaitMs;

LocalHttpServer::Response picture(const QColor &color, int delayMs = 0)
{
  return imageAnswer(paintedPoster(color), delayMs);
}

} // namespace

class tst_DownloadMetaSide : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase()
  {
    LocalHttpsServer::TrustTestCertificate();
    LangCatalogue::InitLanguages();
    Globals::sGlbUserAgentFake = QStringLiteral("Mozilla/5.0 (Test)");
  }

  void init()
  {
    Globals::dicGlbCoverArt.clear();
    Globals::oGlbMetaDataEpisodes.clear();
    Globals::bGlbShowFancyColors = true;
    server = std::make_unique<LocalHttpsServer>();
    QVERIFY(server->listen());
    qputenv("QUORLIGHT_OMDB_HOST", server->hostAndPort().toUtf8());
    server->route("/", [](const LocalHttpServer::Request &request) {
      const QString season = request.query.queryItemValue("Season");
      const QJsonObject answer{
        {"Response", "True"}, {"Season", season}, {"totalSeasons", "2"},
        {"Episodes",
         QJsonArray{QJsonObject{{"Episode", "1"}, {"Title", "Episode " + season}, {"imdbID", "tt90000" + season}}}}};
      LocalHttpServer::Response r;
      r.body = QJsonDocument(answer).toJson();
      return r;
    });
    f = std::make_unique<DownloadPanelFixture>();
    matrixVideo = f->Video("The.Matrix.1999.mkv");
    episodeVideo = f->Video("Game.of.Thrones.S01E01.mkv");
  }

  void cleanup()
  {
    qunsetenv("QUOROS_DELAY_MS");
    qunsetenv("QUOROS_HOLD_META");
    f.reset();
    server.reset();
  }

  // A movie and an episode, each with its metadata and poster: the movie's
  // poster address as the service names it (its plain http turned into
  // https), the episode showing its series' squared poster; and the season
  // list of the episode's series.
  void movieAndEpisode()
  {
    server->route("/matrix_V1_SX500.jpg", picture(QColor(20, 90, 40)));
    server->route("/got_square.png", picture(QColor(120, 130, 150)));
    Start();
    cntDownload &page = f->Page();
    page.resize(1100, 640);
    page.show();
    page.lbxFileDrop_DropObject({matrixVideo, episodeVideo});
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(1), qint64(DownloadQueueModel::kFound), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(0), qint64(DownloadQueueModel::kFound), kWait);

    SelectVideo(0);
    QTRY_COMPARE_WITH_TIMEOUT(page.lblMetaData1()->kxText(), QStringLiteral("The Matrix"), kWait);
    const QString matrixPoster = server->httpsUrl("/matrix_V1_SX500.jpg").toString();
    QTRY_VERIFY_WITH_TIMEOUT(ShowsCover(matrixPoster), kWait);
    QCOMPARE(page.lblMetaData2()->kxText(), QStringLiteral("1999"));
    QVERIFY(page.txtMetaData()->toPlainText().contains(QLatin1String("Plot: \nA hacker learns the truth.\n")));
    QVERIFY(!page.txtMetaData()->toPlainText().contains(QLatin1String("Season:")));
    QVERIFY(!page.cntDetails()->isHidden());
    QCOMPARE(page.cntDetails()->lblYourVideo()->kxText(), QStringLiteral("The.Matrix.1999.mkv"));
    QCOMPARE(page.cntDetails()->lblImdbId()->kxText(), QStringLiteral("0133093"));
    QCOMPARE(page.cArtTextColor1, Globals::dicGlbCoverArt.value(matrixPoster)->cColor1);
    QCOMPARE(page.cntDetails()->lblLanguage()->text(), QStringLiteral("English (eng-en)"));
    Shot("movie");

    // A pointer that comes to rest on the poster (the thumbnail appearing
    // under it) gets the pointing hand and sees the badge without a move.
    Globals::pGlbEye = QImage();
    Canvas *thumb = page.cvsCoverArtThumb();
    const QPointF rest(30, 30);
    QEnterEvent enter(rest, thumb->mapToGlobal(rest), thumb->mapToGlobal(rest));
    QCoreApplication::sendEvent(thumb, &enter);
    QCOMPARE(thumb->cursor().shape(), Qt::PointingHandCursor);
    QCoreApplication::processEvents();  // the repaint the entering asked for
    QVERIFY(!Globals::pGlbEye.isNull());  // built by the paint of a hovered poster
    // A contextual click opens the full-size poster. Pressed by a screen
    // reader afterwards, with the pointer gone, the thumbnail acts as a
    // plain click and opens the title's page.
    QStringList urls;
    DesktopOpen::fnOpenUrl = [&urls](const QUrl &address) { urls << address.toString(); };
    QTest::mouseClick(thumb, Qt::RightButton, {}, rest.toPoint());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(thumb, &leave);
    QCOMPARE(thumb->cursor().shape(), Qt::ArrowCursor);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(thumb);
    QVERIFY(face && face->actionInterface());
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE_WITH_TIMEOUT(urls.size(), 2, kWait);
    DesktopOpen::fnOpenUrl = nullptr;
    QCOMPARE(urls, (QStringList{server->httpsUrl("/matrix_.jpg").toString(),
                                WebHosts::ImdbTitleAddress(QStringLiteral("0133093")).toString()}));

    // Without the cover's colours the episode keeps the plain ones.
    Globals::bGlbShowFancyColors = false;
    SelectVideo(1);
    QTRY_COMPARE_WITH_TIMEOUT(page.lblMetaData2()->kxText(), QStringLiteral("Winter Is Coming"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(ShowsCover(server->httpsUrl("/got_square.png").toString()), kWait);
    QVERIFY(page.txtMetaData()->toPlainText().startsWith(QLatin1String("Season: 1\nEpisode: 1\n")));
    QCOMPARE(page.cntDetails()->lblImdbId()->kxText(), QStringLiteral("1480055"));
    QCOMPARE(page.cntDetails()->lblYourVideo()->kxText(), QStringLiteral("Game.of.Thrones.S01E01.mkv"));
    QCOMPARE(page.cArtTextColor1, QColor(0, 0, 0));
    Shot("episode");

    QTRY_COMPARE_WITH_TIMEOUT(Globals::oGlbMetaDataEpisodes.size(), 2, kWait);
    QCOMPARE(Globals::oGlbMetaDataEpisodes.last()->sSeriesImdb, QStringLiteral("0944947"));
    QCOMPARE(server->requestCount("/matrix_V1_SX500.jpg"), 1);
  }

  // The poster of a title that is no longer selected arrives late: it is
  // cached, and the right side goes on showing the selected title.
  void slowPosterForARowNoLongerSelected()
  {
    server->route("/matrix_V1_SX500.jpg", picture(QColor(20, 90, 40), 4000));
    server->route("/got_square.png", picture(QColor(120, 130, 150)));
    Start();
    cntDownload &page = f->Page();
    page.lbxFileDrop_DropObject({matrixVideo, episodeVideo});
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(0), qint64(DownloadQueueModel::kFound), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(1), qint64(DownloadQueueModel::kFound), kWait);

    SelectVideo(0);
    QTRY_COMPARE_WITH_TIMEOUT(page.lblMetaData1()->kxText(), QStringLiteral("The Matrix"), kWait);
    QVERIFY(!page.bCoverShown);
    SelectVideo(1);
    const QString square = server->httpsUrl("/got_square.png").toString();
    QTRY_VERIFY_WITH_TIMEOUT(ShowsCover(square), kWait);
    const QString matrixPoster = server->httpsUrl("/matrix_V1_SX500.jpg").toString();
    QTRY_VERIFY_WITH_TIMEOUT(Globals::dicGlbCoverArt.contains(matrixPoster), kWait);
    // Whatever refresh the late poster asked for has run.
    QTRY_COMPARE_WITH_TIMEOUT(SingleActionTimer::PendingCalls(&page, &cntDownload::UpdMetaData), 0, kWait);
    QVERIFY(ShowsCover(square));
    QCOMPARE(page.lblMetaData2()->kxText(), QStringLiteral("Winter Is Coming"));

    SelectVideo(0);
    QTRY_VERIFY_WITH_TIMEOUT(ShowsCover(matrixPoster), kWait);
  }

  // A video selected before its title's metadata has arrived shows its
  // details, but neither the title nor the poster of the video before; they
  // follow as soon as its metadata and poster arrive.
  void newVideoBeforeItsMetadata()
  {
    server->route("/matrix_V1_SX500.jpg", picture(QColor(20, 90, 40)));
    server->route("/got_square.png", picture(QColor(120, 130, 150), 1500));
    Start();
    cntDownload &page = f->Page();
    page.lbxFileDrop_DropObject({matrixVideo});
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(0), qint64(DownloadQueueModel::kFound), kWait);
    SelectVideo(0);
    QTRY_VERIFY_WITH_TIMEOUT(ShowsCover(server->httpsUrl("/matrix_V1_SX500.jpg").toString()), kWait);
    f->Page().show();

    // While its video waits for the service, the new row shows no details;
    // its metadata is held back until the test lets it come.
    const QString releaseMeta = f->harness.path(QStringLiteral("release-meta"));
    qputenv("QUOROS_DELAY_MS", "getbest=1500");
    qputenv("QUOROS_HOLD_META", releaseMeta.toUtf8());
    page.lbxFileDrop_DropObject({episodeVideo});
    SelectVideo(1);
    QCOMPARE(f->Status(1), qint64(DownloadQueueModel::kWaiting));
    QVERIFY(page.cntDetails()->isHidden() && page.lblMetaData1()->isHidden());
    QVERIFY(page.oCurrentPosterImage.isNull());
    Shot("waiting");
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(1), qint64(DownloadQueueModel::kFound), kWait);
    SelectVideo(0);
    QTRY_VERIFY_WITH_TIMEOUT(ShowsCover(server->httpsUrl("/matrix_V1_SX500.jpg").toString()), kWait);
    QVERIFY(!page.lblMetaData1()->isHidden());
    SelectVideo(1);
    QTRY_COMPARE_WITH_TIMEOUT(page.cntDetails()->lblImdbId()->kxText(), QStringLiteral("1480055"), kWait);
    QVERIFY(!Globals::dicGlbMetaData.contains(QStringLiteral("1480055")));
    QVERIFY(page.lblMetaData1()->isHidden() && page.txtMetaData()->isHidden());
    QVERIFY(page.oCurrentPosterImage.isNull() && page.oCurrentPosterImageBlur.isNull());

    f->harness.writeFile(releaseMeta, QByteArray());
    QTRY_COMPARE_WITH_TIMEOUT(page.lblMetaData2()->kxText(), QStringLiteral("Winter Is Coming"), kWait);
    QVERIFY(page.oCurrentPosterImage.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(ShowsCover(server->httpsUrl("/got_square.png").toString()), kWait);
  }

private:
  // The catalogue: the movie and an episode of a series, each known by its
  // video's hash, with poster addresses on the local server.
  void Start()
  {
    const QString base = QStringLiteral("127.0.0.1:%1").arg(server->port());
    const QJsonObject matrix{{"imdb", "0133093"}, {"kind", "movie"}, {"title", "The Matrix"}, {"year", "1999"},
                             {"released", "31 Mar 1999"}, {"rated", "R"}, {"runtime", "136 min"},
                             {"genre", "Action, Sci-Fi"}, {"plot", "A hacker learns the truth."},
                             {"actors", "Keanu Reeves"}, {"rating", "8.7"}, {"votes", "1,900,000"},
                             {"poster", "http://" + base + "/matrix_V1_SX300.jpg"}};
    const QJsonObject series{{"imdb", "0944947"}, {"kind", "series"}, {"title", "Game of Thrones"},
                             {"year", "2011-2019"}, {"plot", "Nine noble families fight."},
                             {"poster", "http://" + base + "/got_V1_SX300.jpg"},
                             {"posterSquared", "https://" + base + "/got_square.png"}};
    const QJsonObject episode{{"imdb", "1480055"}, {"kind", "episode"}, {"series", "0944947"}, {"season", 1},
                              {"episode", 1}, {"episodeTitle", "Winter Is Coming"}, {"released", "17 Apr 2011"}};
    const QString matrixHash = QuorosHarness::movieHash(matrixVideo);
    const QString episodeHash = QuorosHarness::movieHash(episodeVideo);
    const QJsonObject catalogue{
      {"anonymousQuota", 5000},
      {"titles", QJsonArray{matrix, series, episode}},
      {"subtitles", QJsonArray{QuorosHarness::subtitle("9101", "0133093", "eng", {matrixHash}, f->kEnglish, 900),
                               QuorosHarness::subtitle("9201", "1480055", "eng", {episodeHash}, f->kEnglish, 40)}}};
    f->harness.writeCatalogue(catalogue);
    qputenv("QUOROS_CATALOGUE", f->harness.cataloguePath().toUtf8());
    qputenv("QUOROS_STATE", f->harness.path(QStringLiteral("state.json")).toUtf8());
    QVERIFY(f->SignOn());
  }

  void SelectVideo(int row)
  {
    f->Page().lbxFileDrop()->SetListIndex(row);
  }

  // The right side shows the cover cached under that address.
  bool ShowsCover(const QString &address) const
  {
    const auto art = Globals::dicGlbCoverArt.value(address);
    const cntDownload &page = *f->page;
    return art && page.bCoverShown && page.oCurrentPosterImage.cacheKey() == art->oPosterImageShadow.cacheKey()
           && page.oCurrentPosterImageBlur.cacheKey() == art->oPosterImageBlur.cacheKey();
  }

  void Shot(const QString &name)
  {
    const QString folder = qEnvironmentVariable("QUOR_SHOT_DIR");
    if (folder.isEmpty())
      return;
    QTest::qWait(300);
    f->Page().grab().save(folder + QStringLiteral("/download-") + name + QStringLiteral(".png"));
  }

  std::unique_ptr<LocalHttpsServer> server;
  std::unique_ptr<DownloadPanelFixture> f;
  QString matrixVideo;
  QString episodeVideo;
};

QUOR_TEST_MAIN(tst_DownloadMetaSide)
#include "tst_DownloadMetaSide.moc"
