// The stand-in service helper's identifying requests: "guessit" (an id from
// a release name or typed title), "info" in its three forms, "ldetect" (the
// language of a subtitle file) and "meta" (a title's metadata record).
#include "QuorosHarness.h"
#include "common/TestMain.h"

using namespace QuorosHarness;

namespace {

// Builds the four fields that every catalogue title carries; callers add genre and poster entries
// afterwards with insert.
QJsonObject title(const QString &imdb, const QString &kind, const QString &name, const QString &year)
{
  return {{QStringLiteral("imdb"), imdb}, {QStringLiteral("kind"), kind}, {QStringLiteral("title"), name},
          {QStringLiteral("year"), year}};
}

// Every episode made here belongs to series 0900200 and has the same release date. That is why the
// meta rows expect field 24 to be 0900200 and field 6 to be that date for an episode.
QJsonObject episode(const QString &imdb, int season, int number, const QString &episodeTitle)
{
  return {{QStringLiteral("imdb"), imdb},          {QStringLiteral("kind"), QStringLiteral("episode")},
          {QStringLiteral("series"), QStringLiteral("0900200")}, {QStringLiteral("season"), season},
          {QStringLiteral("episode"), number},     {QStringLiteral("episodeTitle"), episodeTitle},
          {QStringLiteral("released"), QStringLiteral("12 Jan 2016")}};
}

// Catalogue handed to Fixture::start. Its single video entry ties knownHash to Heat (0113277) with
// durationMs 10200000, the value the info rows for a known hash expect in their last field. The
// other titles give guessit and meta one case each to tell apart.
QJsonObject identifyCatalogue(const QString &knownHash)
{
  // Heat 1995 carries a genre and a plain web poster, which the meta "movie" row expects at fields
  // 10 and 18.
  QJsonObject heat = title(QStringLiteral("0113277"), QStringLiteral("movie"), QStringLiteral("Heat"), QStringLiteral("1995"));
  heat.insert(QStringLiteral("genre"), QStringLiteral("Crime"));
  heat.insert(QStringLiteral("poster"), QStringLiteral("http://127.0.0.1:9/heat.jpg"));
  // The series has a year range instead of one year; the meta episode row shows its episodes take
  // this range, its genre and its posters.
  QJsonObject series = title(QStringLiteral("0900200"), QStringLiteral("series"), QStringLiteral("Northwind Station"),
                             QStringLiteral("2016–2018"));
  series.insert(QStringLiteral("genre"), QStringLiteral("Drama"));
  series.insert(QStringLiteral("poster"), QStringLiteral("https://127.0.0.1:9/series.jpg"));
  // Only the series has a squared poster; it comes back at meta field 26 for an episode of this
  // series.
  series.insert(QStringLiteral("posterSquared"), QStringLiteral("https://127.0.0.1:9/square.jpg"));
  // A second title named Heat that differs only in year, so "heat 2013" must choose by year. Its
  // poster uses a non-web scheme, and meta returns an empty field 18 for it.
  QJsonObject heat2013 = title(QStringLiteral("0900999"), QStringLiteral("movie"), QStringLiteral("Heat"), QStringLiteral("2013"));
  heat2013.insert(QStringLiteral("poster"), QStringLiteral("ftp://127.0.0.1/heat.jpg"));
  // The titles "2012" (2009) and "Station 1999" (2004) contain year-like words, so guessit must
  // tell a title's digits from the release year.
  return {{QStringLiteral("titles"),
           QJsonArray{heat, heat2013, series, episode(QStringLiteral("0900211"), 1, 1, QStringLiteral("Arrival")),
                      episode(QStringLiteral("0900221"), 2, 1, QStringLiteral("Thaw")),
                      title(QStringLiteral("0900300"), QStringLiteral("movie"), QStringLiteral("2012"), QStringLiteral("2009")),
                      title(QStringLiteral("0900400"), QStringLiteral("movie"), QStringLiteral("Station 1999"),
                            QStringLiteral("2004"))}},
          {QStringLiteral("videos"),
           QJsonArray{QJsonObject{{QStringLiteral("hash"), knownHash}, {QStringLiteral("imdb"), QStringLiteral("0113277")},
                                  {QStringLiteral("durationMs"), 10200000}}}}};
}

// Russian text in Windows-1251, as older subtitle files have it.
QByteArray windows1251(const QString &text)
{
  // Maps the Cyrillic block U+0410..U+044F onto bytes 0xC0..0xFF by offset: 'А' (0x0410) becomes
  // 0xC0 and 'я' (0x044F) becomes 0xFF. Any other character keeps only its low byte, so input is
  // limited to that block plus ASCII.
  QByteArray bytes;
  for (const QChar c : text)
    bytes += c.unicode() >= 0x0410 && c.unicode() <= 0x044F ? char(0xC0 + (c.unicode() - 0x0410)) : char(c.unicode());
  return bytes;
}

QByteArray utf16WithMark(const QString &text)
{
  // Starts with the byte order mark FF FE, which marks little-endian UTF-16. The text's code units
  // follow as the QString holds them.
  QByteArray bytes("\xFF\xFE", 2);
  // size() counts 16-bit code units, so the byte length is twice that.
  bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
  return bytes;
}

using FieldMap = QMap<int, QString>;

} // namespace

// Every test here shares one Fixture. initTestCase creates it, each test sends single requests
// through run(), and cleanupTestCase deletes it.
class TestQuorosIdentify : public QObject
{
  Q_OBJECT

  Fixture *m_fixture = nullptr;
  // Session token from the fixture, passed with -t in every request.
  QString m_token;
  // Path of the video created by start; its hash is the knownHash in the catalogue.
  QString m_knownVideo;

private slots:
  void initTestCase()
  {
    m_fixture = new Fixture;
    // start creates the video file and loads identifyCatalogue. It runs before token(), so the
    // helper has a catalogue to log in against.
    m_knownVideo = m_fixture->start(QStringLiteral("videos/my holiday cut.mkv"), &identifyCatalogue);
    m_token = m_fixture->token();
  }

  void cleanupTestCase() { delete m_fixture; }

  void guessIt_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("id");
    QTest::newRow("release name") << QStringLiteral("Heat.1995.1080p.BluRay.x264-GRP.mkv") << QStringLiteral("0113277");
    // Both Heat titles match the words; the year 2013 selects 0900999 over the 1995 film.
    QTest::newRow("year chooses") << QStringLiteral("heat 2013") << QStringLiteral("0900999");
    QTest::newRow("path with parentheses") << QStringLiteral("/home/me/Videos/Heat (1995).mkv") << QStringLiteral("0113277");
    QTest::newRow("episode") << QStringLiteral("Northwind.Station.S02E01.720p.HDTV.x264-TVG.mkv")
                             << QStringLiteral("0900221");
    // "1x01" is read as season 1, episode 1, the same as S01E01.
    QTest::newRow("episode as 1x01") << QStringLiteral("northwind station 1x01") << QStringLiteral("0900211");
    // The catalogue has no season 3 episode 9, so the answer falls back to the series id.
    QTest::newRow("unknown episode gives the series") << QStringLiteral("Northwind.Station.S03E09.mkv")
                                                      << QStringLiteral("0900200");
    // A bare word that is only the start of a title still finds the series.
    QTest::newRow("part of a title") << QStringLiteral("northwind") << QStringLiteral("0900200");
    // The first year-like word is the title "2012" and the second is the year 2009, so the answer
    // is 0900300 and not a film from 2012.
    QTest::newRow("a year as title") << QStringLiteral("2012.2009.720p.BluRay.mkv") << QStringLiteral("0900300");
    // 1999 belongs to the title "Station 1999" and 2004 is its year.
    QTest::newRow("a year in the title") << QStringLiteral("Station.1999.2004.720p.WEB.mkv") << QStringLiteral("0900400");
    // An empty expected id marks a row that must fail with "nothing found".
    QTest::newRow("nothing like it") << QStringLiteral("Something Else Entirely") << QString();
  }

  void guessIt()
  {
    QFETCH(QString, text);
    QFETCH(QString, id);
    // The check value is computed over the guessed text, which is the subject of this request.
    const Answer answer = m_fixture->run({QStringLiteral("guessit"), text, QStringLiteral("-d"), D,
                                          QStringLiteral("-t"), m_token, check(text), QStringLiteral("-s")});
    if (id.isEmpty()) {
      QCOMPARE(answer.error(), QStringLiteral("nothing found"));
      return;
    }
    // A success is exactly one record: the request word, the text, the id, and the text again.
    QCOMPARE(answer.records(), (QList<QStringList>{{QStringLiteral("guessit"), text, id, text}}));
  }

  void info_data()
  {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("fields"); // fields 3 to 8 and 10
    // Rows for the known video give its id, title, year and kind, empty season and episode, and
    // the catalogue's duration of 10200000.
    QTest::newRow("known hash") << QStringLiteral("video") << QString()
                                << QStringList{QStringLiteral("0113277"), QStringLiteral("Heat"), QStringLiteral("1995"),
                                               QStringLiteral("movie"), QString(), QString(), QStringLiteral("10200000")};
    QTest::newRow("known hash, sync form") << QStringLiteral("sync") << QString()
                                           << QStringList{QStringLiteral("0113277"), QStringLiteral("Heat"),
                                                          QStringLiteral("1995"), QStringLiteral("movie"), QString(),
                                                          QString(), QStringLiteral("10200000")};
    QTest::newRow("known hash, -i form") << QStringLiteral("-i") << QString()
                                         << QStringList{QStringLiteral("0113277"), QStringLiteral("Heat"),
                                                        QStringLiteral("1995"), QStringLiteral("movie"), QString(),
                                                        QString(), QStringLiteral("10200000")};
    // A new file whose hash the catalogue lacks is identified from its name. It yields the episode
    // id, the series title, no year, season 1 and episode 1, and duration 0 because no video entry
    // gives one.
    QTest::newRow("by file name") << QStringLiteral("video") << QStringLiteral("Northwind.Station.S01E01.mkv")
                                  << QStringList{QStringLiteral("0900211"), QStringLiteral("Northwind Station"),
                                                 QString(), QStringLiteral("episode"), QStringLiteral("1"),
                                                 QStringLiteral("1"), QStringLiteral("0")};
    // When neither hash nor name matches, the id is "0", the duration is "0" and the other fields
    // are empty.
    QTest::newRow("unknown") << QStringLiteral("video") << QStringLiteral("Garden.Party.mkv")
                             << QStringList{QStringLiteral("0"), QString(), QString(), QString(), QString(), QString(),
                                            QStringLiteral("0")};
  }

  void info()
  {
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QStringList, fields);
    // An empty name means the known video. Otherwise makeVideo creates a fresh file under videos/,
    // whose hash has no entry in the catalogue.
    const QString video = name.isEmpty() ? m_knownVideo : m_fixture->makeVideo(QStringLiteral("videos/") + name);
    QStringList args = videoRequest(QStringLiteral("info"), video, m_token);
    // The sync form puts a subtitle path in place of the fourth argument. The expected record is
    // unchanged, so that argument does not change the identification.
    if (form == QLatin1String("sync"))
      args[3] = m_fixture->path(QStringLiteral("videos/subtitle.srt"));
    if (form == QLatin1String("-i")) {
      // The -i form replaces the first two arguments with "info", "-i", an empty value, "two" and
      // "3" and keeps the rest. The answer must still name the same video and hash.
      args = QStringList{QStringLiteral("info"), QStringLiteral("-i"), QString(), QStringLiteral("two"),
                         QStringLiteral("3")}
             + args.mid(2);
    }
    const Answer answer = m_fixture->run(args);
    // Each form gives exactly one record of 11 fields, starting with the word "movieinfo".
    QCOMPARE(answer.records().size(), 1);
    const QStringList r = answer.first();
    QCOMPARE(r.size(), 11);
    QCOMPARE(r.at(0), QStringLiteral("movieinfo"));
    QCOMPARE(r.at(1), video);
    QCOMPARE(r.at(2), movieHash(video));
    // mid(3, 6) takes fields 3 to 8, and field 10 is appended to match the row's seven expected
    // values.
    QCOMPARE(r.mid(3, 6) << r.at(10), fields);
    // Field 9 is 12000000 in every row, whether or not the video is known.
    QCOMPARE(r.at(9), QStringLiteral("12000000"));
  }

  // Each row writes its bytes to a file under subs/ and expects a three-letter code. "und" is
  // expected when nothing in the text is recognised.
  void detectLanguage_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("code");
    // Wraps one line of text as a subtitle through srt() and encodes it as UTF-8.
    const auto utf8 = [](const char *text) { return srt({QString::fromUtf8(text)}).toUtf8(); };
    QTest::newRow("English") << QStringLiteral("a.srt")
                             << utf8("I don't know what you want from me. We have to go, there is no time.") << "eng";
    // The file name holds a non-ASCII letter. The text is Latin-1, so ß and ü are single bytes
    // that are not valid UTF-8.
    QTest::newRow("German in Latin-1") << QStringLiteral("Über den Film.srt")
                                       << srt({QStringLiteral("Ich weiß nicht, was du von mir willst. Wir müssen "
                                                              "jetzt gehen, es ist keine Zeit.")})
                                            .toLatin1()
                                       << "ger";
    QTest::newRow("French in UTF-16")
      << QStringLiteral("b.srt")
      << utf16WithMark(srt({QStringLiteral("Je ne sais pas ce que tu veux de moi. Nous devons partir, il "
                                           "n'y a pas le temps.")}))
      << "fre";
    // Every line end becomes CRLF before encoding, which checks detection with Windows line ends.
    QTest::newRow("Spanish with CRLF")
      << QStringLiteral("c.srt")
      << srt({QStringLiteral("No sé lo que quieres de mí. Tenemos que irnos, no hay tiempo para eso.")})
           .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
           .toUtf8()
      << "spa";
    QTest::newRow("Italian") << QStringLiteral("d.srt")
                             << utf8("Non so cosa vuoi da me. Dobbiamo andare, non c'è tempo per questo.") << "ita";
    QTest::newRow("Dutch") << QStringLiteral("e.srt")
                           << utf8("Ik weet niet wat je van mij wilt. We moeten gaan, er is geen tijd.") << "dut";
    QTest::newRow("Polish") << QStringLiteral("f.srt")
                            << utf8("Nie wiem, czego ode mnie chcesz. Musimy już iść, nie ma czasu na to.") << "pol";
    QTest::newRow("Swedish") << QStringLiteral("g.srt")
                             << utf8("Jag vet inte vad du vill med mig. Vi måste gå, det finns ingen tid.") << "swe";
    QTest::newRow("Russian in Windows-1251")
      << QStringLiteral("h.srt")
      << windows1251(srt({QStringLiteral("Я не знаю, чего ты от меня хочешь. Нам надо идти.")})) << "rus";
    QTest::newRow("Greek") << QStringLiteral("i.srt") << utf8("Δεν ξέρω τι θέλεις από μένα. Πρέπει να φύγουμε.") << "ell";
    // Japanese has no spaces between words, so the text cannot be split into words by spaces.
    QTest::newRow("Japanese") << QStringLiteral("j.srt") << utf8("私はあなたが何を望んでいるのかわかりません。") << "jpn";
    // Only markup, note signs and digits: no words at all.
    QTest::newRow("markup only") << QStringLiteral("k.srt") << utf8("<i>♪ ♪</i> 1234") << "und";
    // Words of Latin letters that belong to no language still give "und".
    QTest::newRow("no known words") << QStringLiteral("l.srt") << utf8("Xylo brak fnord quib zzt.") << "und";
  }

  void detectLanguage()
  {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, code);
    const QString path = m_fixture->path(QStringLiteral("subs/") + name);
    // The file is written again for each row, so a row never reads a file left by an earlier row.
    m_fixture->writeFile(path, bytes);
    const Answer answer = m_fixture->run(videoRequest(QStringLiteral("ldetect"), path, m_token));
    // The record repeats the path on both sides of the language code.
    QCOMPARE(answer.records(), (QList<QStringList>{{QStringLiteral("ldetect"), path, code, path}}));
  }

  void detectLanguageOfBadPath_data()
  {
    // The folder column picks a directory in place of a file. row is the number that errorRow
    // gives for the helper's error text, and the two cases give different numbers.
    QTest::addColumn<bool>("folder");
    QTest::addColumn<int>("row");
    QTest::newRow("missing") << false << 22;
    QTest::newRow("folder") << true << 17;
  }

  void detectLanguageOfBadPath()
  {
    QFETCH(bool, folder);
    QFETCH(int, row);
    const QString path = m_fixture->path(folder ? QStringLiteral("subs/folder.srt") : QStringLiteral("subs/none.srt"));
    // mkpath creates a directory under a .srt name, so the path exists but is not a regular file.
    if (folder)
      QVERIFY(QDir().mkpath(path));
    QCOMPARE(errorRow(m_fixture->run(videoRequest(QStringLiteral("ldetect"), path, m_token)).error()), row);
  }

  void meta_data()
  {
    // Maps field indexes of the 27-field meta record to expected values; only the indexes listed
    // in a row are compared.
    QTest::addColumn<QString>("id");
    QTest::addColumn<FieldMap>("fields");
    // Field 1 has the id without its leading zero and field 23 keeps it. Fields with no catalogue
    // data read "N/A". The film's poster lands in field 18, and field 19 stays empty.
    QTest::newRow("movie") << QStringLiteral("0113277")
                           << FieldMap{{1, QStringLiteral("113277")}, {2, QStringLiteral("Heat")},
                                                 {3, QStringLiteral("N/A")}, {4, QStringLiteral("1995")},
                                                 {7, QStringLiteral("N/A")}, {10, QStringLiteral("Crime")},
                                                 {14, QStringLiteral("N/A")}, {18, QStringLiteral("http://127.0.0.1:9/heat.jpg")},
                                                 {19, QString()}, {23, QStringLiteral("0113277")},
                                                 {24, QStringLiteral("N/A")}, {25, QStringLiteral("movie")}, {26, QString()}};
    // For an episode, field 2 is the series name and field 3 the episode title, with the series'
    // year range, genre and posters. Field 18 is empty while field 19 holds the series poster, and
    // field 24 names the series.
    QTest::newRow("episode takes the series' texts")
      << QStringLiteral("0900221")
      << FieldMap{{2, QStringLiteral("Northwind Station")}, {3, QStringLiteral("Thaw")},
                            {4, QStringLiteral("2016–2018")}, {6, QStringLiteral("12 Jan 2016")},
                            {7, QStringLiteral("2")}, {8, QStringLiteral("1")}, {10, QStringLiteral("Drama")},
                            {18, QString()}, {19, QStringLiteral("https://127.0.0.1:9/series.jpg")},
                            {23, QStringLiteral("0900221")}, {24, QStringLiteral("0900200")},
                            {25, QStringLiteral("episode")}, {26, QStringLiteral("https://127.0.0.1:9/square.jpg")}};
    // An id with one extra leading zero still finds 0900999, and field 23 echoes the id as given.
    // The poster with a non-web scheme leaves field 18 empty.
    QTest::newRow("poster that is no web address")
      << QStringLiteral("00900999") << FieldMap{{18, QString()}, {23, QStringLiteral("00900999")}};
  }

  void meta()
  {
    QFETCH(QString, id);
    QFETCH(FieldMap, fields);
    const Answer answer = m_fixture->run(metaRequest(id, m_token));
    QCOMPARE(answer.records().size(), 1);
    const QStringList r = answer.first();
    // The record length is fixed at 27 whatever data the title has.
    QCOMPARE(r.size(), 27);
    QCOMPARE(r.at(0), QStringLiteral("meta"));
    // Only the indexes in the row's map are compared.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
      QCOMPARE(r.at(it.key()), it.value());
  }

  void metaOfUnknownTitle()
  {
    // An id absent from the catalogue gives "nothing found", which errorRow maps to 0.
    const Answer answer = m_fixture->run(metaRequest(QStringLiteral("0000001"), m_token));
    QCOMPARE(answer.error(), QStringLiteral("nothing found"));
    QCOMPARE(errorRow(answer.error()), 0);
  }
};

QUOR_TEST_MAIN(TestQuorosIdentify)
#include "tst_quoros_identify.moc"
