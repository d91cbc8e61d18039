// The episode lists of a series from the OMDb service, against a local
// HTTPS server: the season requests, the records kept, the refresh of the
// panel on screen, and every way a lookup ends.
#include "common/LocalHttpsServer.h"
#include "common/MainWindowFixture.h"
#include "common/TestMain.h"
#include "common/TestWait.h"
#include "download/MainLoopWatch.h"

#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "state/records/structMetaDataEpisodes.h"
#include "services/WebFetch.h"
#include "services/WebHosts.h"
#include "title/clsMyGetEpisodes.h"
#include "mainwindow/frmMain.h"
#include "state/TitleCaches.h"
#include "mainwindow/PagePanel.h"
#include "mainwindow/frmMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using Response = LocalHttpServer::Response;

Response json(const QJsonObject &object, int status = 200)
{
  Response r;
  r.status = status;
  r.contentType = "application/json; charset=utf-8";
  r.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
  return r;
}

QJsonObject season(const QString &number, const QString &total, const QJsonArray &episodes)
{
  return {{"Title", "Game of Thrones"}, {"Season", number}, {"totalSeasons", total},
          {"Episodes", episodes}, {"Response", "True"}};
}

QJsonObject episode(const QString &number, const QString &title, const QString &imdb)
{
  return {{"Title", title}, {"Released", "2011-04-17"}, {"Episode", number}, {"imdbRating", "8.9"}, {"imdbID", imdb}};
}

QStringList records()
{
  QStringList out;
  for (const auto &e : Globals::oGlbMetaDataEpisodes)
    out << QStringList{e->sSeriesImdb, e->sImdb, e->sSeason, e->sEpisode, e->sTitle}.join(QLatin1Char('|'));
  return out;
}

} // namespace

class tst_Episodes : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase()
  {
    LocalHttpsServer::TrustTestCertificate();
    Globals::oGlbPrefs = std::make_shared<KxPrefs>(true);
    Globals::sGlbUserAgentFake = QStringLiteral("Mozilla/5.0 (Test)");
  }

  void init()
  {
    server = std::make_unique<LocalHttpsServer>();
    QVERIFY(server->listen());
    Globals::oGlbPrefs->SaveKey(QString::fromLatin1(WebHosts::kOmdbHostKey), server->hostAndPort());
    Globals::bGlbIsClosing = false;
    Globals::oGlbMetaDataEpisodes.clear();
    clsMyGetEpisodes::oSeriesDone().clear();
    refreshed.clear();
    // The Search page rebuilds its episode list while it is on screen.
    announcement = connect(TitleCaches::instance(), &TitleCaches::EpisodesStored, this, [this](const QString &id) {
      if (!frmMain::hasInstance() || frmMain::instance()->ShownPage() == PageId::Search)
        refreshed << id;
    });
  }

  void cleanup()
  {
    // No answer of this test may reach the next one.
    QTRY_COMPARE_WITH_TIMEOUT(clsMyGetEpisodes::Underway(), 0, TestSupport::kWaitMs);
    disconnect(announcement);
  }

  // A series of two seasons: both are asked for in turn with the built-in
  // key and the browser's headers, their episodes are kept in order under
  // the season asked for, and the Search page on screen rebuilds its list
  // once. The series is not looked up again.
  void twoSeasonSeries()
  {
    server->route("/", [](const LocalHttpServer::Request &request) {
      if (request.query.queryItemValue("Season") == "1")
        return json(season("1", "2", {episode("1", "Winter Is Coming", "tt1480055"),
                                      episode("2", "The Kingsroad", "tt1668746")}));
      return json(season("2", "2", {episode("1", "The North Remembers", "tt1971833")}));
    });
    clsMyGetEpisodes::GetEpisodes("0944947", QString());
    QTRY_COMPARE_WITH_TIMEOUT(refreshed, QStringList{"0944947"}, TestSupport::kWaitMs);
    QCOMPARE(records(), (QStringList{"0944947|1480055|1|1|Winter Is Coming", "0944947|1668746|1|2|The Kingsroad",
                                     "0944947|1971833|2|1|The North Remembers"}));
    const QList<LocalHttpServer::Request> requests = server->requests();
    QCOMPARE(requests.size(), 2);
    for (int i = 0; i < 2; ++i) {
      QCOMPARE(requests[i].query.toString(), QStringLiteral("apikey=e3b05f27&i=tt0944947&Season=%1").arg(i + 1));
      QCOMPARE(requests[i].headers.value("connection").toLower(), QByteArray("keep-alive"));
      QCOMPARE(requests[i].headers.value("user-agent"), QByteArray("Mozilla/5.0 (Test)"));
    }

    clsMyGetEpisodes::GetEpisodes("0944947", QString());
    QCOMPARE(WebFetch::Underway(), 0);
    QCOMPARE(server->requests().size(), 2);
  }

  void seasonAsked_data()
  {
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("season");
    QTest::addColumn<QString>("query");
    QTest::newRow("no season") << "0944947" << "" << "i=tt0944947&Season=1";
    QTest::newRow("season 0") << "0944947" << "0" << "i=tt0944947&Season=1";
    QTest::newRow("not a number") << "0944947" << "x" << "i=tt0944947&Season=1";
    QTest::newRow("season 3") << "0944947" << "3" << "i=tt0944947&Season=3";
    QTest::newRow("00 as given") << "0944947" << "00" << "i=tt0944947&Season=00";
    QTest::newRow("long id as given") << "12345678" << "" << "i=tt12345678&Season=1";
    QTest::newRow("empty id") << "" << "" << "";
    QTest::newRow("id not a number") << "abc" << "" << "";
  }
  // The season and id of the request; an id that is not a number sends
  // nothing, and is recorded as looked up all the same.
  void seasonAsked()
  {
    QFETCH(QString, series);
    QFETCH(QString, season);
    QFETCH(QString, query);
    server->route("/", json({{"Response", "False"}, {"Error", "Series or season not found!"}}));
    const QString key = Globals::oGlbPrefs->LoadKey(QString::fromLatin1(WebHosts::kOmdbApiKeyKey), QString());
    QVERIFY(key.isEmpty());  // the built-in key is in force
    clsMyGetEpisodes::GetEpisodes(series, season);
    if (query.isEmpty()) {
      QCOMPARE(WebFetch::Underway(), 0);
      QCOMPARE(server->requests().size(), 0);
    } else {
      QTRY_COMPARE_WITH_TIMEOUT(server->requests().size(), 1, TestSupport::kWaitMs);
      QCOMPARE(server->requests().first().query.toString(), QStringLiteral("apikey=e3b05f27&") + query);
    }
    QVERIFY(clsMyGetEpisodes::oSeriesDone().contains(series));
  }

  void answersThatEndTheLookup_data()
  {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<int>("kept");
    const QJsonArray one{episode("1", "Pilot", "tt0000101")};
    const auto bytes = [](const QJsonObject &o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); };
    QTest::newRow("not found") << 404 << bytes(season("1", "2", one)) << false << 0;
    QTest::newRow("empty body") << 200 << QByteArray() << false << 0;
    QTest::newRow("not JSON") << 200 << QByteArray("<html>busy</html>") << false << 0;
    QTest::newRow("not UTF-8") << 200 << QByteArray("{\"Response\":\"True\xff\"}") << false << 0;
    QTest::newRow("no answer to the question") << 200 << bytes({{"Error", "busy"}}) << false << 0;
    QTest::newRow("refused") << 200 << bytes({{"Response", "False"}, {"Error", "Request limit reached!"}}) << true << 0;
    QTest::newRow("no episodes") << 200 << bytes({{"Response", "True"}, {"Season", "1"}, {"totalSeasons", "2"}})
                                 << false << 0;
    QTest::newRow("no season count") << 200 << bytes({{"Response", "True"}, {"Season", "1"}, {"Episodes", one}})
                                     << false << 1;
    QTest::newRow("last season") << 200 << bytes(season("1", "1", one)) << true << 1;
    QTest::newRow("an item that is not an object") << 200 << bytes(season("1", "2", {one.first(), 7})) << false << 1;
  }
  // Each of these answers ends the lookup after one request: the refused
  // and the complete ones rebuild the list on screen.
  void answersThatEndTheLookup()
  {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, refresh);
    QFETCH(int, kept);
    Response r;
    r.status = status;
    r.body = body;
    server->route("/", r);
    clsMyGetEpisodes::GetEpisodes("0000100", QString());
    // The lookup has ended once no season request is in hand.
    QTRY_COMPARE_WITH_TIMEOUT(clsMyGetEpisodes::Underway(), 0, TestSupport::kWaitMs);
    QCOMPARE(refreshed, refresh ? QStringList{"0000100"} : QStringList());
    QCOMPARE(server->requests().size(), 1);
    QCOMPARE(Globals::oGlbMetaDataEpisodes.size(), kept);
  }

  // A count of seasons the service does not know ("N/A") names no last
  // season: the seasons are asked for in turn until the service refuses
  // one, and the list on screen is rebuilt then.
  void unknownSeasonCountGoesOnUntilRefused()
  {
    server->route("/", [](const LocalHttpServer::Request &request) {
      const QString number = request.query.queryItemValue("Season");
      if (number == "3")
        return json({{"Response", "False"}, {"Error", "Series or season not found!"}});
      return json(season(number, "N/A", {episode("1", "E" + number, "tt000081" + number)}));
    });
    clsMyGetEpisodes::GetEpisodes("0000800", QString());
    QTRY_COMPARE_WITH_TIMEOUT(refreshed, QStringList{"0000800"}, TestSupport::kWaitMs);
    QCOMPARE(server->requests().size(), 3);
    QCOMPARE(records(), (QStringList{"0000800|0000811|1|1|E1", "0000800|0000812|2|1|E2"}));
  }

  // A service that keeps answering cannot keep the lookup going: while its
  // season differs from its count, it is asked for the next one, but never
  // beyond the bound.
  void lookupIsBounded()
  {
    // Always season 1 of 3, whatever is asked.
    server->route("/", json(season("1", "3", {})));
    clsMyGetEpisodes::GetEpisodes("0000200", QString());
    QTRY_COMPARE_WITH_TIMEOUT(refreshed, QStringList{"0000200"}, 60000);
    QCOMPARE(server->requests().size(), int(clsMyGetEpisodes::kMaxSeasons));

    // Every season found, of thousands.
    refreshed.clear();
    server->route("/", [](const LocalHttpServer::Request &request) {
      return json(season(request.query.queryItemValue("Season"), "5000", {}));
    });
    clsMyGetEpisodes::GetEpisodes("0000300", QString());
    QTRY_COMPARE_WITH_TIMEOUT(refreshed, QStringList{"0000300"}, 60000);
    QCOMPARE(server->requests().size() - int(clsMyGetEpisodes::kMaxSeasons), int(clsMyGetEpisodes::kMaxSeasons));
  }

  // An episode known already, of whatever series, keeps its record; items
  // without an id leave it empty, and the second such item is skipped.
  void knownEpisodesAreKept()
  {
    auto known = std::make_shared<structMetaDataEpisodes>();
    known->sSeriesImdb = "0000999";
    known->sImdb = "0000401";
    known->sTitle = "Kept";
    Globals::oGlbMetaDataEpisodes.append(known);
    const QJsonArray items{episode("1", "Again", "tt0000401"), QJsonObject{{"Title", "No id"}},
                           QJsonObject{{"Title", "No id either"}}, episode("4", "New", "tt0000404")};
    server->route("/", json(season("1", "1", items)));
    clsMyGetEpisodes::GetEpisodes("0000400", QString());
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.size(), 1, TestSupport::kWaitMs);
    QCOMPARE(records(), (QStringList{"0000999|0000401|||Kept", "0000400||1||No id", "0000400|0000404|1|4|New"}));
  }

  // A season of many thousands of episodes, some of them twice and one
  // known already, is merged as a small one is (by episode id, in the
  // answer's order), while the window keeps turning.
  void largeSeasonIsMergedWhileTheWindowTurns()
  {
    constexpr int kEpisodes = 30000;
    auto known = std::make_shared<structMetaDataEpisodes>();
    known->sSeriesImdb = "0000999";
    known->sImdb = "5000000";
    known->sTitle = "Kept";
    Globals::oGlbMetaDataEpisodes.append(known);
    QStringList expected{"0000999|5000000|||Kept"};
    QJsonArray items;
    QString id;
    for (int i = 0; i < kEpisodes; ++i) {
      // Every tenth item repeats the id of the one before it.
      const bool repeat = i % 10 == 9;
      if (!repeat)
        id = QString::number(5000000 + i);
      const QString number = QString::number(i + 1);
      items.append(QJsonObject{{"Title", "E" + number}, {"Episode", number}, {"imdbID", "tt" + id}});
      if (!repeat && i > 0)
        expected << QStringLiteral("0000700|%1|1|%2|E%2").arg(id, number);
    }
    const Response answer = json(season("1", "1", items));
    QVERIFY(answer.body.size() < 2 * 1024 * 1024);
    server->route("/", answer);
    MainLoopWatch watch;
    clsMyGetEpisodes::GetEpisodes("0000700", QString());
    QTRY_COMPARE_WITH_TIMEOUT(refreshed, QStringList{"0000700"}, TestSupport::kWaitMs);
    QCOMPARE(records(), expected);
    QVERIFY2(watch.LongestStallMs() < 3000, qPrintable(QString::number(watch.LongestStallMs())));
  }

  // Only the page that the main window shows rebuilds its list, and an
  // answer that arrives while the application closes does nothing.
  void refreshFollowsThePageOnScreen()
  {
    MainWindowFixture window;
    window.Install();
    window.SetStored({{QString::fromLatin1(WebHosts::kOmdbHostKey), server->hostAndPort()}});
    window.Open()->MainPanel()->setValue(0);
    server->route("/", json(season("1", "1", {episode("1", "Pilot", "tt0000501")})));
    clsMyGetEpisodes::GetEpisodes("0000500", QString());
    QTRY_COMPARE_WITH_TIMEOUT(clsMyGetEpisodes::Underway(), 0, TestSupport::kWaitMs);
    QCOMPARE(Globals::oGlbMetaDataEpisodes.size(), 1);
    QVERIFY(refreshed.isEmpty());

    window.Window()->MainPanel()->setValue(4);
    clsMyGetEpisodes::GetEpisodes("0000510", QString());
    QTRY_COMPARE_WITH_TIMEOUT(refreshed, QStringList{"0000510"}, TestSupport::kWaitMs);

    // The application starts closing while the request is on its way.
    server->route("/", [](const LocalHttpServer::Request &) {
      Globals::bGlbIsClosing = true;
      return json(season("1", "1", {episode("1", "Pilot", "tt0000601")}));
    });
    clsMyGetEpisodes::GetEpisodes("0000600", QString());
    QTRY_COMPARE_WITH_TIMEOUT(clsMyGetEpisodes::Underway(), 0, TestSupport::kWaitMs);
    QCOMPARE(server->requests().size(), 3);
    QCOMPARE(Globals::oGlbMetaDataEpisodes.size(), 1);
    QCOMPARE(refreshed.size(), 1);
    window.Close();
    Globals::oGlbPrefs = std::make_shared<KxPrefs>(true);
  }

private:
  std::unique_ptr<LocalHttpsServer> server;
  QStringList refreshed;
  QMetaObject::Connection announcement;
};

QUOR_TEST_MAIN(tst_Episodes)
#include "tst_Episodes.moc"
