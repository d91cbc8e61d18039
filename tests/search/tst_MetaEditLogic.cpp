// The metadata editor's logic without its window: the field rules, the
// release date's split and composition, loading and saving the pages, the
// edit copy and its key, and the change of the cover picture.
#include "common/TestMain.h"

#include "helpers/MetaParser.h"
#include "pages/MetaEditCopy.h"
#include "search/MetaArtwork.h"
#include "search/MetaEditForm.h"
#include "search/MetaFieldRules.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "title/CoverArtMaker.h"
#include "title/clsMyThreadGetHttpArtCompleted.h"
#include "util/structCoverArt.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

namespace {

// Fixed day that stands in for today in every test, so dates that fall back to today, and the year
// list built from it, give the same result on any run.
const QDate kToday(2026, 12, 14);

using Rule = QString (*)(const QString &);

// Builds a fully filled record of the given kind and release text. Season 2 and episode 5 are what
// the saves below turn into the episode title "Episode #2.5", and sImdbID equals sImdbID_Original,
// as in a record that has not been copied for editing.
structMetaData record(const QString &type, const QString &released)
{
  structMetaData m;
  m.sType = type;
  m.sTitle = QStringLiteral("The Title");
  m.sReleased = released;
  m.sSeason = QStringLiteral("2");
  m.sEpisode = QStringLiteral("5");
  m.sEpisodeTitle = QStringLiteral("Pilot");
  m.sGenre = QStringLiteral("Drama");
  m.sActors = QStringLiteral("A, B");
  m.sDirector = QStringLiteral("D");
  m.sWriter = QStringLiteral("W");
  m.sPlot = QStringLiteral("Plot.");
  m.sYear = QStringLiteral("2019");
  m.sImdbID = QStringLiteral("1234567");
  m.sImdbID_Original = QStringLiteral("1234567");
  return m;
}

// Record with every text field set to "N/A", the kind included, while sImdbID and the poster
// fields keep their defaults.
structMetaData allUnknown()
{
  structMetaData m;
  for (QString *field : {&m.sTitle, &m.sReleased, &m.sEpisode, &m.sSeason, &m.sEpisodeTitle, &m.sGenre,
                         &m.sActors, &m.sDirector, &m.sWriter, &m.sPlot, &m.sYear, &m.sType})
    *field = QStringLiteral("N/A");
  return m;
}

// QVERIFY in this void helper only returns from the helper on failure; the failure is still
// recorded against the running test. The file format follows the path's suffix, so ".png" and
// ".jpg" names give real PNG and JPEG files.
void writePicture(const QString &path, QSize size, QColor color)
{
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(color);
  QVERIFY(picture.save(path));
}

} // namespace

// These declarations let the rule pointer, the record and the change callback pass through
// QTest::addColumn and QFETCH. The std::function type must match the one QFETCH names exactly.
Q_DECLARE_METATYPE(Rule)
Q_DECLARE_METATYPE(structMetaData)
Q_DECLARE_METATYPE(std::function<void(MetaEditValues &)>)

class tst_MetaEditLogic : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  // Files made here live in a temporary directory that QTemporaryDir removes when the test object
  // is destroyed.
  QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
  // Runs once before all tests.
  void initTestCase()
  {
    DropTypes::Initialize();
    // Any code that asks MetaParser for today now gets kToday, which keeps the "no date" cases
    // deterministic.
    MetaParser::fnToday = [] { return kToday; };
  }

  // Runs before each test. Emptying both global caches stops the keys one test inserts, such as
  // "E9999999", from being found by the next.
  void init()
  {
    Globals::dicGlbMetaData.clear();
    Globals::dicGlbCoverArt.clear();
  }

  void fieldRules_data()
  {
    // Each row names a rule, the text typed or set into its field, and the text the field must
    // hold afterwards.
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const Rule day = &MetaFieldRules::DayRule;
    const Rule season = &MetaFieldRules::SeasonRule;
    const Rule episode = &MetaFieldRules::EpisodeMask;
    // The day rule keeps a result from 1 to 31. Empty text, zero or letters become "1", anything
    // above 31 becomes "31", and a valid "07" keeps its zero. A digit followed by a letter keeps
    // the digit.
    QTest::newRow("day emptied") << day << "" << "1";
    QTest::newRow("day 0") << day << "0" << "1";
    QTest::newRow("day 00") << day << "00" << "1";
    QTest::newRow("day 32") << day << "32" << "31";
    QTest::newRow("day 45") << day << "45" << "31";
    QTest::newRow("day 99") << day << "99" << "31";
    QTest::newRow("day 31") << day << "31" << "31";
    QTest::newRow("day 07 stays") << day << "07" << "07";
    QTest::newRow("day letters") << day << "ab" << "1";
    QTest::newRow("day set by code 123") << day << "123" << "31";
    QTest::newRow("day digit and letter") << day << "3a" << "3";
    // The season rule clamps to 1..99. "N/A" and empty text give "1", and "250" set by code gives
    // "99".
    QTest::newRow("season emptied") << season << "" << "1";
    QTest::newRow("season 0") << season << "0" << "1";
    QTest::newRow("season 99") << season << "99" << "99";
    QTest::newRow("season N/A") << season << "N/A" << "1";
    QTest::newRow("season set by code 250") << season << "250" << "99";
    // The episode mask only drops characters and never fills in a value. Empty text stays empty,
    // "0" is kept, letters vanish, and "1234" keeps its first three digits.
    QTest::newRow("episode empty") << episode << "" << "";
    QTest::newRow("episode 0") << episode << "0" << "0";
    QTest::newRow("episode letters") << episode << "N/A" << "";
    QTest::newRow("episode four digits") << episode << "1234" << "123";
    QTest::newRow("episode digits then letters") << episode << "12a" << "12";
  }

  void fieldRules()
  {
    QFETCH(Rule, rule);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The rule is applied to the raw text first, then again to its own result, in the next line.
    QCOMPARE(rule(text), expected);
    // A rule's result is left as it is when the field changes again.
    QCOMPARE(rule(expected), expected);
  }

  void monthAndYearRows()
  {
    // The years run from 1920 up to the year after the one passed in. Passing 2026 gives
    // 1920..2027, which is 2027 - 1920 + 1 = 108 rows, written here as 2026 - 1918.
    const QStringList rows = MetaFieldRules::YearRows(2026);
    QCOMPARE(rows.first(), QStringLiteral("1920"));
    QCOMPARE(rows.last(), QStringLiteral("2027"));
    QCOMPARE(rows.size(), 2026 - 1918);
    QStringList sorted = rows;
    // Every row has four digits, so sorting them as strings gives the same order as sorting them
    // as numbers. Equality with the sorted copy proves the list ascends.
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(rows, sorted);
    QCOMPARE(MetaFieldRules::MonthRows().join(QLatin1Char(' ')),
             QStringLiteral("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec"));
  }

  void splitReleased_data()
  {
    // Each row pairs a release text with the date SplitReleased must give for it.
    QTest::addColumn<QString>("released");
    QTest::addColumn<QDate>("date");
    // The text is read as day, month abbreviation and year. The month matches in any case, and a
    // day past the month's end is pulled back to its last day: 2019 is not a leap year, so 31 Feb
    // gives the 28th, while 2020 gives the 29th. A day of 0 becomes the 1st.
    QTest::newRow("plain") << "5 Mar 2019" << QDate(2019, 3, 5);
    QTest::newRow("leading zero") << "05 Mar 2019" << QDate(2019, 3, 5);
    QTest::newRow("month in other case") << "5 mar 2019" << QDate(2019, 3, 5);
    QTest::newRow("31 February") << "31 Feb 2019" << QDate(2019, 2, 28);
    QTest::newRow("31 February, leap year") << "31 Feb 2020" << QDate(2020, 2, 29);
    QTest::newRow("day 0") << "0 Mar 2019" << QDate(2019, 3, 1);
    // A year earlier than the first row of YearRows is still read as it is.
    QTest::newRow("year before the list") << "1 Jan 1899" << QDate(1899, 1, 1);
    // Text that is "N/A", empty, missing a part, in another layout, or with a month or year that
    // cannot be read gives the passed-in today.
    QTest::newRow("N/A") << "N/A" << kToday;
    QTest::newRow("empty") << "" << kToday;
    QTest::newRow("a year alone") << "2019" << kToday;
    QTest::newRow("day and month") << "5 Mar" << kToday;
    QTest::newRow("unknown month") << "5 Foo 2019" << kToday;
    QTest::newRow("other form") << "2019-03-05" << kToday;
    QTest::newRow("year not a number") << "5 Mar abcd" << kToday;
  }

  void splitReleased()
  {
    QFETCH(QString, released);
    QFETCH(QDate, date);
    // SplitReleased takes today as a parameter rather than reading MetaParser::fnToday, so kToday
    // is passed explicitly. ReadReleased is the optional form of the same reading.
    QCOMPARE(MetaFieldRules::SplitReleased(released, kToday), date);
    // Today stands in only for a text that names no date.
    QCOMPARE(MetaFieldRules::ReadReleased(released).value_or(QDate()), date == kToday ? QDate() : date);
  }

  void composeReleased_data()
  {
    // monthRow is the zero-based row in MonthRows, so 0 is Jan and 2 is Mar. A row of -1 stands
    // for no month being picked.
    QTest::addColumn<QString>("day");
    QTest::addColumn<int>("monthRow");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("released");
    // The composed text drops a leading zero ("07" gives "7 Jan 2021") and clamps the day to the
    // month's length: 31 April gives "30 Apr 2019".
    QTest::newRow("plain") << "5" << 2 << "2019" << "5 Mar 2019";
    QTest::newRow("two digits") << "12" << 11 << "2020" << "12 Dec 2020";
    QTest::newRow("leading zero") << "07" << 0 << "2021" << "7 Jan 2021";
    QTest::newRow("31 February") << "31" << 1 << "2019" << "28 Feb 2019";
    QTest::newRow("31 April") << "31" << 3 << "2019" << "30 Apr 2019";
    // With no month or no year ComposeReleased gives no value, which value_or turns into the empty
    // string compared here.
    QTest::newRow("no month") << "5" << -1 << "2019" << "";
    QTest::newRow("no year") << "5" << 2 << "" << "";
  }

  void composeReleased()
  {
    QFETCH(QString, day);
    QFETCH(int, monthRow);
    QFETCH(QString, year);
    QFETCH(QString, released);
    // The optional returned by ComposeReleased is empty for the last two rows, so an empty
    // expected string stands for "no value".
    QCOMPARE(MetaFieldRules::ComposeReleased(day, monthRow, year).value_or(QString()), released);
  }

  void loadShowsTheRecord_data()
  {
    // The columns are the record loaded and the values the editor must show: which page is active,
    // the split release date, season and episode.
    QTest::addColumn<structMetaData>("meta");
    QTest::addColumn<bool>("episodePage");
    QTest::addColumn<QString>("day");
    QTest::addColumn<int>("monthRow");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("season");
    QTest::addColumn<QString>("episode");
    // Only the "episode" kind opens the episode page; "movie" and "series" both show the movie
    // page.
    QTest::newRow("episode") << record("episode", "5 Mar 2019") << true << "5" << 2 << "2019" << "2" << "5";
    QTest::newRow("movie, leading zero") << record("movie", "05 Mar 2019") << false << "5" << 2 << "2019" << "2"
                                         << "5";
    // The release day read from "31 Feb 2019" is shown already clamped as "28" with month row 1.
    QTest::newRow("series") << record("series", "31 Feb 2019") << false << "28" << 1 << "2019" << "2" << "5";
    structMetaData empty;
    // With no date the date fields show kToday split: day "14", month row 11 (December) and year
    // "2026". The season shows "1", the season rule's floor. The episode shows "0" for an empty
    // record but "" for "N/A", since the mask removes the letters.
    QTest::newRow("every field empty") << empty << false << "14" << 11 << "2026" << "1" << "0";
    QTest::newRow("every field N/A") << allUnknown() << false << "14" << 11 << "2026" << "1" << "";
  }

  void loadShowsTheRecord()
  {
    QFETCH(structMetaData, meta);
    // Load fills both pages from the one record, so switching pages later starts from the same
    // data.
    const MetaEditValues values = MetaEditForm::Load(meta, kToday);
    QTEST(values.bEpisode, "episodePage");
    // Title, genre and release date are checked on both pages, so each page must hold the same
    // values.
    for (const MetaEditPage &page : {values.episode, values.movie}) {
      QCOMPARE(page.sTitle, meta.sTitle);
      QCOMPARE(page.sGenre, meta.sGenre);
      QTEST(page.sReleasedDD, "day");
      QTEST(page.iReleasedMM, "monthRow");
      QTEST(page.sReleasedYY, "year");
    }
    // Season and episode sit on MetaEditValues itself rather than on a page, and are shared by
    // both pages.
    QTEST(values.sSeason, "season");
    QTEST(values.sEpisode, "episode");
  }

  // A save without a change writes every field of the page: the kind by the
  // page, the date as it is composed, an empty episode title as its number;
  // a value shown only in place of the record's own (today for no date, a
  // season or episode the field could not hold, a text cut to its field)
  // leaves the record's text.
  void saveWithoutChange_data()
  {
    // The meta column is the record loaded; the other columns are what it must hold after saving
    // the unchanged values.
    QTest::addColumn<structMetaData>("meta");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("released");
    QTest::addColumn<QString>("season");
    QTest::addColumn<QString>("episode");
    QTest::addColumn<QString>("episodeTitle");
    QTest::newRow("movie") << record("movie", "5 Mar 2019") << "movie" << "5 Mar 2019" << "2" << "5" << "Pilot";
    QTest::newRow("series") << record("series", "5 Mar 2019") << "series" << "5 Mar 2019" << "2" << "5"
                            << "Pilot";
    QTest::newRow("episode") << record("episode", "5 Mar 2019") << "episode" << "5 Mar 2019" << "2" << "5"
                             << "Pilot";
    // Saving rewrites "05 Mar 2019" as the composed "5 Mar 2019", even though nothing was edited.
    QTest::newRow("leading zero") << record("movie", "05 Mar 2019") << "movie" << "5 Mar 2019" << "2" << "5"
                                  << "Pilot";
    QTest::newRow("31 February") << record("episode", "31 Feb 2019") << "episode" << "28 Feb 2019" << "2" << "5"
                                 << "Pilot";
    // The all "N/A" record is saved with kind "movie", because its "N/A" kind shows the movie
    // page. Its fields keep "N/A" rather than taking the shown today or season 1.
    QTest::newRow("N/A everywhere") << allUnknown() << "movie" << "N/A" << "N/A" << "N/A" << "N/A";
    QTest::newRow("every field empty") << structMetaData() << "movie" << "" << "" << "" << "";
    structMetaData noTitle = record("episode", "N/A");
    noTitle.sEpisodeTitle.clear();
    // An empty episode title on the episode page is saved as "Episode #season.episode", here
    // "Episode #2.5". This happens even though the release text stays "N/A".
    QTest::newRow("episode without a title") << noTitle << "episode" << "N/A" << "2" << "5" << "Episode #2.5";
    structMetaData noNumbers = record("episode", "5 Mar 2019");
    noNumbers.sSeason = QStringLiteral("0");
    noNumbers.sEpisode.clear();
    // Season "0" and an empty episode, which the fields could not show as they are, keep the
    // record's own text.
    QTest::newRow("episode of season 0 without a number")
      << noNumbers << "episode" << "5 Mar 2019" << "0" << "" << "Pilot";
  }

  void saveWithoutChange()
  {
    QFETCH(structMetaData, meta);
    const MetaEditValues loaded = MetaEditForm::Load(meta, kToday);
    structMetaData saved = meta;
    // Save is given the record to write, the values now, the values at load time and the source
    // record. Passing the loaded values twice means no field was changed.
    MetaEditForm::Save(saved, loaded, loaded, meta);
    QTEST(saved.sType, "type");
    QTEST(saved.sReleased, "released");
    QTEST(saved.sSeason, "season");
    QTEST(saved.sEpisode, "episode");
    QTEST(saved.sEpisodeTitle, "episodeTitle");
    // These fields are not in the data columns, so each must match the source unchanged.
    for (const auto &[now, was] : {std::pair{saved.sTitle, meta.sTitle}, std::pair{saved.sGenre, meta.sGenre},
                                   std::pair{saved.sPlot, meta.sPlot}, std::pair{saved.sYear, meta.sYear},
                                   std::pair{saved.sImdbID, meta.sImdbID}})
      QCOMPARE(now, was);
  }

  // Texts longer than their fields are shown cut; left as they are, the
  // record keeps them whole, and a change writes what the field holds.
  void longTextsStayWholeUntilChanged()
  {
    // The 300-character title and actor list are longer than kTextLimit, the most a field holds.
    structMetaData meta = record("episode", "5 Mar 2019");
    meta.sTitle = QString(300, QLatin1Char('t'));
    meta.sActors = QString(300, QLatin1Char('a'));
    const MetaEditValues loaded = MetaEditForm::Load(meta, kToday);
    // Only the episode page's actor field is cut to kTextLimit; the movie page's copy keeps all
    // 300 characters.
    QCOMPARE(loaded.episode.sActors.size(), MetaFieldRules::kTextLimit);
    QCOMPARE(loaded.movie.sActors.size(), 300);
    structMetaData saved = meta;
    // Nothing changed, so the whole texts are written back rather than the cut ones.
    MetaEditForm::Save(saved, loaded, loaded, meta);
    QCOMPARE(saved.sTitle, meta.sTitle);
    QCOMPARE(saved.sActors, meta.sActors);
    MetaEditValues now = loaded;
    now.episode.sActors = QStringLiteral("Someone");
    // Save compares the values now with those loaded, so only the changed actor field is written.
    // The title, still unchanged, stays whole.
    MetaEditForm::Save(saved, now, loaded, meta);
    QCOMPARE(saved.sActors, QStringLiteral("Someone"));
    QCOMPARE(saved.sTitle, meta.sTitle);
  }

  // Each row names the record loaded, a change applied to the loaded values, the record field to
  // check after saving, and its expected text.
  void saveWritesWhatChanged_data()
  {
    using Change = std::function<void(MetaEditValues &)>;
    QTest::addColumn<structMetaData>("meta");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    const structMetaData movie = record("movie", "05 Mar 2019");
    const structMetaData episode = record("episode", "5 Mar 2019");
    // A movie record shows the movie page, so edits made on v.movie are saved.
    QTest::newRow("movie title") << movie << Change([](MetaEditValues &v) { v.movie.sTitle = "New"; }) << "sTitle"
                                 << "New";
    QTest::newRow("emptied title") << movie << Change([](MetaEditValues &v) { v.movie.sTitle.clear(); })
                                   << "sTitle" << "";
    // An edit on the page that is not active is dropped, and the title stays "The Title".
    QTest::newRow("the other page's title is not saved")
      << movie << Change([](MetaEditValues &v) { v.episode.sTitle = "New"; }) << "sTitle" << "The Title";
    // Editing the day recomposes the whole release text from the day, month row and year shown:
    // "12" with Mar 2019 gives "12 Mar 2019".
    QTest::newRow("day") << movie << Change([](MetaEditValues &v) { v.movie.sReleasedDD = "12"; }) << "sReleased"
                         << "12 Mar 2019";
    QTest::newRow("day 31 in February")
      << movie << Change([](MetaEditValues &v) {
           v.movie.sReleasedDD = "31";
           v.movie.iReleasedMM = 1;
         })
      << "sReleased" << "28 Feb 2019";
    // The release year and the record's sYear are separate fields. Changing the first gives "5 Mar
    // 2001" while sYear stays "2019".
    QTest::newRow("release year leaves sYear")
      << movie << Change([](MetaEditValues &v) { v.movie.sReleasedYY = "2001"; }) << "sYear" << "2019";
    QTest::newRow("release year") << movie << Change([](MetaEditValues &v) { v.movie.sReleasedYY = "2001"; })
                                  << "sReleased" << "5 Mar 2001";
    // Clearing the episode title on the episode page saves the generated "Episode #2.5" from
    // season 2 and episode 5.
    QTest::newRow("emptied episode title")
      << episode << Change([](MetaEditValues &v) { v.sEpisodeTitle.clear(); }) << "sEpisodeTitle" << "Episode #2.5";
    QTest::newRow("season") << episode << Change([](MetaEditValues &v) { v.sSeason = "3"; }) << "sSeason" << "3";
    // The active page decides the kind that is saved: the episode page writes "episode" and the
    // movie page writes "movie".
    QTest::newRow("episode page of a movie")
      << movie << Change([](MetaEditValues &v) { v.bEpisode = true; }) << "sType" << "episode";
    QTest::newRow("movie page of an episode")
      << episode << Change([](MetaEditValues &v) { v.bEpisode = false; }) << "sType" << "movie";
    // With the movie page active, the season field is not saved, so a change to "9" leaves "2".
    QTest::newRow("movie page keeps the episode fields")
      << episode << Change([](MetaEditValues &v) {
           v.bEpisode = false;
           v.sSeason = "9";
         }) << "sSeason" << "2";
    // A "series" record is not turned into "movie" by a save from the movie page.
    QTest::newRow("a series edited on the movie page stays a series")
      << record("series", "5 Mar 2019") << Change([](MetaEditValues &v) { v.movie.sGenre = "Comedy"; })
      << "sType" << "series";
    QTest::newRow("plot") << episode << Change([](MetaEditValues &v) { v.episode.sPlot = "Other."; }) << "sPlot"
                          << "Other.";
  }

  void saveWritesWhatChanged()
  {
    QFETCH(structMetaData, meta);
    // The std::function type is spelled out in full because the Change alias is local to the _data
    // function.
    QFETCH(std::function<void(MetaEditValues &)>, change);
    QFETCH(QString, field);
    const MetaEditValues loaded = MetaEditForm::Load(meta, kToday);
    MetaEditValues now = loaded;
    change(now);
    structMetaData saved = meta;
    MetaEditForm::Save(saved, now, loaded, meta);
    // Maps each column name to the saved field it refers to, so one row can check any of these
    // seven fields.
    const QHash<QString, QString> fields{{"sTitle", saved.sTitle},     {"sReleased", saved.sReleased},
                                         {"sYear", saved.sYear},       {"sEpisodeTitle", saved.sEpisodeTitle},
                                         {"sSeason", saved.sSeason},   {"sType", saved.sType},
                                         {"sPlot", saved.sPlot}};
    QTEST(fields.value(field), "expected");
  }

  void sameAsSourceComparesTheEditableFields()
  {
    const structMetaData source = record("movie", "5 Mar 2019");
    // Make builds an edit copy of the source under the given key; dereferencing gives a separate
    // record that can be changed here.
    structMetaData copy = *MetaEditCopy::Make(&source, QStringLiteral("E9999999"));
    // The rating is not an editable field, so changing it keeps the copy equal to its source.
    copy.sImdbRating = QStringLiteral("9.9");
    QVERIFY(MetaEditForm::SameAsSource(copy, source));
    // The squared series poster does count: setting it to the edit key, as a changed cover does,
    // makes the copy differ.
    copy.sSeriesPosterUrlSquared = QStringLiteral("E9999999");
    QVERIFY(!MetaEditForm::SameAsSource(copy, source));
  }

  void editKeysNeverCollideWithImdbIds()
  {
    // FreeKey must avoid every key in the cache, whether the entry is set or null.
    QHash<QString, std::shared_ptr<structMetaData>> cache;
    cache.insert(QStringLiteral("9999999"), std::make_shared<structMetaData>());
    // A plain IMDb number cannot clash with an "E" key, so the first free key is "E9999999". With
    // that key and "E9999998" both taken, the next line shows the search stepping down to
    // "E9999997".
    QCOMPARE(MetaEditCopy::FreeKey(cache), QStringLiteral("E9999999"));
    cache.insert(QStringLiteral("E9999999"), nullptr);
    cache.insert(QStringLiteral("E9999998"), nullptr);
    QCOMPARE(MetaEditCopy::FreeKey(cache), QStringLiteral("E9999997"));
  }

  void editCopy()
  {
    // The rating is "N/A" and the vote count is empty, so the copy's normalised votes can be
    // checked against the source.
    structMetaData source = record("episode", "5 Mar 2019");
    source.sImdbRating = QStringLiteral("N/A");
    source.sImdbVotes.clear();
    Globals::dicGlbMetaData.insert(source.sImdbID, std::make_shared<structMetaData>(source));
    // Store looks up the source by its key, puts a copy into dicGlbMetaData under a new key and
    // returns that key. The source entry stays where it was.
    const QString key = MetaEditCopy::Store(source.sImdbID);
    const auto copy = Globals::dicGlbMetaData.value(key);
    QVERIFY(copy);
    // The copy is filed under its own key and keeps the source's id in sImdbID_Original, which
    // leads back to the record it came from.
    QCOMPARE(copy->sImdbID, key);
    QCOMPARE(copy->sImdbID_Original, source.sImdbID);
    // The empty vote count becomes "N/A" in the copy, yet SameAsSource still holds, since votes
    // are not compared.
    QCOMPARE(copy->sImdbVotes, QStringLiteral("N/A"));
    QCOMPARE(copy->sImdbRating, QStringLiteral("N/A"));
    QVERIFY(MetaEditForm::SameAsSource(*copy, source));

    // An unknown source key still yields a new empty record under a fresh key, with only the
    // rating set to "N/A" and sImdbID set to that key.
    const QString emptyKey = MetaEditCopy::Store(QStringLiteral("no such key"));
    const auto empty = Globals::dicGlbMetaData.value(emptyKey);
    QVERIFY(emptyKey != key);
    QCOMPARE(empty->sTitle, QString());
    QCOMPARE(empty->sImdbRating, QStringLiteral("N/A"));
    QCOMPARE(empty->sImdbID, emptyKey);
  }

  void readPicture_data()
  {
    // An empty content column means a real picture is written. The value "huge" means an oversized
    // one, and any other content is written as raw bytes.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("readable");
    QTest::newRow("PNG") << "good.png" << QByteArray() << true;
    QTest::newRow("JPEG") << "good.jpg" << QByteArray() << true;
    QTest::newRow("broken PNG") << "broken.png" << QByteArray("\x89PNG\r\n\x1a\nbroken") << false;
    QTest::newRow("subtitle") << "film.srt" << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nHi\n") << false;
    // The bytes "huge" are never written to the file; they only select the oversized picture
    // below.
    QTest::newRow("huge picture") << "huge.png" << QByteArray("huge") << false;
  }

  void readPicture()
  {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString file = path(name);
    if (content.isEmpty()) {
      writePicture(file, QSize(30, 45), Qt::green);
    } else if (content == "huge") {
      // One pixel wider than kMaxPosterSide, so the file is a valid PNG that ReadPicture must
      // still refuse.
      writePicture(file, QSize(CoverArtMaker::kMaxPosterSide + 1, 1), Qt::green);
    } else {
      QFile out(file);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(content);
    }
    // A null result from ReadPicture means the file was refused.
    QTEST(!MetaArtwork::ReadPicture(file).isNull(), "readable");
  }

  void changeArtwork_data()
  {
    // The columns give the three poster fields of the record, and the name of the field the change
    // must replace.
    QTest::addColumn<QString>("squared");
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("poster");
    QTest::addColumn<QString>("changedField");
    // The field that is replaced is the squared series poster if it is set, else the series poster
    // if set, else sPosterUrl. This holds even when sPosterUrl itself is empty.
    QTest::newRow("movie poster") << "" << "" << "http://p/movie.jpg" << "sPosterUrl";
    QTest::newRow("no poster") << "" << "" << "" << "sPosterUrl";
    QTest::newRow("series poster") << "" << "http://p/series.jpg" << "http://p/movie.jpg" << "sSeriesPosterUrl";
    QTest::newRow("squared series poster") << "http://p/sq.jpg" << "http://p/series.jpg" << "http://p/movie.jpg"
                                           << "sSeriesPosterUrlSquared";
  }

  void changeArtwork()
  {
    QFETCH(QString, squared);
    QFETCH(QString, series);
    QFETCH(QString, poster);
    QFETCH(QString, changedField);
    auto copy = std::make_shared<structMetaData>(record("episode", "5 Mar 2019"));
    // An edit key, not an IMDb number, so the new cover is filed under it.
    copy->sImdbID = QStringLiteral("E9999999");
    copy->sSeriesPosterUrlSquared = squared;
    copy->sSeriesPosterUrl = series;
    copy->sPosterUrl = poster;
    const structMetaData before = *copy;
    Globals::dicGlbMetaData.insert(copy->sImdbID, copy);
    const QString file = path(QStringLiteral("cover.png"));
    writePicture(file, QSize(40, 60), Qt::blue);

    // Change returns the worker that makes the cover, or null for a file that cannot be read.
    auto *worker = MetaArtwork::Change(copy->sImdbID, file);
    QVERIFY(worker);
    QSignalSpy finished(worker, &clsMyThreadGetHttpArtCompleted::Finished);
    // Waits up to 30 seconds, processing events, for the worker's one Finished signal.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
    // After the change, the poster that MetaParser picks for the record is the edit key.
    QCOMPARE(MetaParser::PosterOf(*copy), copy->sImdbID);
    const QHash<QString, QString> fields{{"sPosterUrl", copy->sPosterUrl},
                                         {"sSeriesPosterUrl", copy->sSeriesPosterUrl},
                                         {"sSeriesPosterUrlSquared", copy->sSeriesPosterUrlSquared}};
    const QHash<QString, QString> old{{"sPosterUrl", before.sPosterUrl},
                                      {"sSeriesPosterUrl", before.sSeriesPosterUrl},
                                      {"sSeriesPosterUrlSquared", before.sSeriesPosterUrlSquared}};
    // Only the chosen field now holds the edit key; the other two keep their text from before.
    for (auto it = fields.begin(); it != fields.end(); ++it)
      QCOMPARE(it.value(), it.key() == changedField ? copy->sImdbID : old.value(it.key()));
    const auto art = Globals::dicGlbCoverArt.value(copy->sImdbID);
    QVERIFY(art);
    // The cover stored under the edit key is made from the blue picture just written.
    QCOMPARE(art->oPosterImage.pixelColor(10, 10), QColor(Qt::blue));
  }

  // A file that is no readable picture changes neither the record nor the cover.
  void unreadableArtworkChangesNothing()
  {
    auto copy = std::make_shared<structMetaData>(record("movie", "5 Mar 2019"));
    copy->sImdbID = QStringLiteral("E9999999");
    copy->sPosterUrl = QStringLiteral("http://p/movie.jpg");
    Globals::dicGlbMetaData.insert(copy->sImdbID, copy);
    // A cover is cached under the old poster URL, so the test can confirm that a failed change
    // leaves it in place.
    Globals::dicGlbCoverArt.insert(copy->sPosterUrl, std::make_shared<structCoverArt>());
    const QString broken = path(QStringLiteral("broken.jpg"));
    QFile out(broken);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("not a picture");
    out.close();
    // An unreadable file and a missing file both give a null worker.
    QVERIFY(!MetaArtwork::Change(copy->sImdbID, broken));
    QVERIFY(!MetaArtwork::Change(copy->sImdbID, path(QStringLiteral("missing.png"))));
    QCOMPARE(copy->sPosterUrl, QStringLiteral("http://p/movie.jpg"));
    QVERIFY(Globals::dicGlbCoverArt.contains(copy->sPosterUrl));
  }

  // Of two pictures in quick succession the later one is the cover, whichever
  // the worker finishes first.
  void laterPictureWins()
  {
    // The movie record starts with no cover cached under its edit key.
    auto copy = std::make_shared<structMetaData>(record("movie", "5 Mar 2019"));
    copy->sImdbID = QStringLiteral("E9999999");
    Globals::dicGlbMetaData.insert(copy->sImdbID, copy);
    const QString first = path(QStringLiteral("first.png"));
    const QString second = path(QStringLiteral("second.png"));
    // The earlier picture is the larger one, so its work tends to end last.
    writePicture(first, QSize(2000, 3000), Qt::red);
    writePicture(second, QSize(20, 30), Qt::blue);
    // Both changes start before either is waited on, so the two workers run at the same time.
    auto *one = MetaArtwork::Change(copy->sImdbID, first);
    auto *two = MetaArtwork::Change(copy->sImdbID, second);
    QVERIFY(one && two);
    // The spies are attached to each worker's Finished signal.
    QSignalSpy oneDone(one, &clsMyThreadGetHttpArtCompleted::Finished);
    QSignalSpy twoDone(two, &clsMyThreadGetHttpArtCompleted::Finished);
    // Waits for both workers, in either order, before the cover is checked.
    QTRY_VERIFY_WITH_TIMEOUT(oneDone.size() == 1 && twoDone.size() == 1, 30000);
    const auto art = Globals::dicGlbCoverArt.value(copy->sImdbID);
    QVERIFY(art);
    // The cover is blue, from the second, later picture, even if the red worker finished last.
    QCOMPARE(art->oPosterImage.pixelColor(10, 10), QColor(Qt::blue));
  }
};

// The test class is declared in this .cpp file, so its moc output is included at the end.
QUOR_TEST_MAIN(tst_MetaEditLogic)
#include "tst_MetaEditLogic.moc"
