/*
 * Tests MetaParser, which turns "meta" answer lines into structMetaData records stored by id in
 * Globals::dicGlbMetaData and then announces them through TitleCaches::MetaDataStored. init builds
 * a fresh fixture, clears the caches, pins today's date, and swaps TitleFetchLinks' poster and
 * episode hooks for lambdas that record their arguments. It also connects to MetaDataStored,
 * adding "search" when the last stored id equals searchId and "status" on each announcement. Some
 * tests drive the real helper through AskMeta's JobQueue, so they wait on the event loop; others
 * call MetaParser::Record or Completed directly and check the results at once.
 */
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "common/QuorosFixture.h"

#include "helpers/HelperAnswer.h"
#include "helpers/HelperArgs.h"
#include "helpers/MetaParser.h"
#include "helpers/TitleFetchLinks.h"
#include "state/TitleCaches.h"
#include "util/SingleActionTimer.h"
#include "jobs/JobQueue.h"
#include "jobs/clsMyShellGetMetadata.h"
#include "jobs/ShellLauncher.h"
#include "util/structCoverArt.h"

namespace {

// The date every release fallback resolves to, shown in the data as "5 Mar 2024".
const QDate kToday(2024, 3, 5);

// A meta line: the given fields over a plain movie record.
QString MetaLine(const QHash<int, QString> &changes = {}, int count = MetaParser::kFields)
{
  // Starts from count empty fields; the default of kFields gives a full line, while a smaller
  // count such as 26 gives a cut-short line.
  QStringList f(count);
  f[0] = QStringLiteral("meta");
  // Base movie values by field index; only indexes below count are written, so a short line keeps
  // just the leading ones.
  const QHash<int, QString> movie{{1, "rec1"}, {2, "Title"}, {6, "1 Jan 2000"}, {7, "1"}, {8, "2"},
                                  {18, "https://p.test/a.jpg"}, {23, "1234567"}, {24, ""}, {25, "movie"}};
  for (auto it = movie.begin(); it != movie.end(); ++it)
    if (it.key() < count)
      f[it.key()] = it.value();
  // Changes are written without a range check, so callers must keep their indexes below count.
  for (auto it = changes.begin(); it != changes.end(); ++it)
    f[it.key()] = it.value();
  // Fields are joined with the same "{|}" separator that HelperAnswer::Fields splits on.
  return f.join(QStringLiteral("{|}"));
}

// A panel that counts its metadata refreshes.
class Panel : public QObject
{
public:
  // Stands in for a panel's refresh slot; the deferred-refresh test reads the count.
  void UpdMetaData() { ++iRefreshes; }
  int iRefreshes = 0;
};

} // namespace

class tst_MetaParser : public QObject
{
  Q_OBJECT

private slots:
  void init()
  {
    // A new fixture for each test; cleanup destroys it after the job queue.
    fixture = std::make_unique<QuorosFixture>();
    Globals::dicGlbMetaData.clear();
    Globals::dicGlbCoverArt.clear();
    // Pinning today makes the N/A and invalid-date fallbacks give a fixed value, for example "31
    // Feb 1999" becomes "5 Mar 2024".
    MetaParser::fnToday = [] { return kToday; };
    posters.clear();
    episodes.clear();
    refreshed.clear();
    // Both hooks only record their arguments, so no poster or episode request goes out, and tests
    // compare the lists instead.
    TitleFetchLinks::fnRequestPoster = [this](const QString &address) { posters << address; };
    TitleFetchLinks::fnGetEpisodes = [this](const QString &series, const QString &season) {
      episodes << series + QLatin1Char('/') + season;
    };
    // A page that waits for one title, and the status bar that counts them all.
    announcement = connect(TitleCaches::instance(), &TitleCaches::MetaDataStored, this, [this](const QString &last) {
      // "search" is added only when the announced last id equals searchId; "status" is added for
      // every announcement.
      if (last == searchId)
        refreshed << QStringLiteral("search");
      refreshed << QStringLiteral("status");
    });
  }

  void cleanup()
  {
    // Disconnect first so the lambda capturing this cannot fire during teardown, then drop the
    // queue before the fixture it runs against.
    disconnect(announcement);
    metaJobs.reset();
    fixture.reset();
  }

  // A real answer of the stand-in, asked for as every panel asks: the
  // record under its id, the date and poster rules, the poster fetched and
  // the panels refreshed; the debug log shows the answer as it came.
  void realAnswer()
  {
    // SignOn must succeed before a helper can be asked.
    QVERIFY(QuorosFixture::SignOn());
    DebugLog::SetOn(true);
    AskMeta(QStringLiteral("0133093"));
    // The answer arrives asynchronously through the job queue, so the check waits for the record
    // to appear.
    QTRY_VERIFY_WITH_TIMEOUT(Globals::dicGlbMetaData.contains("0133093"), TestSupport::kWaitMs);
    const structMetaData &m = *Globals::dicGlbMetaData.value("0133093");
    QCOMPARE(m.sTitle, QStringLiteral("The Matrix"));
    QCOMPARE(m.sReleased, QStringLiteral("7 Apr 1999"));
    QCOMPARE(m.sPosterUrl, QStringLiteral("https://img.test/matrix_V1_SX500.jpg"));
    QCOMPARE(m.sImdbID, QStringLiteral("0133093"));
    QCOMPARE(m.sImdbID_Original, QStringLiteral("0133093"));
    QCOMPARE(m.sTag, QStringLiteral("0133093"));
    QCOMPARE(m.sSeriesID, QStringLiteral("0000000"));
    QCOMPARE(m.sType, QStringLiteral("movie"));
    QCOMPARE(m.sPlot, QStringLiteral("A hacker learns the truth."));
    QCOMPARE(m.sImdbRating, QStringLiteral("8.7"));
    QCOMPARE(posters, QStringList{m.sPosterUrl});
    QCOMPARE(episodes, QStringList());
    // searchId is still empty in this first request, so only the status bar is refreshed.
    QCOMPARE(refreshed, QStringList{"status"});
    // Waits for the queue to drain before reading the debug log, so the whole answer entry and the
    // poster request have been written.
    QTRY_COMPARE_WITH_TIMEOUT(metaJobs->Running(), 0, 20000);
    // The entry must show the process id line, then the meta line ending in "movie{|}", then a
    // blank line.
    QVERIFY2(DebugLog::Text().contains(QRegularExpression("\\n\\d+:\\nmeta\\{\\|\\}.*\\{\\|\\}movie\\{\\|\\}\\n\\n")),
             qPrintable(DebugLog::Text()));
    QVERIFY(DebugLog::Text().contains("URL Request: https://img.test/matrix_V1_SX500.jpg\n"));
    QVERIFY(!DebugLog::Text().contains(Globals::sGlbVcToken));

    // Set before the second request so that this episode's announcement also adds "search".
    searchId = QStringLiteral("1480055");
    AskMeta(QStringLiteral("1480055"));
    QTRY_VERIFY_WITH_TIMEOUT(Globals::dicGlbMetaData.contains("1480055"), TestSupport::kWaitMs);
    const structMetaData &e = *Globals::dicGlbMetaData.value("1480055");
    QCOMPARE(e.sType, QStringLiteral("episode"));
    QCOMPARE(e.sEpisodeTitle, QStringLiteral("Winter Is Coming"));
    QCOMPARE(e.sSeason, QStringLiteral("1"));
    QCOMPARE(e.sSeriesID, QStringLiteral("0944947"));
    QCOMPARE(e.sReleased, QStringLiteral("5 Mar 2024"));  // "N/A": today
    QCOMPARE(e.sSeriesPosterUrl, QStringLiteral("https://img.test/got_V1_SX500.jpg"));
    QCOMPARE(e.sSeriesPosterUrlSquared, QStringLiteral("https://img.test/got_square.jpg"));
    QCOMPARE(posters.last(), e.sSeriesPosterUrlSquared);
    // An episode with a series id and an empty season asks for "0944947/".
    QCOMPARE(episodes, QStringList{"0944947/"});
    QCOMPARE(refreshed, (QStringList{"status", "search", "status"}));
  }

  // A helper that says nothing: the debug log shows its output exactly as
  // read, empty, under its process id; nothing is stored and the panels are
  // still refreshed.
  void silentAnswerIsLoggedAsRead()
  {
    QVERIFY(QuorosFixture::SignOn());
    ScopedEnv silent("QUOROS_EMPTY", "meta=1");
    DebugLog::SetOn(true);
    // Only text written after this offset belongs to this test's entry.
    const qsizetype logged = DebugLog::Text().size();
    AskMeta(QStringLiteral("0133093"));
    QTRY_COMPARE_WITH_TIMEOUT(refreshed, QStringList{"status"}, TestSupport::kWaitMs);
    QVERIFY(Globals::dicGlbMetaData.isEmpty());
    const QString entry = DebugLog::Text().mid(logged);
    // The entry ends with a line of 34 dashes, the process id line, the empty output and a blank
    // line.
    QVERIFY2(QRegularExpression("-{34}\\n\\d+:\\n\\n$").match(entry).hasMatch(), qPrintable(entry));
    QVERIFY2(!entry.contains("Error Code 5"), qPrintable(entry));
  }

  // A helper that cannot start (there, but not executable): the run tells
  // it with a record of its own, which the debug log never shows; the entry
  // is what the helper wrote, nothing; nothing is stored.
  void helperThatCannotStartLogsNothingOfItsOwn()
  {
    // A helper script that exists but has only owner read and write permission, so it cannot be
    // executed.
    QTemporaryDir helpers;
    QFile quoros(helpers.filePath(QStringLiteral("quoros")));
    QVERIFY(quoros.open(QIODevice::WriteOnly));
    quoros.write("#!/bin/sh\necho 'meta{|}x'\n");
    quoros.close();
    QVERIFY(quoros.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // Points the helper folder at the temporary directory for as long as this object lives.
    ScopedEnv folder("QUORLIGHT_HELPERS", QFile::encodeName(helpers.path()));
    DebugLog::SetOn(true);
    const qsizetype logged = DebugLog::Text().size();
    AskMeta(QStringLiteral("0133093"));
    QTRY_COMPARE_WITH_TIMEOUT(refreshed, QStringList{"status"}, TestSupport::kWaitMs);
    QVERIFY(Globals::dicGlbMetaData.isEmpty());
    const QString entry = DebugLog::Text().mid(logged);
    QVERIFY2(QRegularExpression("-{34}\\n\\d+:\\n\\n$").match(entry).hasMatch(), qPrintable(entry));
    // The start-failure record must not appear in the logged entry.
    QVERIFY2(!entry.contains("Unable to locate"), qPrintable(entry));
  }

  // The conversions of single fields.
  void fieldRules_data()
  {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("stored");
    // Ids are padded on the left to seven digits: "123456" becomes "0123456", eight digits stay as
    // given, and an id without digits becomes "0000000".
    QTest::newRow("id of six digits") << 23 << "123456" << "sImdbID" << "0123456";
    QTest::newRow("id of eight digits") << 23 << "12345678" << "sImdbID" << "12345678";
    QTest::newRow("id without digits") << 23 << "tt1" << "sImdbID" << "0000000";
    QTest::newRow("empty series id") << 24 << "" << "sSeriesID" << "0000000";
    QTest::newRow("day with a zero") << 6 << "07 Apr 1999" << "sReleased" << "7 Apr 1999";
    QTest::newRow("release N/A") << 6 << "N/A" << "sReleased" << "5 Mar 2024";
    QTest::newRow("no such day") << 6 << "31 Feb 1999" << "sReleased" << "5 Mar 2024";
    QTest::newRow("no month") << 6 << "7" << "sReleased" << "5 Mar 2024";
    QTest::newRow("season with a zero") << 7 << "01" << "sSeason" << "1";
    QTest::newRow("season N/A") << 7 << "N/A" << "sSeason" << "0";
    QTest::newRow("episode N/A") << 8 << "N/A" << "sEpisode" << "0";
    QTest::newRow("kind") << 25 << "Movie" << "sType" << "movie";
    // The scheme becomes https and only the first "_V1_SX300" changes to "_V1_SX500"; the squared
    // poster in row 26 is kept exactly as given.
    QTest::newRow("poster") << 18 << "HTTP://x.test/a_V1_SX300_V1_SX300.jpg" << "sPosterUrl"
                            << "https://x.test/a_V1_SX500_V1_SX300.jpg";
    QTest::newRow("series poster") << 19 << "http://x.test/s_V1_SX300.jpg" << "sSeriesPosterUrl"
                                   << "https://x.test/s_V1_SX500.jpg";
    QTest::newRow("squared poster") << 26 << "http://x.test/q_V1_SX300.jpg" << "sSeriesPosterUrlSquared"
                                    << "http://x.test/q_V1_SX300.jpg";
  }

  void fieldRules()
  {
    QFETCH(int, field);
    QFETCH(QString, given);
    QFETCH(QString, member);
    QFETCH(QString, stored);
    // Builds a full line that differs from the base movie only in the chosen field, then converts
    // it with the pinned date.
    const auto meta = MetaParser::Record(HelperAnswer::Fields(MetaLine({{field, given}})), "tag", kToday);
    // Maps member names to values so that each data row can choose which converted field to
    // compare.
    const QHash<QString, QString> members{{"sImdbID", meta->sImdbID}, {"sSeriesID", meta->sSeriesID},
                                          {"sReleased", meta->sReleased}, {"sSeason", meta->sSeason},
                                          {"sEpisode", meta->sEpisode}, {"sType", meta->sType},
                                          {"sPosterUrl", meta->sPosterUrl},
                                          {"sSeriesPosterUrl", meta->sSeriesPosterUrl},
                                          {"sSeriesPosterUrlSquared", meta->sSeriesPosterUrlSquared}};
    QCOMPARE(members.value(member), stored);
    // In every row the original id equals the converted id.
    QCOMPARE(meta->sImdbID_Original, meta->sImdbID);
  }

  void episodeTitleFromTitle()
  {
    // With the kind set to Episode and field 3 empty, the episode title falls back to the main
    // title in field 2.
    const auto meta = MetaParser::Record(HelperAnswer::Fields(MetaLine({{25, "Episode"}, {3, ""}})), "t", kToday);
    QCOMPARE(meta->sType, QStringLiteral("episode"));
    QCOMPARE(meta->sEpisodeTitle, QStringLiteral("Title"));
  }

  // Which lines of an answer are stored, and when the Search panel (its id
  // against the last stored one) is refreshed; the status bar always is.
  void answers_data()
  {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("searchId");
    QTest::addColumn<QStringList>("refreshes");
    const QString a = MetaLine({{23, "1111111"}});
    const QString b = MetaLine({{23, "2222222"}});
    // 26 fields, fewer than kFields, so this line is too short to be a record.
    const QString shortLine = MetaLine({}, 26);
    const QStringList status{"status"};
    // The last stored id, 2222222, equals searchId, so the Search panel is refreshed as well.
    QTest::newRow("two records") << a + "\n" + b << QStringList{"1111111", "2222222"} << "2222222"
                                 << QStringList{"search", "status"};
    QTest::newRow("search on the first") << a + "\n" + b << QStringList{"1111111", "2222222"} << "1111111" << status;
    // A short first line stops all storing, and the empty searchId still matches, so "search" is
    // added.
    QTest::newRow("short line first") << shortLine + "\n" + a << QStringList{} << "" << QStringList{"search", "status"};
    // Lines after a short line are not stored: only 1111111 is kept, and it does not match the
    // empty searchId.
    QTest::newRow("short line after") << a + "\n" + shortLine + "\n" + b << QStringList{"1111111"} << "" << status;
    QTest::newRow("error only") << "error{|}nothing found" << QStringList{} << "x" << status;
    QTest::newRow("other kinds, blank lines") << "tag{|}x\n\n" + a + "\n" << QStringList{"1111111"} << "" << status;
    QTest::newRow("empty") << "" << QStringList{} << "" << QStringList{"search", "status"};
  }

  void answers()
  {
    QFETCH(QString, answer);
    QFETCH(QStringList, stored);
    QFETCH(QString, searchId);
    QFETCH(QStringList, refreshes);
    this->searchId = searchId;
    MetaParser::Completed(answer, answer, 1, "tag");
    QStringList keys = Globals::dicGlbMetaData.keys();
    keys.sort();
    QCOMPARE(keys, stored);
    QCOMPARE(refreshed, refreshes);
  }

  // A cached poster is not fetched again, nor one that is no web address;
  // a later answer for the same id replaces the record.
  void postersAndReplacement()
  {
    // The base poster address is already cached, so it is not fetched, and "N/A" in the second
    // line is not a web address.
    Globals::dicGlbCoverArt.insert("https://p.test/a.jpg", std::make_shared<structCoverArt>());
    const QString twice = MetaLine({{2, "Old"}}) + "\n" + MetaLine({{2, "New"}, {18, "N/A"}});
    MetaParser::Completed(twice, twice, 1, "t");
    QCOMPARE(posters, QStringList());
    // The second line has the same id and replaces the first record.
    QCOMPARE(Globals::dicGlbMetaData.value("1234567")->sTitle, QStringLiteral("New"));
    // Series id 944947 is padded to 0944947; its http poster is fetched as https, and episodes are
    // requested with an empty season.
    const QString series = MetaLine({{24, "944947"}, {19, "http://p.test/s.jpg"}});
    MetaParser::Completed(series, series, 1, "t");
    QCOMPARE(posters, QStringList{"https://p.test/s.jpg"});
    QCOMPARE(episodes, QStringList{"0944947/"});
  }

  // A deferred refresh runs 50 ms later, once for answers close together.
  void deferredRefreshFoldsAnswers()
  {
    // Each announcement schedules an UpdMetaData call; two announcements close together must fold
    // into one pending call.
    Panel download;
    connect(TitleCaches::instance(), &TitleCaches::MetaDataStored, &download,
            [&download] { SingleActionTimer::CallSoon(&download, &Panel::UpdMetaData); });
    MetaParser::Completed(MetaLine(), MetaLine(), 1, "t");
    MetaParser::Completed(MetaLine(), MetaLine(), 2, "t");
    // Nothing has run right after the two answers, and exactly one call is waiting.
    QCOMPARE(download.iRefreshes, 0);
    QCOMPARE(SingleActionTimer::PendingCalls(&download, &Panel::UpdMetaData), 1);
    QTRY_COMPARE_WITH_TIMEOUT(download.iRefreshes, 1, TestSupport::kWaitMs);
    // Nothing left that could refresh it a second time.
    QCOMPARE(SingleActionTimer::PendingCalls(&download, &Panel::UpdMetaData), 0);
  }

private:
  // Sends a "meta" request as every page does: through a job queue whose
  // answers go to the parser.
  void AskMeta(const QString &id7)
  {
    // The queue is created on the first request and connected once, so each answer reaches
    // clsMyShellGetMetadata::Completed exactly one time.
    if (!metaJobs) {
      metaJobs = std::make_unique<JobQueue>(launcher);
      connect(metaJobs.get(), &JobQueue::Answered, this, [](const JobAnswer &answer) {
        clsMyShellGetMetadata::Completed(answer);
      });
    }
    metaJobs->Start(clsMyShellGetMetadata::Request(id7));
  }

  std::unique_ptr<QuorosFixture> fixture;
  // Declared before metaJobs, so the launcher outlives the queue that was built on it.
  ShellLauncher launcher;
  std::unique_ptr<JobQueue> metaJobs;
  QMetaObject::Connection announcement;
  QStringList posters;
  QStringList episodes;
  QStringList refreshed;
  // Compared with the last announced id to decide whether "search" is added.
  QString searchId;
};

QUOR_TEST_MAIN(tst_MetaParser)
#include "tst_MetaParser.moc"
