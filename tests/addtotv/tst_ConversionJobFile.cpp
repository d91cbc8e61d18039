// The pure parts of a conversion job: the job file's top level (chapters,
// optimise, convtype, subfiles, null metadata), the star rating, the
// metadata object, the SRT text and the choice of a subtitle's encoding.
#include "addtotv/ConversionJobFile.h"
#include "helpers/SrtText.h"
#include "services/SubtitleEncodingChoice.h"
#include "common/TestMain.h"

#include <QJsonDocument>
#include <QLocale>

// Registers std::optional<QStringList> so it can be used as a QTest data column.
Q_DECLARE_METATYPE(std::optional<QStringList>)

namespace {

structMetaData Title(const QString &type, const QString &rating, const QString &votes)
{
  structMetaData meta;
  meta.sType = type;
  meta.sImdbRating = rating;
  meta.sImdbVotes = votes;
  return meta;
}

} // namespace

class TestConversionJobFile : public QObject
{
  Q_OBJECT

private slots:
  // Conversion info uses item 2 as the chapter interval in minutes and item 3 as the optimise
  // flag. The chapter value is in seconds: 5 gives 300, 2.5 gives 150, and a value too large for
  // any number is capped at 86400. Text that is no number gives 0, and an empty flag reads as
  // optimised.
  void build_data()
  {
    QTest::addColumn<std::optional<QStringList>>("info");
    QTest::addColumn<bool>("withMetadata");
    QTest::addColumn<QString>("convType");
    QTest::addColumn<int>("subfiles");
    QTest::addColumn<QByteArray>("expected");  // the keys that vary, as JSON

    const auto info = [](const char *minutes, const char *flag) {
      return std::optional<QStringList>(
        QStringList{QStringLiteral("1"), QStringLiteral("0"), QLatin1String(minutes), QLatin1String(flag)});
    };
    // With no conversion info there are no chapters or optimise keys. The metadata key is still
    // present, holding null, and convtype is an empty string.
    QTest::newRow("no settings, no metadata") << std::optional<QStringList>() << false << QString() << 0
                                              << QByteArray(R"({"metadata":null,"convtype":""})");
    QTest::newRow("chapters every 5 minutes, not optimised")
      << info("5", "0") << true << QStringLiteral("TV") << 2
      << QByteArray(R"({"chapters":300,"optimize":false,"convtype":"TV"})");
    QTest::newRow("no chapters, optimised") << info("0", "1") << true << QStringLiteral("TV") << 1
                                            << QByteArray(R"({"chapters":0,"optimize":true})");
    QTest::newRow("fraction of a minute") << info("2.5", "1") << true << QStringLiteral("TV") << 0
                                          << QByteArray(R"({"chapters":150})");
    QTest::newRow("minutes past any number") << info("9223372036854775807000", "1") << true << QStringLiteral("TV") << 0
                                             << QByteArray(R"({"chapters":86400})");
    QTest::newRow("minutes no number, empty flag") << info("lots", "") << false << QString() << 0
                                                   << QByteArray(R"({"chapters":0,"optimize":true})");
  }

  // Besides the fixed checks, only the keys listed in the row's expected JSON are compared, each
  // by value.
  void build()
  {
    QFETCH(std::optional<QStringList>, info);
    QFETCH(bool, withMetadata);
    QFETCH(int, subfiles);
    ConversionJobFile::Top top;
    if (withMetadata)
      top.oMetadata = ConversionJobFile::Metadata(Title(QStringLiteral("movie"), QStringLiteral("7.0"), QStringLiteral("9")), {});
    for (int i = 0; i < subfiles; ++i)
      top.oSubfiles.append(ConversionJobFile::SubtitleEntry(QStringLiteral("eng"), QStringLiteral("/t/%1.srt").arg(i)));
    QFETCH(QString, convType);
    top.sConvType = convType;
    top.oConversionInfo = info;
    top.sInputFile = QStringLiteral("/videos/a b.mkv");
    top.sOutputFile = QStringLiteral("/t/out.m4v");
    const QJsonObject job = ConversionJobFile::Build(top);

    QCOMPARE(job.value(QStringLiteral("inputfile")).toString(), top.sInputFile);
    QCOMPARE(job.value(QStringLiteral("outputfile")).toString(), top.sOutputFile);
    QVERIFY(job.value(QStringLiteral("subfiles")).isArray());
    QCOMPARE(job.value(QStringLiteral("subfiles")).toArray().size(), subfiles);
    QCOMPARE(job.contains(QStringLiteral("chapters")), info.has_value());
    QCOMPARE(job.contains(QStringLiteral("optimize")), info.has_value());
    QCOMPARE(job.value(QStringLiteral("metadata")).isObject(), withMetadata);
    QVERIFY(job.contains(QStringLiteral("metadata")));
    QFETCH(QByteArray, expected);
    const QJsonObject want = QJsonDocument::fromJson(expected).object();
    for (auto it = want.begin(); it != want.end(); ++it)
      QCOMPARE(job.value(it.key()), it.value());
  }

  // "N/A" in any case gives no stars. A movie needs more than 500 votes and an episode more than
  // 50, and a series uses the movie threshold. Stars are the rating times ten with the fraction
  // dropped, so 7.85 gives 78 and 10 gives 100. An empty rating with enough votes gives "0", while
  // votes that are not a number give nothing.
  void starRating_data()
  {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("rating");
    QTest::addColumn<QString>("votes");
    QTest::addColumn<QString>("stars");
    QTest::addColumn<QString>("locale");
    QTest::newRow("N/A") << "movie" << "N/A" << "99999" << "" << QString();
    QTest::newRow("n/a in small letters") << "movie" << "n/a" << "99999" << "" << QString();
    QTest::newRow("movie at 500 votes") << "movie" << "6.4" << "500" << "" << QString();
    QTest::newRow("movie at 501 votes") << "movie" << "6.4" << "501" << "64" << QString();
    QTest::newRow("episode at 51 votes") << "episode" << "8.1" << "51" << "81" << QString();
    QTest::newRow("episode at 50 votes") << "Episode" << "8.1" << "50" << "" << QString();
    QTest::newRow("series counts as a movie") << "series" << "8.1" << "51" << "" << QString();
    QTest::newRow("group separators") << "movie" << "7.85" << "12,345" << "78" << QString();
    QTest::newRow("ten") << "movie" << "10" << "1000" << "100" << QString();
    QTest::newRow("empty rating") << "movie" << "" << "1000" << "0" << QString();
    QTest::newRow("votes no number") << "movie" << "7.0" << "N/A" << "" << QString();
    // A rating no whole number holds once scaled is malformed: it reads as 0.
    QTest::newRow("rating out of range") << "movie" << QString(30, QLatin1Char('9')) << "1000" << "0" << QString();
    // A vote count too large for any number gives no stars, unlike a rating that is too large,
    // which reads as 0.
    QTest::newRow("votes out of range") << "movie" << "7.0" << QString(30, QLatin1Char('9')) << "" << QString();
    // The service groups thousands with commas whatever the user's locale;
    // read as a German decimal comma the count would be 12 and lose the stars.
    QTest::newRow("comma groups under a German locale") << "movie" << "7.85" << "12,345" << "78" << "de_DE";
    // Votes grouped with German dots under a German locale still read as 12345, so both separators
    // are accepted there.
    QTest::newRow("German groups under a German locale") << "movie" << "7.85" << "12.345" << "78" << "de_DE";
  }

  void starRating()
  {
    QFETCH(QString, type);
    QFETCH(QString, rating);
    QFETCH(QString, votes);
    QFETCH(QString, stars);
    QFETCH(QString, locale);
    const QLocale before;
    // The default locale is changed only for this one call and then restored, so later rows and
    // tests see the locale they had. An empty column means the C locale.
    QLocale::setDefault(locale.isEmpty() ? QLocale::c() : QLocale(locale));
    const QString made = ConversionJobFile::StarRating(Title(type, rating, votes));
    QLocale::setDefault(before);
    QCOMPARE(made, stars);
  }

  void metadataObject()
  {
    structMetaData meta = Title(QStringLiteral("movie"), QStringLiteral("N/A"), QStringLiteral("10"));
    meta.sTitle = QStringLiteral("Night \"Train\"");
    meta.sSeason = QStringLiteral("N/A");
    const QJsonObject without = ConversionJobFile::Metadata(meta, {});
    // Without a cover there are 13 keys, and artworkpath is added only when a path is given. A
    // season of "N/A" is kept verbatim, while a rating of "N/A" gives an empty starrating.
    QCOMPARE(without.size(), 13);
    QVERIFY(!without.contains(QStringLiteral("artworkpath")));
    QCOMPARE(without.value(QStringLiteral("title")).toString(), meta.sTitle);
    QCOMPARE(without.value(QStringLiteral("season")).toString(), QStringLiteral("N/A"));
    QCOMPARE(without.value(QStringLiteral("starrating")).toString(), QString());
    const QJsonObject with = ConversionJobFile::Metadata(meta, QStringLiteral("/t/cover.png"));
    QCOMPARE(with.value(QStringLiteral("artworkpath")).toString(), QStringLiteral("/t/cover.png"));
  }

  void subtitleEntry()
  {
    // With no language the entry holds only burntype "soft" and the file name. A code such as
    // "und" is passed through unchanged.
    QCOMPARE(ConversionJobFile::SubtitleEntry(std::nullopt, QStringLiteral("/t/a.srt")),
             (QJsonObject{{QStringLiteral("burntype"), QStringLiteral("soft")}, {QStringLiteral("sfname"), QStringLiteral("/t/a.srt")}}));
    QCOMPARE(ConversionJobFile::SubtitleEntry(QStringLiteral("und"), QStringLiteral("/t/a.srt")).value(QStringLiteral("language")),
             QJsonValue(QStringLiteral("und")));
  }

  // Records are split by newline and fields by "{|}". Only "subtitle" records become cues, and
  // each field after the two times becomes one line. Stripping HTML removes both tags and the
  // {\an8} override, and stripping spaces collapses the double space. A dump with no cue left
  // gives an empty string.
  void srt_data()
  {
    QTest::addColumn<QString>("dump");
    QTest::addColumn<bool>("stripHtml");
    QTest::addColumn<bool>("stripSpaces");
    QTest::addColumn<QString>("srt");
    const QString cue = QStringLiteral("subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}<i>Hello</i>  there{|}{\\an8}Up");
    QTest::newRow("as it is") << cue << false << false
                              << "1\n00:00:01,000 --> 00:00:02,000\n<i>Hello</i>  there\n{\\an8}Up\n\n";
    QTest::newRow("markup and spaces gone") << cue << true << true
                                            << "1\n00:00:01,000 --> 00:00:02,000\nHello there\nUp\n\n";
    QTest::newRow("other records ignored") << "tag{|}x\n" + cue + "\nmeta{|}y" << true << false
                                           << "1\n00:00:01,000 --> 00:00:02,000\nHello  there\nUp\n\n";
    QTest::newRow("cue empty after cleaning") << "subtitle{|}1{|}a{|}b{|}<b></b>{|}  " << true << true << "";
    QTest::newRow("no subtitle record") << "error{|}nothing" << false << false << "";
  }

  void srt()
  {
    QFETCH(QString, dump);
    QFETCH(bool, stripHtml);
    QFETCH(bool, stripSpaces);
    QFETCH(QString, srt);
    QCOMPARE(SrtText::Generate(dump, QStringLiteral("{|}"), stripHtml, stripSpaces), srt);
  }

  // The user's pick wins when it is valid. When it is not, the language default is skipped and the
  // content's guess is taken. The language defaults are tried after trimming, before the preferred
  // encoding. UTF8 is the answer when nothing is valid.
  void encoding_data()
  {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("valid");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("chosen");
    const QStringList latin{QStringLiteral("WindowsLatin1"), QStringLiteral("WindowsLatin2"), QStringLiteral("ISOLatin2")};
    const QByteArray accented("caf\xe9 cr\xe8me");
    QTest::newRow("the user's pick") << accented << latin << "WindowsLatin2" << "" << "WindowsLatin2";
    // Even though "pl" lists WindowsLatin2, which is valid here, the invalid pick sends the choice
    // to the guess for this content.
    QTest::newRow("a pick not valid skips the language") << accented << latin << "UTF8" << "pl" << "WindowsLatin1";
    QTest::newRow("the guess") << QByteArray("plain") << QStringList{"ASCII", "UTF8"} << "" << "" << "ASCII";
    QTest::newRow("language default, trimmed") << accented << QStringList{"ISOLatin2", "MacRoman"} << "" << "pl"
                                               << "ISOLatin2";
    // The language "xx" has no defaults, so the preferred encoding MacRoman wins over WindowsANSI,
    // which is also valid.
    QTest::newRow("preference before the fixed list") << accented << QStringList{"UTF16", "MacRoman", "WindowsANSI"}
                                                      << "" << "xx" << "MacRoman";
    QTest::newRow("UTF-16 guess never valid") << QByteArray("\xff\xfeh\0i\0", 6) << QStringList{"WindowsANSI"} << ""
                                              << "pl" << "WindowsANSI";
    QTest::newRow("nothing valid") << accented << QStringList() << "" << "" << "UTF8";
  }

  // Every row shares the same Polish defaults and the same preferred encoding, MacRoman. Each
  // valid encoding maps to itself.
  void encoding()
  {
    SubtitleEncodingInput input;
    QFETCH(QByteArray, content);
    input.oContent = content;
    QFETCH(QStringList, valid);
    for (const QString &key : valid)
      input.oValidEncodings.insert(key, key);
    QFETCH(QString, selected);
    input.sEncodingSelected = selected;
    QFETCH(QString, language);
    input.sLang639_1 = language;
    input.dicLangDefaults.insert(QStringLiteral("pl"), QStringLiteral("WindowsLatin2, ISOLatin2"));
    input.sPrefEncoding = QStringLiteral("MacRoman");
    QFETCH(QString, chosen);
    QCOMPARE(SubtitleEncodingChoice::Choose(input), chosen);
  }
};

QUOR_TEST_MAIN(TestConversionJobFile)
#include "tst_ConversionJobFile.moc"
