// The TV library on Linux, over an index written by the shared index code:
// movie and episode lookups as a table, the entry of an output file, an
// unreadable index, and the safe names and years the converter relies on.
#include "common/TestMain.h"
#include "platform/LinuxTvLibrary.h"

#include <QElapsedTimer>
#include <QtConcurrent>

// init runs before every slot, so each slot gets a fresh folder whose index holds just one movie
// and one episode.
class TestLinuxTvLibrary : public QObject
{
  Q_OBJECT

private slots:
  void init()
  {
    // make_unique replaces the previous QTemporaryDir, which deletes the earlier test's folder.
    m_dir = std::make_unique<QTemporaryDir>();
    add(movie(QStringLiteral("The Lantern Keeper"), QStringLiteral("2011"), QStringLiteral("/tmp/a.m4v")));
    TvLibraryEntry episode;
    episode.kind = QStringLiteral("episode");
    episode.show = QStringLiteral("Northwind Station");
    // The episode's title is "Arrival" too, so a movie lookup by that name must still not match an
    // episode.
    episode.title = episode.episodeTitle = QStringLiteral("Arrival");
    episode.season = 1;
    episode.episode = 2;
    episode.source = QStringLiteral("/tmp/b.m4v");
    add(episode);
  }

  void movies_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("year");
    QTest::addColumn<bool>("found");
    QTest::newRow("same") << QStringLiteral("The Lantern Keeper") << QStringLiteral("2011") << true;
    // Titles are compared without regard to letter case.
    QTest::newRow("other case") << QStringLiteral("THE lantern keeper") << QStringLiteral("2011") << true;
    QTest::newRow("other year") << QStringLiteral("The Lantern Keeper") << QStringLiteral("2012") << false;
    // A movie stored with a year is not found when the year is empty.
    QTest::newRow("no year") << QStringLiteral("The Lantern Keeper") << QString() << false;
    QTest::newRow("an episode's name") << QStringLiteral("Arrival") << QString() << false;
    // The quotes and "=" are compared as ordinary characters of the title, so this name matches no
    // entry.
    QTest::newRow("a quote is data") << QStringLiteral("The Lantern Keeper\" or \"1\"=\"1") << QStringLiteral("2011")
                                     << false;
  }

  void movies()
  {
    QFETCH(QString, name);
    QFETCH(QString, year);
    QFETCH(bool, found);
    QCOMPARE(library().hasMovie(name, year), found);
  }

  void episodes_data()
  {
    QTest::addColumn<QStringList>("query"); // show, name, season, episode
    QTest::addColumn<bool>("found");
    QTest::newRow("same") << QStringList{"Northwind Station", "Arrival", "1", "2"} << true;
    // Season "01" and episode " 2" match 1 and 2, so the numbers are compared by value, ignoring
    // leading zeros and blanks.
    QTest::newRow("other case, padded numbers") << QStringList{"northwind STATION", "arrival", "01", " 2"} << true;
    QTest::newRow("other season") << QStringList{"Northwind Station", "Arrival", "2", "2"} << false;
    QTest::newRow("other episode") << QStringList{"Northwind Station", "Arrival", "1", "3"} << false;
    QTest::newRow("other name") << QStringList{"Northwind Station", "Departure", "1", "2"} << false;
    // An empty season matches no season, not even a default.
    QTest::newRow("empty season") << QStringList{"Northwind Station", "Arrival", "", "2"} << false;
    // Text that is not a whole number matches nothing, even though it begins with "1".
    QTest::newRow("season no number") << QStringList{"Northwind Station", "Arrival", "1 or 1=1", "2"} << false;
  }

  void episodes()
  {
    QFETCH(QStringList, query);
    QFETCH(bool, found);
    QCOMPARE(library().hasEpisode(query.at(0), query.at(1), query.at(2), query.at(3)), found);
  }

  void entryFromOutput()
  {
    // The lookup returns an optional; "->show" relies on the output path being found.
    QCOMPARE(library().entryFromOutput(QStringLiteral("/tmp/b.m4v"))->show, QStringLiteral("Northwind Station"));
    // Output paths are compared with letter case, unlike titles.
    QVERIFY(!library().entryFromOutput(QStringLiteral("/tmp/B.m4v")).has_value());
  }

  void unreadableIndexAnswersNotThere()
  {
    // init's index is overwritten with JSON that is cut short, so it cannot be parsed.
    QFile index(TvLibraryIndex::indexPath(m_dir->path()));
    QVERIFY(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
    index.write("{\"entries\": [");
    index.close();
    QStringList notes;
    // The second argument receives the reason a lookup fails; here each reason is collected in
    // notes.
    const LinuxTvLibrary broken(m_dir->path(), [&notes](const QString &why) { notes << why; });
    QVERIFY(!broken.hasMovie(QStringLiteral("The Lantern Keeper"), QStringLiteral("2011")));
    // A broken index gives exactly one note, and that note mentions the index.
    QCOMPARE(notes.size(), 1);
    QVERIFY(notes.first().contains(QLatin1String("index")));
  }

  void missingLibraryIsEmpty()
  {
    QStringList notes;
    // A library folder that does not exist counts as empty and produces no note, unlike a broken
    // index.
    const LinuxTvLibrary none(m_dir->filePath(QStringLiteral("none")), [&notes](const QString &why) { notes << why; });
    QVERIFY(!none.hasMovie(QStringLiteral("The Lantern Keeper"), QStringLiteral("2011")));
    QVERIFY(notes.isEmpty());
  }

  // Additions from several threads each hold the lock, so none is lost.
  void concurrentAdditionsAllArrive()
  {
    QList<QFuture<bool>> additions;
    // Eight adds to the same folder run at once on the thread pool.
    for (int i = 0; i < 8; ++i)
      additions << QtConcurrent::run([this, i] {
        QString why;
        // The placement callback accepts every entry, so only the locking of the index decides
        // whether each entry survives.
        return TvLibraryIndex::add(m_dir->path(), movie(QStringLiteral("Movie %1").arg(i), QStringLiteral("2020"), QString()),
                                   [](TvLibraryEntry &, QString &) { return true; }, why);
      });
    for (QFuture<bool> &addition : additions)
      QVERIFY(addition.result());
    for (int i = 0; i < 8; ++i)
      QVERIFY(library().hasMovie(QStringLiteral("Movie %1").arg(i), QStringLiteral("2020")));
  }

  void failedPlacementLeavesIndexUnchanged()
  {
    QString why;
    // The placement callback refuses with a reason; add must then return false and report that
    // reason through why.
    QVERIFY(!TvLibraryIndex::add(m_dir->path(), movie(QStringLiteral("Lost"), QString(), QString()),
                                 [](TvLibraryEntry &, QString &reason) {
                                   reason = QStringLiteral("no room");
                                   return false;
                                 },
                                 why));
    QCOMPARE(why, QStringLiteral("no room"));
    // The refused entry must not be in the index.
    QVERIFY(!library().hasMovie(QStringLiteral("Lost"), QString()));
  }

  void yearOf_data()
  {
    QTest::addColumn<QString>("released");
    QTest::addColumn<QString>("year");
    // The year is a run of four digits inside the release text.
    QTest::newRow("date") << QStringLiteral("14 Oct 2011") << QStringLiteral("2011");
    // When there are two years, the last one is taken.
    QTest::newRow("last of two") << QStringLiteral("2010 festival, 2011") << QStringLiteral("2011");
    QTest::newRow("no year") << QStringLiteral("N/A") << QString();
    // Four digits inside a longer number do not count as a year.
    QTest::newRow("five digits are no year") << QStringLiteral("12011") << QString();
  }

  void yearOf()
  {
    QFETCH(QString, released);
    QFETCH(QString, year);
    QCOMPARE(TvLibraryIndex::yearOf(released), year);
  }

  void safeName_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("Northwind Station") << QStringLiteral("Northwind Station");
    // Slashes and backslashes both become underscores.
    QTest::newRow("separators") << QStringLiteral("AC/DC\\Live") << QStringLiteral("AC_DC_Live");
    // The slash becomes an underscore first, giving ".._..", and then the leading dots are
    // stripped, leaving "_..".
    QTest::newRow("leading dots") << QStringLiteral("../..") << QStringLiteral("_..");
    // Leading dots and blanks are stripped together; nothing remains, so the name falls back to
    // "Untitled".
    QTest::newRow("dots between blanks") << QStringLiteral(". ..") << QStringLiteral("Untitled");
    // Stripping stops at the first character that is neither a dot nor a blank, here the "-".
    QTest::newRow("an episode of such a show") << QStringLiteral(". .. - S01E02 - Arrival")
                                               << QStringLiteral("- S01E02 - Arrival");
    // A control character such as a newline becomes an underscore.
    QTest::newRow("control characters") << QStringLiteral("a\nb") << QStringLiteral("a_b");
    QTest::newRow("empty") << QStringLiteral("  ") << QStringLiteral("Untitled");
    // The limit is 150 bytes of UTF-8, and an ASCII letter is one byte.
    QTest::newRow("cut at 150 bytes") << QString(200, QLatin1Char('a')) << QString(150, QLatin1Char('a'));
    // é takes two bytes in UTF-8, so 75 × 2 = 150 bytes hold 75 letters.
    QTest::newRow("two-byte letters kept whole") << QString(100, QChar(0xe9)) << QString(75, QChar(0xe9));
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // four bytes, two UTF-16 units
    // "ab" takes 2 bytes and each clef 4, so 2 + 37 × 4 = 150 bytes; a 38th clef would make 154,
    // and no lone surrogate is left behind.
    QTest::newRow("no half of a pair") << QStringLiteral("ab") + clef.repeated(40) << QStringLiteral("ab") + clef.repeated(37);
  }

  // A very long title (or one of many leading dots) is named in one pass: the
  // limit is far above what one pass takes and far below a loop that encodes
  // the whole name again for each character it drops.
  void safeNameOfAVeryLongTitle_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    // 300000 characters are cut to 150 within the time limit.
    QTest::newRow("long") << QString(300000, QLatin1Char('x')) << QString(150, QLatin1Char('x'));
    // All 300000 leading dots are stripped, leaving only "End".
    QTest::newRow("leading dots") << QString(300000, QLatin1Char('.')) + QStringLiteral("End") << QStringLiteral("End");
  }

  void safeNameOfAVeryLongTitle()
  {
    QFETCH(QString, text);
    QFETCH(QString, name);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(TvLibraryIndex::safeName(text), name);
    // If the test fails, the message gives the elapsed milliseconds.
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
  }

  void safeName()
  {
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(TvLibraryIndex::safeName(text), name);
  }

private:
  // This helper builds a movie entry; the episode fields keep their default values.
  static TvLibraryEntry movie(const QString &title, const QString &year, const QString &source)
  {
    TvLibraryEntry entry;
    entry.kind = QStringLiteral("movie");
    entry.title = title;
    entry.year = year;
    entry.source = source;
    return entry;
  }

  void add(const TvLibraryEntry &entry)
  {
    QString why;
    // The placement callback accepts the entry; if add fails, its reason becomes the failure
    // message.
    QVERIFY2(TvLibraryIndex::add(m_dir->path(), entry, [](TvLibraryEntry &, QString &) { return true; }, why),
             qPrintable(why));
  }

  // A new library is built on every call, with no callback for notes, so it sees entries added
  // after init.
  LinuxTvLibrary library() const { return LinuxTvLibrary(m_dir->path(), nullptr); }

  std::unique_ptr<QTemporaryDir> m_dir;
};

QUOR_TEST_MAIN(TestLinuxTvLibrary)
#include "tst_linuxtvlibrary.moc"
