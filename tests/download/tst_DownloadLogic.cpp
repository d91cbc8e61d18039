// The Download page's logic without a window: the command lines, the save
// path, the reading of answers, the quota rule, the sync-group numbering and
// the folder walk.
#include "state/Globals.h"
#include "download/DownloadAnswerParser.h"
#include "download/DownloadRequests.h"
#include "services/FolderWalk.h"
#include "found/SubsFoundModel.h"
#include "found/SyncGroupNumbering.h"
#include "common/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
// D is set as the global delimiter in init() and is also used to build the answer lines, so
// requests, records and the parser all split on the same text.
const QString D = QStringLiteral("{|}");

// Builds one answer line: the kind "subtitle" followed by the given fields, all joined by D.
QString Subtitle(const QStringList &fields)
{
  return (QStringList{QStringLiteral("subtitle")} + fields).join(D);
}

// A "subtitle" record of 15 fields: id, language code, IMDb id, saved path.
QString Candidate(const QString &id, const QString &iso, const QString &imdb, const QString &saved = QString())
{
  // The kind plus these 14 fields makes the 15 the parser accepts. With no saved path the last
  // field is empty too, so an unsaved candidate carries no quota value.
  return Subtitle({QStringLiteral("x"), QStringLiteral("1"), id, QStringLiteral("grp"), QStringLiteral("eng"), iso,
                   imdb, QStringLiteral("Release ") + id, QStringLiteral("12"), QStringLiteral("gold"),
                   QStringLiteral("0"), QStringLiteral("1"), saved, saved.isEmpty() ? QString() : QStringLiteral("95")});
}
} // namespace

namespace {
// The delimiter handed to Parse explicitly; it holds the same text as D, so lines built by
// Candidate split correctly.
const QString kDelimiter = QStringLiteral("{|}");
}

// Exercises the request builders, the answer parser, the quota rule, the group numbering, the
// found-row marks and the folder walk by plain calls, with no window.
class tst_DownloadLogic : public QObject
{
  Q_OBJECT

private slots:
  // Resets every global the builders read, since several tests change them. Each test starts with
  // token tok, languages eng,ger, language priority and overwrite on, and no host override,
  // language code or account.
  void init()
  {
    Globals::sGlbDelimiter = D;
    Globals::sGlbVcToken = QStringLiteral("tok");
    Globals::sGlbSearchLangs = {QStringLiteral("eng"), QStringLiteral("ger")};
    Globals::bGlbLangPrioDownload = true;
    Globals::bGlbHostOverride = false;
    Globals::bGlbOverWrite = true;
    Globals::bGlbIncludeLangCode = false;
    Globals::sGlbVcUsername.clear();
    Globals::sGlbVcPassword.clear();
  }

  // hearingImpaired 0 adds no -h, while 1 and 2 are passed as -h with that number. account and
  // allFlags switch the globals behind the optional flags, and tail is everything after the first
  // 11 arguments.
  void getBestOptions_data()
  {
    QTest::addColumn<qint64>("hearingImpaired");
    QTest::addColumn<bool>("account");
    QTest::addColumn<bool>("allFlags");
    QTest::addColumn<QStringList>("tail");
    QTest::newRow("defaults") << qint64(0) << false << false << QStringList{"--langpriority", "-s", "-o"};
    QTest::newRow("only hearing impaired") << qint64(1) << false << false
                                           << QStringList{"--langpriority", "-h", "1", "-s", "-o"};
    QTest::newRow("no hearing impaired, every option")
      << qint64(2) << true << true
      << QStringList{"-h", "2", "-s", "-j", "alt.test", "--langcode", "-u", "ann", "-p", "ABC"};
  }
  // The video path holds quotes and a dollar sign and must come back unchanged in both of its
  // slots, each as a single list item.
  void getBestOptions()
  {
    QFETCH(qint64, hearingImpaired);
    QFETCH(bool, account);
    QFETCH(bool, allFlags);
    QFETCH(QStringList, tail);
    if (account) {
      Globals::sGlbVcUsername = QStringLiteral("ann");
      Globals::sGlbVcPassword = QStringLiteral("ABC");
    }
    if (allFlags) {
      Globals::bGlbLangPrioDownload = false;
      Globals::bGlbOverWrite = false;
      Globals::bGlbIncludeLangCode = true;
      Globals::bGlbHostOverride = true;
      Globals::sGlbHostOverride = QStringLiteral("alt.test");
    }
    const QString video = QStringLiteral("/v/My \"Film\" $HOME.mkv");
    const QStringList args = DownloadRequests::GetBest(video, hearingImpaired);
    QCOMPARE(args.mid(0, 11), (QStringList{"getbest", video, "-g", video, "-d", D, "-t", "tok", args.at(8), "-l",
                                           "eng,ger"}));
    // Argument 8 is compared with itself above because its value isn't fixed by the test; only its
    // length of 32 characters is.
    QCOMPARE(args.at(8).size(), 32);
    // With allFlags, --langpriority and -o drop out, -j with the host and --langcode appear, and
    // the account goes as separate -u and -p items.
    QCOMPARE(args.mid(11), tail);
  }

  // "list" carries none of the saving options, whatever the preferences;
  // "get" joins the account values to their letters.
  void listAndGetForms()
  {
    // Empty languages and an empty token still keep their slots: index 7 is the empty token and -l
    // is followed by an empty item.
    Globals::bGlbIncludeLangCode = true;
    Globals::sGlbVcUsername = QStringLiteral("ann");
    Globals::sGlbVcPassword = QStringLiteral("ABC");
    Globals::sGlbSearchLangs.clear();
    Globals::sGlbVcToken.clear();
    const QStringList list = DownloadRequests::List(QStringLiteral("/v/a.mkv"));
    QCOMPARE(list.at(0), QStringLiteral("list"));
    QCOMPARE(list.at(7), QString());
    // list keeps -s but carries neither -o nor --langcode, even with the language-code preference
    // on.
    QCOMPARE(list.mid(9), (QStringList{"-l", "", "-s", "-u", "ann", "-p", "ABC"}));
    const QStringList get = DownloadRequests::Get(QStringLiteral("9001"), QStringLiteral("/v/a.srt"),
                                                  QStringLiteral("/v/a.mkv"));
    QCOMPARE(get.mid(0, 9), (QStringList{"get", "9001", "/v/a.srt", "-g", "/v/a.mkv", "-d", D, "-t", ""}));
    // Index 9 is skipped in both comparisons; get puts user and password into one item each, the
    // letter glued to the value.
    QCOMPARE(get.mid(10), (QStringList{"-s", "-o", "-uann", "-pABC"}));
    Globals::sGlbVcPassword.clear();
    // With the password cleared, the joined user item is absent.
    QVERIFY(!DownloadRequests::Get(QStringLiteral("1"), QStringLiteral("/a"), QStringLiteral("/b")).contains("-uann"));
  }

  void savePath_data()
  {
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("withCode");
    QTest::addColumn<QString>("saved");
    // Example: Heat.1995.mkv with code en and withCode gives Heat.1995.en.srt; only the last
    // extension is replaced and the code sits before .srt.
    QTest::newRow("plain") << "/Movies/Heat.1995.mkv" << "en" << false << "/Movies/Heat.1995.srt";
    QTest::newRow("language code") << "/Movies/Heat.1995.mkv" << "en" << true << "/Movies/Heat.1995.en.srt";
    QTest::newRow("three letters") << "/Movies/Heat.mkv" << "pob" << true << "/Movies/Heat.pob.srt";
    QTest::newRow("no dot") << "/Movies/Heat" << "en" << false << "/Movies/Heat.srt";
    QTest::newRow("only the last extension") << "/M/a.b.c.mkv" << "en" << true << "/M/a.b.c.en.srt";
    QTest::newRow("folder named like the video") << "/Movies/Heat.mkv files/Heat.mkv" << "en" << false
                                                 << "/Movies/Heat.mkv files/Heat.srt";
    // Codes with a separator, a leading path or more than three letters are left out, and the
    // plain name is used instead.
    QTest::newRow("a code that climbs folders") << "/Movies/Heat.mkv" << "/../../etc/x" << true
                                                << "/Movies/Heat.srt";
    QTest::newRow("a code with a separator") << "/Movies/Heat.mkv" << "e/n" << true << "/Movies/Heat.srt";
    QTest::newRow("a code too long") << "/Movies/Heat.mkv" << "engl" << true << "/Movies/Heat.srt";
  }
  void savePath()
  {
    QFETCH(QString, video);
    QFETCH(QString, code);
    QFETCH(bool, withCode);
    QFETCH(QString, saved);
    // value_or turns an empty result into "none", so every row expecting a path also proves that a
    // result came back.
    QCOMPARE(DownloadRequests::SavePath(video, code, withCode).value_or(QStringLiteral("none")), saved);
  }

  void savePathOfAFolderIsNone()
  {
    QTemporaryDir dir;
    // A folder yields no save path at all, whatever the code.
    QVERIFY(!DownloadRequests::SavePath(dir.path(), QStringLiteral("en"), false).has_value());
  }

  void answers_data()
  {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("records");
    const QString one = Candidate(QStringLiteral("1"), QStringLiteral("en"), QStringLiteral("133093"));
    const QString two = Candidate(QStringLiteral("2"), QStringLiteral("de"), QStringLiteral("tt1"));
    // Each row gives the answer text and the expected error text, found flag and record count.
    QTest::newRow("two candidates") << one + "\n" + two + "\n" << "" << true << 2;
    QTest::newRow("kinds in capitals") << one.toUpper() << "" << true << 1;
    QTest::newRow("white space only") << " \n\t\n" << "External Application Command Error" << false << 0;
    // A subtitle record needs exactly 15 fields. At 14 the reading stops with an error, so the
    // record after it is lost and only one remains. At 16 no record is kept.
    QTest::newRow("14 fields stop the reading")
      << one + "\n" + one.section(D, 0, 13) + "\n" + two << "Parse Error 5: 14" << true << 1;
    QTest::newRow("16 fields") << one + D << "Parse Error 5: 16" << false << 0;
    QTest::newRow("savedsrt of 5 fields") << "savedsrt{|}a{|}b{|}c{|}d" << "Parse Error 6: 5" << false << 0;
    QTest::newRow("data and an error") << one + "\nerror{|}401 Unauthorized" << "Authentication Failure." << true
                                       << 1;
    // Error lines set sError and the last one counts, even when its text is unknown. "nothing
    // found" leaves sError empty, and other kinds and blank lines are skipped.
    QTest::newRow("the last error wins, also unknown")
      << "error{|}401 Unauthorized\nerror{|}odd" << "Error: odd" << false << 0;
    QTest::newRow("nothing found") << "error{|}nothing found" << "" << false << 0;
    QTest::newRow("error without a text") << "error" << "Error" << false << 0;
    QTest::newRow("error, then a bad record") << "error{|}timeout\nsubtitle{|}x" << "Parse Error 5: 2" << false
                                              << 0;
    QTest::newRow("other kinds skipped") << "tag{|}1\nmovieinfo{|}a\nmeta{|}b\n\n" << "" << false << 0;
    QTest::newRow("saved file") << "savedsrt{|}a{|}b{|}1{|}/v/a.srt{|}7.9" << "" << true << 1;
  }
  void answers()
  {
    QFETCH(QString, output);
    QFETCH(QString, error);
    QFETCH(bool, found);
    QFETCH(int, records);
    // Parsed as request 5 for /v/a.mkv with 4321. Whatever the output, the request number must
    // come back in iRequest.
    const DownloadAnswer answer = DownloadAnswerParser::Parse(5, QStringLiteral("/v/a.mkv"), 4321, output, kDelimiter);
    QCOMPARE(answer.sError, error);
    QCOMPARE(answer.bFound, found);
    QCOMPARE(answer.oRecords.size(), records);
    QCOMPARE(answer.iRequest, quint64(5));
  }

  void candidateFields()
  {
    QTemporaryDir folder;
    const QString video = folder.filePath(QStringLiteral("a.mkv"));
    const QString saved = folder.filePath(QStringLiteral("a.srt"));
    // Creates a.srt on disk next to a.mkv, so the record can name an existing file that belongs to
    // the video.
    QFile file(saved);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const auto parse = [&](const QString &named) {
      return DownloadAnswerParser::Parse(
        1, video, 4321, Candidate(QStringLiteral("77"), QStringLiteral("en"), QStringLiteral("133093"), named),
        kDelimiter, {false, video});
    };
    const DownloadAnswer answer = parse(saved);
    const structSubList &sub = answer.oRecords.first().oSub;
    QCOMPARE(sub.sTag, video);
    QCOMPARE(sub.sShellId, QStringLiteral("4321"));
    QCOMPARE(sub.sIdSubtitleFile, QStringLiteral("77"));
    // The IMDb id 133093 comes back padded to seven digits, 0133093.
    QCOMPARE(sub.sIdImdb, QStringLiteral("0133093"));
    QCOMPARE(sub.sSaveFile, saved);
    // A file the page did not ask for is not taken as saved.
    QCOMPARE(parse(QStringLiteral("/etc/passwd")).oRecords.first().oSub.sSaveFile, QString());
    QCOMPARE(answer.oRecords.first().sQuota, QStringLiteral("95"));
    QVERIFY(!answer.bOffline);
    // A timeout error line marks the answer offline, while the answer with a record above is not.
    QVERIFY(DownloadAnswerParser::Parse(1, QString(), 1, QStringLiteral("error{|}timeout"), kDelimiter).bOffline);
  }

  // LowerQuota(100, field) never rises above 100: 120 and empty keep 100, and 7.9 truncates to 7.
  // Negatives, text and numbers beyond the 64-bit range give 0.
  void quotaOnlyGoesDown_data()
  {
    QTest::addColumn<QString>("field");
    QTest::addColumn<qint64>("quota");
    QTest::newRow("lower") << "95" << qint64(95);
    QTest::newRow("higher") << "120" << qint64(100);
    QTest::newRow("empty") << "" << qint64(100);
    QTest::newRow("negative") << "-3" << qint64(0);
    QTest::newRow("fraction") << "7.9" << qint64(7);
    QTest::newRow("no number") << "n/a" << qint64(0);
    QTest::newRow("too large: malformed") << "99999999999999999999" << qint64(0);
    QTest::newRow("too small: malformed") << "-99999999999999999999" << qint64(0);
  }
  void quotaOnlyGoesDown()
  {
    QFETCH(QString, field);
    QFETCH(qint64, quota);
    QCOMPARE(DownloadAnswerParser::LowerQuota(100, field), quota);
  }

  // Groups are numbered in the order they are first painted; the first
  // group's colour is its key's first character code, and the palette wraps
  // to index 1.
  void syncGroupNumbering()
  {
    SyncGroupNumbering groups;
    // abc gets number 1 and colour 97, its first character code. zzz gets number 2 and colour 98,
    // one past the previous colour. Repainting abc keeps number 1.
    QCOMPARE(groups.Paint(QStringLiteral("abc")).iColor, qint64(97));
    QCOMPARE(groups.Paint(QStringLiteral("zzz")).sNumber, QStringLiteral("2"));
    QCOMPARE(groups.Paint(QStringLiteral("zzz")).iColor, qint64(98));
    QCOMPARE(groups.Paint(QStringLiteral("abc")).sNumber, QStringLiteral("1"));
    // With the colour counter set to 269, the next new group's colour wraps to 1.
    groups.iHeatMapColor = 269;
    QCOMPARE(groups.Paint(QStringLiteral("new")).iColor, qint64(1));
    // After Reset the numbering restarts at 1, and the first group's colour again comes from its
    // first character, 122 for z.
    groups.Reset();
    QCOMPARE(groups.Paint(QStringLiteral("zzz")).sNumber, QStringLiteral("1"));
    QCOMPARE(groups.Paint(QStringLiteral("zzz")).iColor, qint64('z'));
  }

  void subsFoundRowMarks()
  {
    // Registers en so the row can find a language name for the code.
    Globals::dicGlbSupportedLangs639_1ToName.insert(QStringLiteral("en"), QStringLiteral("English"));
    structSubList sub;
    sub.sSaveFile = QStringLiteral("/v/a.srt");
    sub.sBest = QStringLiteral("1");
    sub.sHearingImp = QStringLiteral("1");
    sub.sIso639 = QStringLiteral("en");
    // Saved, best and hearing impaired each add one mark and one help line, always in that order.
    const SubsFoundRow all = SubsFoundModel::RowOf(sub);
    QCOMPARE(all.sMarks, QStringLiteral("GREEN,YELLOW,BLUE"));
    QCOMPARE(all.sHelp, QStringLiteral("S: Saved\nB: Best Match\nH: Hearing Impaired\n"));
    QCOMPARE(all.sLanguage, QStringLiteral("English"));
    sub.sIso639 = QStringLiteral("EN");  // the codes compare ignoring case
    QCOMPARE(SubsFoundModel::RowOf(sub).sLanguage, QStringLiteral("English"));
    // A default record with an unknown code gets no marks, help or language name, but keeps its
    // code in sIso.
    sub = structSubList();
    sub.sIso639 = QStringLiteral("xx");
    const SubsFoundRow none = SubsFoundModel::RowOf(sub);
    QCOMPARE(none.sMarks, QString());
    QCOMPARE(none.sHelp, QString());
    QCOMPARE(none.sLanguage, QString());
    QCOMPARE(none.sIso, QStringLiteral("xx"));
  }

  // A walk enters real folders once each: never a link to a folder, so a
  // link back to an upper folder cannot make it loop.
  void folderWalkFollowsNoLinks()
  {
    QTemporaryDir dir;
    // Builds a/b with a link b/up pointing back to the top folder; a walk that followed it would
    // enter a again.
    QDir().mkpath(dir.filePath(QStringLiteral("a/b")));
    QVERIFY(QFile::link(dir.path(), dir.filePath(QStringLiteral("a/b/up"))));
    FolderWalk walk;
    QVERIFY(walk.Begin(dir.path()));
    // A second Begin with the same path is refused.
    QVERIFY(!walk.Begin(dir.path()));
    QStringList entered;
    // Held in a std::function so the lambda can call itself. It descends only into entries that
    // Enter accepts, so the expected list a, b shows that up was not entered.
    std::function<void(const QString &)> visit = [&](const QString &folder) {
      for (const QFileInfo &entry : FolderWalk::Entries(folder)) {
        if (walk.Enter(entry)) {
          entered << entry.fileName();
          visit(entry.filePath());
        }
      }
    };
    visit(dir.path());
    QCOMPARE(entered, (QStringList{"a", "b"}));
  }
};

QUOR_TEST_MAIN(tst_DownloadLogic)
#include "tst_DownloadLogic.moc"
