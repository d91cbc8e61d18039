// The Search page's plain rules: which id texts count, the answer parser
// over a table of answers, and the request forms with awkward texts.
#include "common/TestMain.h"

#include "search/SearchAnswerParser.h"
#include "search/SearchIdRules.h"
#include "search/SearchRequests.h"

#include "state/Globals.h"

// Checks SearchIdRules, SearchAnswerParser and SearchRequests directly, with no window; the
// request-form tests set the Globals they depend on and clear the account afterwards.
class TestSearchLogic : public QObject
{
  Q_OBJECT

  static QString Kinds(const SearchAnswer &answer)
  {
    // Indexed by record.eKind, so the order of these names must match the order of the kind
    // values.
    static const char *const names[] = {"subtitle", "nothing", "error", "movieinfo", "guessit", "saved"};
    QStringList kinds;
    for (const SearchAnswerRecord &record : answer.oRecords)
      kinds << QString::fromLatin1(names[record.eKind]);
    // An answer without records gives an empty string, which is what the rows expecting no records
    // compare against.
    return kinds.join(QLatin1Char(','));
  }

  // Builds a subtitle answer line of 15 "{|}"-joined fields: kind, then values, with index 3 the
  // file id 9001, index 7 the given IMDb id and the last two empty. A smaller fields count drops
  // fields from the end; for example, 14 removes one trailing empty field.
  static QString Subtitle(const QString &imdb, int fields = 15)
  {
    QStringList f{QStringLiteral("subtitle"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("9001"),
                  QStringLiteral("grp"), QStringLiteral("eng"), QStringLiteral("en"), imdb,
                  QStringLiteral("Release.9001"), QStringLiteral("5"), QStringLiteral("trusted"), QStringLiteral("0"),
                  QStringLiteral("1"), QString(), QString()};
    while (f.size() > fields)
      f.removeLast();
    return f.join(QStringLiteral("{|}"));
  }

private slots:
  // In these rows Accepts takes 7 digits as they are and 8 digits whose lead is dropped, and it
  // rejects 8 zeros, 6 digits, 9 digits and any letter. Id7 still answers for every rejected text:
  // "133093" is padded to "0133093", "013a093" gives "0000013" and "" gives "0000000".
  void idField_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("id7");
    QTest::newRow("7 digits") << "0133093" << true << "0133093";
    QTest::newRow("8 digits") << "12345678" << true << "12345678";
    QTest::newRow("8 with a leading zero") << "00133093" << true << "0133093";
    QTest::newRow("seven zeros") << "0000000" << true << "0000000";
    QTest::newRow("eight zeros") << "00000000" << false << "0000000";
    QTest::newRow("6 digits") << "133093" << false << "0133093";
    QTest::newRow("empty") << "" << false << "0000000";
    QTest::newRow("letters") << "tt01330" << false << "0000000";
    QTest::newRow("a letter inside") << "013a093" << false << "0000013";
    QTest::newRow("9 digits") << "123456789" << false << "123456789";
  }

  void idField()
  {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, id7);
    // The two calls are checked apart, because Id7 is expected to give a padded value even for
    // text that Accepts rejects.
    QCOMPARE(SearchIdRules::Accepts(text), accepted);
    QCOMPARE(SearchIdRules::Id7(text), id7);
  }

  void answers_data()
  {
    // Each row gives the job kind as an int, the helper output, the expected record kinds joined
    // by commas, the parse error text and whether the answer counts as answering the list.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("records");
    QTest::addColumn<QString>("parseError");
    QTest::addColumn<bool>("answersList");
    const int list = SearchJobTag::List;
    const int get = SearchJobTag::Get;
    // The same id in its 6-digit and its 7-digit form; both lines are expected to parse as
    // subtitle records.
    const QString two = Subtitle("133093") + "\n" + Subtitle("0133093");
    QTest::newRow("two results") << list << two << "subtitle,subtitle" << "" << true;
    // A 14-field line stops the reading: the two good lines before it are kept, the good line
    // after it is never read, and the error reports 5 with the field count 14.
    QTest::newRow("a short record ends the reading")
      << list << two + "\n" + Subtitle("0133093", 14) + "\n" + Subtitle("0133093") << "subtitle,subtitle"
      << "Parse Error 5: 14" << true;
    // "Nothing Found" in mixed case still becomes a nothing record, and it counts as answering the
    // list.
    QTest::newRow("nothing found, any case") << list << "error{|}Nothing Found" << "nothing" << "" << true;
    // Other error texts, 401 included, become error records that do not answer the list.
    QTest::newRow("another error") << list << "error{|}Connection timed out" << "error" << "" << false;
    QTest::newRow("401 before the first log-in") << list << "error{|}401 Unauthorized" << "error" << "" << false;
    // Output of blanks only gives no records and no error.
    QTest::newRow("empty output") << list << "  \n " << "" << "" << false;
    // Empty lines and unknown kinds are skipped without error, and a bare "error" line still
    // becomes an error record.
    QTest::newRow("empty lines, unknown kinds, a bare error")
      << list << "\n\nhello{|}x\nerror\ntag{|}1\n" + Subtitle("0133093") << "error,subtitle" << "" << true;
    // A 6-field savedsrt line becomes a saved record only for a Get job; the same line in a List
    // answer records nothing.
    QTest::newRow("savedsrt of a get") << get << "savedsrt{|}1{|}2{|}1{|}/tmp/a.srt{|}19" << "saved" << "" << false;
    QTest::newRow("savedsrt of a list is no save")
      << list << "savedsrt{|}1{|}2{|}1{|}/tmp/a.srt{|}19" << "" << "" << false;
    // With 5 fields, savedsrt yields no record and reports 6 with the field count 5.
    QTest::newRow("savedsrt of 5 fields") << get << "savedsrt{|}1{|}2{|}1{|}/tmp/a.srt" << ""
                                          << "Parse Error 6: 5" << false;
    // A guessit line needs 4 fields; with 3 it reports 5: 3.
    QTest::newRow("guessit") << int(SearchJobTag::GuessIt) << "guessit{|}x{|}133093{|}the matrix" << "guessit" << ""
                             << false;
    QTest::newRow("guessit of 3 fields") << int(SearchJobTag::GuessIt) << "guessit{|}x{|}133093" << ""
                                         << "Parse Error 5: 3" << false;
    // An 11-field movieinfo line ends the answer, so the subtitle line after it is not read. With
    // 10 fields it records nothing at all, and it still reports no error.
    QTest::newRow("movieinfo ends the answer")
      << int(SearchJobTag::Info) << "movieinfo{|}a{|}b{|}133093{|}4{|}5{|}6{|}7{|}8{|}9{|}10\n" + Subtitle("0133093")
      << "movieinfo" << "" << false;
    QTest::newRow("movieinfo of 10 fields ends it too")
      << int(SearchJobTag::Info) << "movieinfo{|}a{|}b{|}133093{|}4{|}5{|}6{|}7{|}8{|}9\n" + Subtitle("0133093") << ""
      << "" << false;
  }

  void answers()
  {
    QFETCH(int, kind);
    QFETCH(QString, output);
    QFETCH(QString, records);
    QFETCH(QString, parseError);
    QFETCH(bool, answersList);
    // The tag carries the job kind, the id 0133093 and the "{|}" delimiter; 77 is the shell id
    // handed to Parse.
    const SearchJobTag tag{SearchJobTag::Kind(kind), QStringLiteral("0133093"), QStringLiteral("{|}"), QString(), QString()};
    const SearchAnswer answer = SearchAnswerParser::Parse(tag, 77, output);
    QCOMPARE(Kinds(answer), records);
    QCOMPARE(answer.sParseError, parseError);
    QCOMPARE(SearchAnswerParser::AnswersList(answer), answersList);
  }

  void subtitleRecordFields()
  {
    // The tag's id has 8 digits while the line's id has 6. The record pads the line's id to
    // 0133093, sTag keeps the tag's own text, and sShellId is 77 as text.
    const SearchJobTag tag{SearchJobTag::List, QStringLiteral("00133093"), QStringLiteral("{|}"), QString(), QString()};
    const SearchAnswer answer = SearchAnswerParser::Parse(tag, 77, Subtitle("133093"));
    QCOMPARE(answer.oRecords.size(), 1);
    const structSubList &sub = answer.oRecords.first().oSub;
    QCOMPARE(sub.sIdImdb, QStringLiteral("0133093"));
    QCOMPARE(sub.sIdSubtitleFile, QStringLiteral("9001"));
    QCOMPARE(sub.sTag, QStringLiteral("00133093"));
    QCOMPARE(sub.sShellId, QStringLiteral("77"));
  }

  // Outside texts reach the helper as one argument each, unchanged.
  void awkwardTextsStayOneArgument_data()
  {
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes and blanks") << "The \"Matrix\" 'Reloaded' 2003";
    QTest::newRow("command substitution") << "$(rm -rf ~) `id`";
    QTest::newRow("leading dash") << "-o --help";
  }

  void awkwardTextsStayOneArgument()
  {
    QFETCH(QString, text);
    // The delimiter is set before the forms are built, as in the other request-form tests.
    Globals::sGlbDelimiter = QStringLiteral("{|}");
    // GuessIt is expected to give 8 arguments with the text at index 1; Get puts the path at 2 and
    // the name at 4; Info puts the text at both 1 and 3.
    const QStringList guess = SearchRequests::GuessIt(text);
    QCOMPARE(guess.at(1), text);
    QCOMPARE(guess.size(), 8);
    const QStringList get = SearchRequests::Get(QStringLiteral("9001"), QStringLiteral("/tmp/") + text + ".srt", text);
    QCOMPARE(get.at(2), QStringLiteral("/tmp/") + text + ".srt");
    QCOMPARE(get.at(4), text);
    const QStringList info = SearchRequests::Info(text);
    QCOMPARE(info.at(1), text);
    QCOMPARE(info.at(3), text);
  }

  // The name the Save dialog suggests, also argument 5 of "get".
  void suggestedName_data()
  {
    // The rows join the release name, then "." with the code when withCode is set, then ".srt". An
    // empty code therefore yields "..srt", and each "/" becomes "_", so "../x/Movie" gives
    // ".._x_Movie.de.srt" with no folder part.
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("iso");
    QTest::addColumn<bool>("withCode");
    QTest::addColumn<QString>("name");
    QTest::newRow("release name") << "Movie.2010.720p" << "en" << false << "Movie.2010.720p.srt";
    QTest::newRow("with the language code") << "Movie.2010.720p" << "en" << true << "Movie.2010.720p.en.srt";
    QTest::newRow("with an empty code") << "Movie.2010.720p" << "" << true << "Movie.2010.720p..srt";
    QTest::newRow("a slash leads into no folder") << "../x/Movie" << "de" << true << ".._x_Movie.de.srt";
  }

  void suggestedName()
  {
    QFETCH(QString, release);
    QFETCH(QString, iso);
    QFETCH(bool, withCode);
    QFETCH(QString, name);
    QCOMPARE(SearchRequests::SuggestedName(release, iso, withCode), name);
  }

  void listForm()
  {
    // Globals outlive each test, so every value the List form reads is set here, with no search
    // languages and no host override.
    Globals::sGlbDelimiter = QStringLiteral("{|}");
    Globals::sGlbVcToken = QStringLiteral("tok");
    Globals::sGlbSearchLangs.clear();
    Globals::bGlbHostOverride = false;
    Globals::sGlbVcUsername = QStringLiteral("alice");
    Globals::sGlbVcPassword.clear();
    // With no password the form has 11 arguments: "list", "-i", the id exactly as given (8 digits
    // kept), and an empty index 9 while the search languages are empty.
    const QStringList args = SearchRequests::List(QStringLiteral("00133093"));
    QCOMPARE(args.mid(0, 3), (QStringList{"list", "-i", "00133093"}));
    QCOMPARE(args.size(), 11);
    QCOMPARE(args.at(9), QString());
    // Once a password is set, "-u", user, "-p" and password follow index 11; a user alone was not
    // enough to add them.
    Globals::sGlbVcPassword = QStringLiteral("digest");
    QCOMPARE(SearchRequests::List(QStringLiteral("0133093")).mid(11),
             (QStringList{"-u", "alice", "-p", "digest"}));
    // The account is cleared so that later tests do not send it.
    Globals::sGlbVcUsername.clear();
    Globals::sGlbVcPassword.clear();
  }

  // The tail starts at index 10. "-j" and the host come only with the override, and "-o" only with
  // overwrite. User and password are joined to their letters, as "-ualice" and "-pdigest", and
  // only when both are set.
  void getTail_data()
  {
    QTest::addColumn<bool>("hostOverride");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("tail");
    QTest::newRow("plain") << false << false << "" << "" << QStringList{"-s"};
    QTest::newRow("everything") << true << true << "alice" << "digest"
                                << QStringList{"-s", "-j", "api.test", "-o", "-ualice", "-pdigest"};
    QTest::newRow("user without password") << false << true << "alice" << "" << QStringList{"-s", "-o"};
    QTest::newRow("password without user") << true << false << "" << "digest"
                                           << QStringList{"-s", "-j", "api.test"};
  }
  // After the session: "-s", the endpoint, "-o", then the account joined to
  // its option letters, and only with both of its values.
  void getTail()
  {
    QFETCH(bool, hostOverride);
    QFETCH(bool, overwrite);
    Globals::sGlbDelimiter = QStringLiteral("{|}");
    Globals::bGlbHostOverride = hostOverride;
    Globals::sGlbHostOverride = QStringLiteral("api.test");
    Globals::bGlbOverWrite = overwrite;
    QFETCH(QString, user);
    QFETCH(QString, password);
    Globals::sGlbVcUsername = user;
    Globals::sGlbVcPassword = password;
    // The path and the name both contain a space, and each must still be one argument.
    const QStringList args = SearchRequests::Get(QStringLiteral("9001"), QStringLiteral("/s/a b.srt"),
                                                 QStringLiteral("a b.srt"));
    QCOMPARE(args.mid(0, 6), (QStringList{"get", "9001", "/s/a b.srt", "-g", "a b.srt", "-d"}));
    // QTEST compares against the current row's "tail" column.
    QTEST(args.mid(10), "tail");
    // The flags and the account go back to empty, so the other tests start from no override, no
    // overwrite and no account.
    Globals::bGlbHostOverride = false;
    Globals::bGlbOverWrite = false;
    Globals::sGlbVcUsername.clear();
    Globals::sGlbVcPassword.clear();
  }
};

QUOR_TEST_MAIN(TestSearchLogic)
#include "tst_SearchLogic.moc"
