// The Search page against the stand-in service helper (argument vectors
// recorded) and, for the queue rules, against the fake launcher: an id
// listed and a result saved, the id rules and their faults mended, the
// metadata queue's limit, Clear All and Stop during slow requests.
#include "common/TestMain.h"
#include "common/QuorosFixture.h"
#include "tools/QuorosHarness.h"
#include "mock/FakeHelperLauncher.h"

#include "search/cntSearch.h"
#include "title/SuggestionListModel.h"

#include "jobs/JobQueue.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "util/SingleActionTimer.h"
#include "controls/ListBox.h"
#include "found/SubsFoundModel.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>

namespace {

constexpr int kWaitMs = TestSupport::kWaitMs;

void Release(const QString &file)
{
  QFile released(file);
  QVERIFY(released.open(QIODevice::WriteOnly));
}

} // namespace

class tst_SearchPanel : public QObject
{
  Q_OBJECT

  std::unique_ptr<QuorosFixture> m_quoros;
  QuorosHarness::Fixture m_harness;

  // The catalogue: two subtitles of The Matrix (one English best match, one
  // German), none of the series.
  void WriteCatalogue(const QStringList &hashes = {})
  {
    const QJsonObject matrix{{"imdb", "0133093"}, {"kind", "movie"}, {"title", "The Matrix"}, {"year", "1999"}};
    const QJsonObject catalogue{
      {"anonymousQuota", 5000},
      {"titles", QJsonArray{matrix}},
      {"subtitles",
       QJsonArray{QuorosHarness::subtitle("9001", "0133093", "eng", hashes, QuorosHarness::srt({"Hello there."}), 900),
                  QuorosHarness::subtitle("9002", "0133093", "ger", hashes, QuorosHarness::srt({"Guten Tag."}), 40)}}};
    m_harness.writeCatalogue(catalogue);
    qputenv("QUOROS_CATALOGUE", m_harness.cataloguePath().toUtf8());
    qputenv("QUOROS_STATE", m_harness.path(QStringLiteral("state.json")).toUtf8());
  }

private slots:
  void init()
  {
    DropTypes::Initialize();
    Globals::InitColors();
    Globals::bGlbOverWrite = true;
    Globals::bGlbIncludeLangCode = false;
    Globals::sGlbSearchLangs = {QStringLiteral("eng"), QStringLiteral("ger")};
    Globals::dicGlbMetaData.clear();
    m_quoros = std::make_unique<QuorosFixture>();
    WriteCatalogue();
  }

  void cleanup()
  {
    qunsetenv("QUOROS_HOLD_LIST");
    m_quoros.reset();
  }

  // A typed id lists its results once the field settles, with their marks;
  // Return saves the selected one where the Save dialog says, under any name.
  void typedIdIsListedAndSaved()
  {
    QVERIFY(QuorosFixture::SignOn());
    cntSearch page;
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsFoundRows()->Count(), 2, kWaitMs);
    const QList<QStringList> lists = QuorosFixture::RequestsOf("list", m_quoros->Requests());
    QCOMPARE(lists.size(), 1);
    QCOMPARE(lists.first().mid(0, 3), (QStringList{"list", "-i", "0133093"}));
    QVERIFY(page.SubsFoundRows()->Row(0).sMarks.contains(QLatin1String("YELLOW")));
    QCOMPARE(page.SubsFoundRows()->Heading(0), QStringLiteral("Subtitles Found (2)"));

    const QString target = m_harness.path(QStringLiteral("a \"quoted\" $(name) -o.srt"));
    QString offered;
    page.fnChooseSavePath = [&](const QString &, const QString &suggested) {
      offered = suggested;
      return target;
    };
    page.lbxSubsFound()->SetListIndex(0);
    page.ShellLaunchGet();
    QTRY_VERIFY_WITH_TIMEOUT(page.SubsFoundRows()->Row(0).sMarks.contains(QLatin1String("GREEN")), kWaitMs);
    QVERIFY(QFile::exists(target));
    QCOMPARE(page.iSubsSaved, 1);
    const QStringList get = QuorosFixture::RequestsOf("get", m_quoros->Requests()).value(0);
    QCOMPARE(get.value(2), target);
    QCOMPARE(get.value(4), offered);
    QCOMPARE(offered, page.Result(page.SubsFoundRows()->Row(0).iId)->sMovieReleaseName + ".srt");
  }

  // An 8-character id with a leading zero shows the results of its title.
  void leadingZeroIdShowsItsResults()
  {
    QVERIFY(QuorosFixture::SignOn());
    cntSearch page;
    page.txtIMDb()->setText(QStringLiteral("00133093"));
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsFoundRows()->Count(), 2, kWaitMs);
    QCOMPARE(QuorosFixture::RequestsOf("list", m_quoros->Requests()).first().value(2), QStringLiteral("00133093"));
  }

  // A "list" before the first log-in is refused; its id is not marked as
  // answered, so entering it again after signing on lists it.
  void refusedListLeavesTheIdFree()
  {
    cntSearch page;
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    QTRY_COMPARE_WITH_TIMEOUT(QuorosFixture::RequestsOf("list", m_quoros->Requests()).size(), 1, kWaitMs);
    // The id was marked when its request went out; the refusal, once its
    // answer is read, drops the mark.
    QTRY_VERIFY_WITH_TIMEOUT(!page.dicSubImdbsRequested.contains(QStringLiteral("0133093")), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page.RunningHelpers(), 0, kWaitMs);
    QVERIFY(QuorosFixture::SignOn());
    page.txtIMDb()->setText(QString());
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsFoundRows()->Count(), 2, kWaitMs);
  }

  // A refused id drops the pending list; no "list" goes out for it.
  void refusedIdCancelsThePendingList_data()
  {
    QTest::addColumn<QString>("refused");
    QTest::newRow("six digits") << "013309";
    QTest::newRow("empty") << "";
    QTest::newRow("eight zeros") << "00000000";
  }

  void refusedIdCancelsThePendingList()
  {
    QFETCH(QString, refused);
    auto *launcher = new FakeHelperLauncher;
    cntSearch page(nullptr, std::unique_ptr<HelperLauncher>(launcher));
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    QCOMPARE(SingleActionTimer::PendingCalls(&page, &cntSearch::LaunchList), 1);
    page.txtIMDb()->setText(refused);
    QCOMPARE(SingleActionTimer::PendingCalls(&page, &cntSearch::LaunchList), 0);
    page.LaunchList();
    QVERIFY(launcher->RunWith(QStringLiteral("list")) == 0);
  }

  // The metadata queue sends at most 32 helpers at once, the page's search
  // helpers counted; once one ends, one more goes out.
  void metadataQueueKeepsItsLimit()
  {
    auto *launcher = new FakeHelperLauncher;
    cntSearch page(nullptr, std::unique_ptr<HelperLauncher>(launcher));
    Globals::bGlbVcConnected = true;
    for (int i = 0; i < 40; ++i)
      page.dicMetaRequestsQ.insert(QStringLiteral("09%1").arg(i, 5, 10, QLatin1Char('0')), false);
    page.tmrProcessGetInfo_Action();
    QTRY_COMPARE_WITH_TIMEOUT(page.MetaJobs()->Running(), cntSearch::kMetaLimit, kWaitMs);
    QCOMPARE(launcher->Runs().size(), cntSearch::kMetaLimit);
    launcher->Finish(launcher->Runs().first().iRun, "error{|}nothing found");
    page.tmrProcessGetInfo_Action();
    QTRY_COMPARE_WITH_TIMEOUT(launcher->Runs().size(), cntSearch::kMetaLimit + 1, kWaitMs);
    QCOMPARE(page.MetaJobs()->Running(), cntSearch::kMetaLimit);
  }

  // Clear All during a slow list leaves nothing behind, and another page's
  // metadata request lives on.
  void clearAllDuringSlowRequests()
  {
    QVERIFY(QuorosFixture::SignOn());
    const QString hold = m_harness.path(QStringLiteral("release-list"));
    qputenv("QUOROS_HOLD_LIST", hold.toUtf8());
    auto *other = new FakeHelperLauncher;
    cntSearch otherPage(nullptr, std::unique_ptr<HelperLauncher>(other));
    otherPage.dicMetaRequestsQ.insert(QStringLiteral("0944947"), false);
    otherPage.tmrProcessGetInfo_Action();
    QTRY_COMPARE_WITH_TIMEOUT(otherPage.MetaJobs()->Running(), 1, kWaitMs);

    cntSearch page;
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    QTRY_COMPARE_WITH_TIMEOUT(page.SearchJobs()->Running(), 1, kWaitMs);
    page.ClearAll();
    Release(hold);
    QTRY_COMPARE_WITH_TIMEOUT(page.RunningHelpers(), 0, kWaitMs);
    QCOMPARE(page.SubsFoundRows()->Count(), 0);
    QVERIFY(page.oSubList.isEmpty());
    QVERIFY(page.dicSubImdbsRequested.isEmpty());
    QCOMPARE(page.txtIMDb()->text(), QString());
    QCOMPARE(otherPage.MetaJobs()->Running(), 1);
    QVERIFY(other->Aborted().isEmpty());
  }

  // A suggestion answer lists its titles, puts the first one's id into the
  // id field and queues the titles' metadata.
  void suggestionsFillTheIdField()
  {
    auto *launcher = new FakeHelperLauncher;
    cntSearch page(nullptr, std::unique_ptr<HelperLauncher>(launcher));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.ShowSuggestions({{QStringLiteral("The Matrix"), QStringLiteral("0133093")},
                          {QStringLiteral("The Matrix Reloaded"), QStringLiteral("0234215")}});
    QVERIFY(page.lbxIMDbSearch()->isVisible());
    QCOMPARE(page.txtIMDb()->text(), QStringLiteral("0133093"));
    QVERIFY(page.dicMetaRequestsQ.contains(QStringLiteral("0234215")));
    QVERIFY(page.tmrProcessGetInfo()->isActive());
    page.lbxIMDbSearch()->SetListIndex(1);
    QCOMPARE(page.txtIMDb()->text(), QStringLiteral("0234215"));
  }

  // The Smart Search: a free text is guessed once the typing pauses, and a
  // dropped video is identified by "info"; both answers are cached, so the
  // same text or the same video (by its whole path) asks nothing again.
  void smartSearchByTextAndByDrop()
  {
    const QString video = m_harness.makeVideo(QStringLiteral("movie.mkv"));
    const QString other = m_harness.path(QStringLiteral("other"));
    QVERIFY(QDir().mkpath(other));
    QuorosHarness::Fixture elsewhere;
    const QString twin = elsewhere.makeVideo(QStringLiteral("movie.mkv"));
    WriteCatalogue({QuorosHarness::movieHash(video)});
    QVERIFY(QuorosFixture::SignOn());
    cntSearch page;
    auto count = [this](const char *word) { return QuorosFixture::RequestsOf(word, m_quoros->Requests()).size(); };

    page.txtFileNameGuess()->setText(QStringLiteral("The Matrix"));
    QTRY_COMPARE_WITH_TIMEOUT(page.txtIMDb()->text(), QStringLiteral("0133093"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsFoundRows()->Count(), 2, kWaitMs);
    page.txtFileNameGuess()->setText(QString());
    page.txtFileNameGuess()->setText(QStringLiteral("The Matrix"));
    QCOMPARE(page.txtIMDb()->text(), QStringLiteral("0133093"));
    QCOMPARE(count("guessit"), qsizetype(1));

    page.txtIMDb()->setText(QString());
    page.txtFileNameGuess_DropObject({video});
    QCOMPARE(page.txtFileNameGuess()->text(), QStringLiteral("movie.mkv"));
    QTRY_COMPARE_WITH_TIMEOUT(page.txtIMDb()->text(), QStringLiteral("0133093"), kWaitMs);
    QCOMPARE(count("info"), qsizetype(1));
    page.txtIMDb()->setText(QString());
    page.txtFileNameGuess_DropObject({video});
    QCOMPARE(page.txtIMDb()->text(), QStringLiteral("0133093"));
    QCOMPARE(count("info"), qsizetype(1));
    // Another video of the same name is another video.
    page.txtFileNameGuess_DropObject({twin});
    QTRY_COMPARE_WITH_TIMEOUT(count("info"), qsizetype(2), kWaitMs);
    // A folder or a missing file is not identified.
    page.txtFileNameGuess_DropObject({other});
    page.txtFileNameGuess_DropObject({m_harness.path(QStringLiteral("gone.mkv"))});
    QTRY_COMPARE_WITH_TIMEOUT(page.RunningHelpers(), 0, kWaitMs);
    QCOMPARE(count("info"), qsizetype(2));
  }
};

QUOR_TEST_MAIN(tst_SearchPanel)
#include "tst_SearchPanel.moc"
