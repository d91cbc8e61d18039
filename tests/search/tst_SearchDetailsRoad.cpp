// The Search page's right side end to end: an id searched through the
// stand-in service helper, its metadata asked for and its poster fetched
// from a local HTTPS server; a result selected, saved with the Save button
// and its file opened or shown through the recording fakes; the IMDb link
// and the thumbnail opening their pages; an episode; a title whose metadata
// has not arrived; and posters that fail.
//
// With QUOR_SHOT_DIR set, the page is saved there as a picture of each
// state (run under xvfb-run with QT_QPA_PLATFORM=xcb to look at it).
#include "common/CoverArtTestKit.h"
#include "common/LocalHttpsServer.h"
#include "common/QuorosFixture.h"
#include "common/TestMain.h"
#include "mock/DesktopOpenRecorder.h"
#include "tools/QuorosHarness.h"

#include "search/cntSearch.h"
#include "title/SuggestionListModel.h"
#include "search/cntSearchDetails.h"

#include "state/DropTypes.h"
#include "state/Globals.h"
#include "controls/Canvas.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "found/SubsFoundModel.h"
#include "i18n/LangCatalogue.h"
#include "services/DesktopOpen.h"
#include "title/CoverThumb.h"
#include "title/clsMyGetHttpArt.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QTextEdit>

using namespace CoverArtTestKit;

namespace {

using TestSupport::kWaitMs;
const QString kMatrix = QStringLiteral("0133093");
const QString kEpisode = QStringLiteral("1480055");
const QString kSlow = QStringLiteral("0088763");

} // namespace

class tst_SearchDetailsRoad : public QObject
{
  Q_OBJECT

  std::unique_ptr<QuorosFixture> m_quoros;
  QuorosHarness::Fixture m_harness;
  std::unique_ptr<LocalHttpsServer> server;
  DesktopOpenRecorder desktop;
  QStringList &opened = desktop.opened;

  // The catalogue: The Matrix with its poster and two subtitles; an episode
  // whose series has a squared poster; a title whose poster is not a
  // picture, and one whose poster address has another scheme.
  void WriteCatalogue()
  {
    const QString poster = server->httpsUrl("/p/matrix_V1_SX300.jpg").toString();
    const QJsonObject matrix{{"imdb", kMatrix},       {"kind", "movie"},      {"title", "The Matrix"},
                             {"year", "1999"},        {"released", "31 Mar 1999"}, {"rated", "R"},
                             {"runtime", "136 min"},  {"genre", "Action, Sci-Fi"}, {"rating", "8.7"},
                             {"votes", "1,900,000"}, {"plot", "A hacker learns <b>the truth</b> &amp; more."},
                             {"poster", poster}};
    const QJsonObject series{{"imdb", "0944947"},
                             {"kind", "series"},
                             {"title", "Game of Thrones"},
                             {"year", "2011-2019"},
                             {"posterSquared", server->httpsUrl("/p/got_square.png").toString()}};
    const QJsonObject episode{{"imdb", kEpisode}, {"kind", "episode"}, {"series", "0944947"}, {"season", 1},
                              {"episode", 1},     {"episodeTitle", "Winter Is Coming"}};
    const QJsonObject slow{{"imdb", kSlow}, {"kind", "movie"}, {"title", "Back to the Future"}, {"year", "1985"},
                           {"poster", server->httpsUrl("/p/not_a_picture.jpg").toString()}};
    const QJsonObject other{{"imdb", "0000042"}, {"kind", "movie"}, {"title", "Elsewhere"}, {"year", "2001"},
                            {"poster", "ftp://img.test/elsewhere.jpg"}};
    const QJsonObject catalogue{
      {"anonymousQuota", 5000},
      {"titles", QJsonArray{matrix, series, episode, slow, other}},
      {"subtitles",
       QJsonArray{QuorosHarness::subtitle("9001", kMatrix, "eng", {}, QuorosHarness::srt({"Hello there."}), 900),
                  QuorosHarness::subtitle("9002", kMatrix, "ger", {}, QuorosHarness::srt({"Guten Tag."}), 40, true),
                  QuorosHarness::subtitle("9003", kEpisode, "eng", {}, QuorosHarness::srt({"Winter."}), 7)}}};
    m_harness.writeCatalogue(catalogue);
    qputenv("QUOROS_CATALOGUE", m_harness.cataloguePath().toUtf8());
    qputenv("QUOROS_STATE", m_harness.path(QStringLiteral("state.json")).toUtf8());
  }

  // The page shown with an id typed into its field; true once its results
  // and its title's record are in.
  static bool Search(cntSearch &page, const QString &id, int results)
  {
    page.resize(1100, 640);
    page.show();
    page.txtIMDb()->setText(id);
    return QTest::qWaitFor(
      [&] {
        return page.SubsFoundRows()->Count() == results && Globals::dicGlbMetaData.contains(id)
               && !page.lblMetaData1()->isHidden();
      },
      kWaitMs);
  }

  void Shot(cntSearch &page, const QString &name)
  {
    const QString folder = qEnvironmentVariable("QUOR_SHOT_DIR");
    if (folder.isEmpty())
      return;
    QTest::qWait(300);
    page.grab().save(folder + QStringLiteral("/search-") + name + QStringLiteral(".png"));
  }

  static QPoint OverText(const KxLabel *) { return QPoint(3, 10); }

private slots:
  void initTestCase()
  {
    DropTypes::Initialize();
    Globals::InitColors();
    LangCatalogue::InitLanguages();
    LocalHttpsServer::TrustTestCertificate();
    Globals::sGlbUserAgentFake = QStringLiteral("Mozilla/5.0 (Test)");
    desktop.Install();
    qputenv("QUORLIGHT_IMDB_HOST", "imdb.test");
    clsMyGetHttpArt::Install();
  }

  void init()
  {
    Globals::bGlbIsClosing = false;
    Globals::bGlbShowFancyColors = true;
    Globals::bGlbOverWrite = true;
    Globals::sGlbSearchLangs = {QStringLiteral("eng"), QStringLiteral("ger")};
    Globals::dicGlbMetaData.clear();
    Globals::dicGlbCoverArt.clear();
    server = std::make_unique<LocalHttpsServer>();
    QVERIFY(server->listen());
    // The application asks for the 500-pixel poster of a 300-pixel address.
    server->route("/p/matrix_V1_SX500.jpg", imageAnswer(paintedPoster(QColor(40, 90, 160))));
    server->route("/p/got_square.png", imageAnswer(paintedPoster(QColor(120, 130, 150), 300, 300)));
    LocalHttpServer::Response page;
    page.body = "<html>not a picture</html>";
    page.contentType = "image/jpeg";
    server->route("/p/not_a_picture.jpg", page);
    m_quoros = std::make_unique<QuorosFixture>();
    WriteCatalogue();
    QVERIFY(QuorosFixture::SignOn());
    desktop.Clear();
  }

  void cleanup()
  {
    settlePosters();
    m_quoros.reset();
    server.reset();
  }

  // The road: the title, its year and its text in order, the poster over
  // its blurred backdrop in the poster's colours; a result's details; the
  // Save button saving it; the saved file as a link that opens or shows it;
  // the IMDb link and the thumbnail opening their pages.
  void movieRoad()
  {
    cntSearch page;
    QVERIFY(Search(page, kMatrix, 2));
    QCOMPARE(page.lblMetaData1()->kxText(), QStringLiteral("The Matrix"));
    QCOMPARE(page.lblMetaData2()->kxText(), QStringLiteral("1999"));
    const QString text = page.MetaText()->toPlainText();
    QVERIFY2(text.startsWith(QStringLiteral("Released: 31 Mar 1999\nAge Rating: R\nDuration: 136 min\n"
                                            "Genre: Action, Sci-Fi\nIMDb Rating: 8.7 (1,900,000 Votes)\n"
                                            "\nPlot: \nA hacker learns <b>the truth</b> &amp; more.\n")),
             qPrintable(text));
    QTRY_VERIFY_WITH_TIMEOUT(page.bCoverShown, kWaitMs);
    const auto art = Globals::dicGlbCoverArt.value(server->httpsUrl("/p/matrix_V1_SX500.jpg").toString());
    QVERIFY(art);
    QCOMPARE(page.oCurrentPosterImageBlur.cacheKey(), art->oPosterImageBlur.cacheKey());
    QCOMPARE(page.lblMetaData1()->kxTextColor(), art->cColor1);
    QCOMPARE(page.cBorderColor, art->cColor4);
    QCOMPARE(page.cvsCoverArtThumb()->width(), CoverThumb::kWidth);
    // A fresh listing selects its first result, so its details show at once.
    QCOMPARE(page.lbxSubsFound()->ListIndex(), 0);
    QVERIFY(!page.cntDetails()->isHidden());
    Shot(page, QStringLiteral("movie"));

    // The details of the German result.
    int german = -1;
    for (int row = 0; row < page.SubsFoundRows()->Count(); ++row) {
      if (page.Result(page.SubsFoundRows()->Row(row).iId)->sLangId == QLatin1String("ger"))
        german = row;
    }
    QVERIFY(german >= 0);
    page.lbxSubsFound()->SetListIndex(german);
    cntSearchDetails *d = page.cntDetails();
    QVERIFY(!d->isHidden());
    QCOMPARE(d->lblSubtitleFound()->kxText(), page.SubsFoundRows()->Row(german).sRelease);
    QCOMPARE(d->lblLanguage()->text(), QStringLiteral("German (ger-de)"));
    QCOMPARE(d->lblBestMatch()->text(), QStringLiteral("No"));
    QCOMPARE(d->lblHearingImpaired()->text(), QStringLiteral("Yes"));
    QCOMPARE(d->lblSubtitleSavedAs()->kxText(), QStringLiteral("N/A"));
    QCOMPARE(d->lblImdbId()->kxText(), kMatrix);
    QCOMPARE(d->lblDownLoads()->text(), QStringLiteral("40"));
    QCOMPARE(d->lblSubtitleFound()->kxTextColor(), art->cColor1);

    // Saved with the Save button; the link then names the file in bold.
    const QString target = m_harness.path(QStringLiteral("The Matrix (German).srt"));
    page.fnChooseSavePath = [&](const QString &, const QString &) { return target; };
    QTest::mouseClick(d->btnSaveSubtitle(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(d->lblSubtitleSavedAs()->kxText(), QStringLiteral("The Matrix (German).srt"),
                              kWaitMs);
    QVERIFY(QFile::exists(target));
    QVERIFY(d->lblSubtitleSavedAs()->kxBold());
    Shot(page, QStringLiteral("saved"));
    // Opened with the desktop's default, checked for nothing first: also
    // where this program is the only one that claims subtitle files.
    desktop.defaultApps->programs.insert(target, QCoreApplication::applicationFilePath());
    QTest::mouseClick(d->lblSubtitleSavedAs(), Qt::LeftButton, {}, OverText(d->lblSubtitleSavedAs()));
    QCOMPARE(opened, QStringList{target + " in front"});
    QTest::mouseClick(d->lblSubtitleSavedAs(), Qt::RightButton, {}, OverText(d->lblSubtitleSavedAs()));
    QCOMPARE(desktop.revealed->revealed, QStringList{target});

    opened.clear();
    QTest::mouseClick(d->lblImdbId(), Qt::LeftButton, {}, OverText(d->lblImdbId()));
    QCOMPARE(opened, QStringList{QStringLiteral("https://imdb.test/title/tt0133093/")});

    // The thumbnail: the title page, and the large poster from its badge.
    opened.clear();
    CoverThumb::EyeBadge();
    Canvas *thumb = page.cvsCoverArtThumb();
    page.CoverThumbnail()->MouseEnter();
    QTest::mouseClick(thumb, Qt::LeftButton, {}, QPoint(100, 150));
    QTest::mouseClick(thumb, Qt::LeftButton, {}, QPoint(12, 12));
    QCOMPARE(opened, (QStringList{QStringLiteral("https://imdb.test/title/tt0133093/"),
                                  server->httpsUrl("/p/matrix_.jpg").toString()}));
  }

  // An episode: its title in the second line, the text from its season and
  // episode, and its series' squared poster.
  void episode()
  {
    cntSearch page;
    QVERIFY(Search(page, kEpisode, 1));
    QCOMPARE(page.lblMetaData2()->kxText(), QStringLiteral("Winter Is Coming"));
    QVERIFY(page.MetaText()->toPlainText().startsWith(QStringLiteral("Season: 1\nEpisode: 1\n")));
    QTRY_VERIFY_WITH_TIMEOUT(page.bCoverShown, kWaitMs);
    QVERIFY(Globals::dicGlbCoverArt.contains(server->httpsUrl("/p/got_square.png").toString()));
    page.lbxSubsFound()->SetListIndex(0);
    Shot(page, QStringLiteral("episode"));
  }

  // Before the record of a new id arrives its result shows, but no title
  // lines, text or poster of the title shown before.
  void titleBeforeItsRecord()
  {
    cntSearch page;
    QVERIFY(Search(page, kMatrix, 2));
    QTRY_VERIFY_WITH_TIMEOUT(page.bCoverShown, kWaitMs);
    qputenv("QUOROS_HOLD_META", m_harness.path(QStringLiteral("meta.release")).toUtf8());
    page.txtIMDb()->setText(kEpisode);
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsFoundRows()->Count(), 1, kWaitMs);
    page.lbxSubsFound()->SetListIndex(0);
    QVERIFY(!page.cntDetails()->isHidden());
    QCOMPARE(page.cntDetails()->lblImdbId()->kxText(), kEpisode);
    QVERIFY(page.lblMetaData1()->isHidden() && page.lblMetaData1()->kxText().isEmpty());
    QVERIFY(page.MetaText()->toPlainText().isEmpty());
    QVERIFY(page.oCurrentPosterImage.isNull());
    Shot(page, QStringLiteral("waiting"));
    QFile release(m_harness.path(QStringLiteral("meta.release")));
    QVERIFY(release.open(QIODevice::WriteOnly));
    release.close();
    QTRY_COMPARE_WITH_TIMEOUT(page.lblMetaData1()->kxText(), QStringLiteral("Game of Thrones"), kWaitMs);
    qunsetenv("QUOROS_HOLD_META");
  }

  // A title typed letter by letter: the suggestion site (here the local
  // server) names it, the first suggestion's id goes into the id field, and
  // the title's results and metadata show.
  void typedTitleIsListed()
  {
    QStringList keys;
    server->setFallback([&keys](const LocalHttpServer::Request &request) {
      LocalHttpServer::Response r;
      const QString key = request.path.section(QLatin1Char('/'), -1).remove(QStringLiteral(".json"));
      keys << key;
      if (!QStringLiteral("thematrix").startsWith(key)) {
        r.status = 403;
        return r;
      }
      r.contentType = "application/javascript";
      r.body = "imdb$" + key.toUtf8()
               + "({\"d\":[{\"l\":\"The Matrix\",\"id\":\"tt0133093\",\"q\":\"feature\",\"y\":1999}]})";
      return r;
    });
    qputenv("QUORLIGHT_SUGGEST_SITE", server->httpsUrl("/").toString().toUtf8());
    auto page = std::make_unique<cntSearch>();
    page->resize(1100, 640);
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    page->txtIMDbSearch()->setFocus();
    QTest::keyClicks(page->txtIMDbSearch(), QStringLiteral("The Ma"));
    QTRY_COMPARE_WITH_TIMEOUT(page->txtIMDb()->text(), kMatrix, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page->SubsFoundRows()->Count(), 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page->lblMetaData1()->kxText(), QStringLiteral("The Matrix"), kWaitMs);
    QVERIFY(!keys.isEmpty());
    QCOMPARE(page->SuggestionRows()->Count(), 1);
    Shot(*page, QStringLiteral("typed"));
    qunsetenv("QUORLIGHT_SUGGEST_SITE");
  }

  void postersThatFail_data()
  {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::newRow("not a picture") << kSlow << "Back to the Future";
    QTest::newRow("another scheme") << "0000042" << "Elsewhere";
  }
  // A poster that is no picture, or whose address has another scheme,
  // leaves the placeholder and the title's text.
  void postersThatFail()
  {
    QFETCH(QString, id);
    QFETCH(QString, title);
    auto page = std::make_unique<cntSearch>();
    page->show();
    page->txtIMDb()->setText(id);
    QTRY_VERIFY_WITH_TIMEOUT(Globals::dicGlbMetaData.contains(id), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page->lblMetaData1()->kxText(), title, kWaitMs);
    settlePosters();
    QVERIFY(Globals::dicGlbCoverArt.isEmpty());
    QVERIFY(!page->bCoverShown && page->oCurrentPosterImage.isNull());
    QCOMPARE(page->cBorderColor, QColor(192, 192, 192));
  }
};

QUOR_TEST_MAIN(tst_SearchDetailsRoad)
#include "tst_SearchDetailsRoad.moc"
