// The Add-to-TV page's rules without a window: the probe and identification
// command lines, the reading of their answers, the walk of dropped folders
// and the queue's rows.
#include "addtotv/AddToTvAnswerParser.h"
#include "addtotv/AddToTvFolderScan.h"
#include "addtotv/AddToTvMetaText.h"
#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/AddToTvRequests.h"
#include "common/TestMain.h"
#include "helpers/HelperArgs.h"
#include "i18n/Loc.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "state/records/structMetaData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void MakeFile(const QString &path, qint64 size)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QVERIFY(file.resize(size));
}

} // namespace

class tst_AddToTvLogic : public QObject
{
  Q_OBJECT

private slots:
  void metaText_data()
  {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("missing");  // the text every value but the title lines has
    QTest::addColumn<QString>("expected");
    const QString all = QStringLiteral(
      "Season: 1\nEpisode: 2\nReleased: 1 May 1999\nAge Rating: R\nDuration: 136 min\nGenre: Action\n"
      "IMDb Rating: 8.7 (1,234 Votes)\n\nPlot: \nA hacker.\n\nActors: \nKeanu\n\nDirector: \nThe Wachowskis\n"
      "\nWriters: \nThe Wachowskis\n\nAwards: \nFour Oscars\n\nCountry: \nUSA\n");
    QTest::newRow("episode, every value known") << "Episode" << "" << all;
    QTest::newRow("movie, every value known") << "movie" << "" << all.mid(all.indexOf(QLatin1String("Released")));
    QTest::newRow("movie, every value empty") << "movie" << "empty" << "";
    QTest::newRow("movie, every value N/A") << "series" << "n/a" << "";
    QTest::newRow("episode, every value N/A") << "episode" << "N/A" << "";
    QTest::newRow("episode, every value empty") << "episode" << "empty" << "Season: \nEpisode: \nReleased: \n";
  }
  // Each entry is left out as the page's rules say: a movie for an empty or
  // "N/A" value, an episode's season, episode and release date only for "N/A".
  void metaText()
  {
    QFETCH(QString, type);
    QFETCH(QString, missing);
    QFETCH(QString, expected);
    structMetaData meta;
    meta.sType = type;
    const auto value = [&missing](const char *known) {
      return missing.isEmpty() ? QString::fromUtf8(known) : missing == QLatin1String("empty") ? QString() : missing;
    };
    meta.sSeason = value("1");
    meta.sEpisode = value("2");
    meta.sReleased = value("1 May 1999");
    meta.sRated = value("R");
    meta.sRuntime = value("136 min");
    meta.sGenre = value("Action");
    meta.sImdbRating = value("8.7");
    meta.sImdbVotes = value("1,234");
    meta.sPlot = value("A hacker.");
    meta.sActors = value("Keanu");
    meta.sDirector = value("The Wachowskis");
    meta.sWriter = value("The Wachowskis");
    meta.sAwards = value("Four Oscars");
    meta.sCountry = value("USA");
    QCOMPARE(AddToTvMetaText::Text(meta), expected);
    // One missing half of the rating leaves the whole entry out.
    meta.sImdbVotes.clear();
    QVERIFY(!AddToTvMetaText::Text(meta).contains(Loc::kMetaImdbRating()));
  }

  void initTestCase()
  {
    DropTypes::Initialize();
    Globals::sGlbDelimiter = QStringLiteral("{|}");
    Globals::sGlbVcToken = QStringLiteral("tok");
  }

  void requests_data()
  {
    QTest::addColumn<bool>("override");
    QTest::newRow("plain") << false;
    QTest::newRow("endpoint override") << true;
  }
  // Every request carries its file as one argument, whatever its name, with
  // the check value of the path made with its helper's text; the service
  // helper's requests end with "-s" and the override when it is on.
  void requests()
  {
    QFETCH(bool, override);
    Globals::bGlbHostOverride = override;
    Globals::sGlbHostOverride = QStringLiteral("https://api.test");
    const QString video = QStringLiteral("/v/it's \"a\" $(rm -rf x).mkv");
    QCOMPARE(AddToTvRequests::GetInfo(video),
             (QStringList{"getinfo", video, "-d", "{|}", HelperArgs::CheckValue("quorconv", video)}));
    QStringList info{"info", video, "-g", video, "-d", "{|}", "-t", "tok", HelperArgs::CheckValue("quoros", video), "-s"};
    if (override)
      info << "-j" << "https://api.test";
    QCOMPARE(AddToTvRequests::Info(video), info);
    const QString sub = QStringLiteral("/v/a b.srt");
    QStringList ldetect{"ldetect", sub, "-g", sub, "-d", "{|}", "-t", "tok", HelperArgs::CheckValue("quoros", sub), "-s"};
    if (override)
      ldetect << "-j" << "https://api.test";
    QCOMPARE(AddToTvRequests::LDetect(sub), ldetect);
    // The converter's and the reader's requests carry no session.
    QCOMPARE(AddToTvRequests::Dump(sub), (QStringList{"dump", sub, "-l", "{|}", HelperArgs::CheckValue("quorsync", sub)}));
    QCOMPARE(AddToTvRequests::ExtractSubs(video, "/tmp/q", "@Embedded-"),
             (QStringList{"extractsubs", video, "-o", "/tmp/q", "-p", "@Embedded-", "-d", "{|}",
                          HelperArgs::CheckValue("quorconv", video)}));
    Globals::bGlbHostOverride = false;
  }

  void answers_data()
  {
    QTest::addColumn<bool>("probe");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("imdb");
    QTest::addColumn<QString>("kind");
    const QString movie = "movieinfo{|}h{|}s{|}133093{|}t{|}y{|}k{|}a{|}b{|}c{|}d";
    QTest::newRow("movie") << false << movie << "" << "0133093" << "";
    QTest::newRow("unknown title") << false << "movieinfo{|}h{|}s{|}0{|}t{|}y{|}k{|}a{|}b{|}c{|}d" << "" << "0000000" << "";
    QTest::newRow("movieinfo of ten fields") << false << "movieinfo{|}h{|}s{|}1{|}t{|}y{|}k{|}a{|}b{|}c" << "Error: The video could not be identified." << "" << "";
    QTest::newRow("known error") << false << "error{|}Unable to locate video file" << Loc::kErrorVideoFileNotFound() + "." << "" << "";
    QTest::newRow("unknown error text") << false << "error{|}the moon is wrong" << "Error: the moon is wrong" << "" << "";
    QTest::newRow("error of one field") << false << "error" << "Error" << "" << "";
    QTest::newRow("error before getinfo") << true << "error{|}Unable to probe info from Video File.\ngetinfo{|}1{|}2{|}3" << Loc::kErrorVideoFormatNotSupported() + "." << "" << "";
    QTest::newRow("probe") << true << "junk\ngetinfo{|}2{|}3{|}60" << "" << "" << "3";
    QTest::newRow("probe cut short") << true << "getinfo{|}2{|}3" << "Error: The video could not be examined." << "" << "";
    QTest::newRow("white space only") << true << " \n " << "Error: The video could not be examined." << "" << "";
  }
  // Every answer either has its record or gives its row a message.
  void answers()
  {
    QFETCH(bool, probe);
    QFETCH(QString, output);
    QFETCH(QString, error);
    QFETCH(QString, imdb);
    QFETCH(QString, kind);
    using AddToTvAnswerParser::Asked;
    const AddToTvAnswer answer = AddToTvAnswerParser::Parse(probe ? Asked::GetInfo : Asked::Info, output, "{|}");
    QCOMPARE(answer.sError, error);
    QCOMPARE(answer.sImdb7, imdb);
    QCOMPARE(answer.sKind, kind);
    if (kind == "3")
      QCOMPARE(answer.dTracks, 2.0);
  }

  // A walk takes the videos above the size floor, skips
  // hidden files, pictures, subtitles and short files, walks hidden folders,
  // and ends in a link loop without following the link. A link to a video
  // met in a folder is an entry of its own, no video.
  void folderWalk()
  {
    QTemporaryDir dir;
    const QString root = dir.filePath("drop");
    MakeFile(root + "/a movie.mkv", 12000000);
    MakeFile(root + "/b at floor.mkv", 10240000);
    MakeFile(root + "/c above floor.mp4", 10240001);
    MakeFile(root + "/.hidden.mkv", 12000000);
    MakeFile(root + "/d.srt", 12000000);
    MakeFile(root + "/e.png", 12000000);
    MakeFile(root + "/.sub/f \"quoted\" $(x).avi", 12000000);
    QVERIFY(QFile::link(root, root + "/.sub/loop"));
    QVERIFY(QFile::link(root + "/a movie.mkv", root + "/z link.mkv"));
    const AddToTvFolderScanResult result = AddToTvFolderScan::Run({root, root + "/a movie.mkv", dir.filePath("gone")});
    QStringList found;
    for (const auto &video : result.oFound)
      found << QFileInfo(video.sPath).fileName() + (video.bTop ? "*" : "");
    // The items given come in their order: the folder's videos, then the file.
    QCOMPARE(found.last(), QString("a movie.mkv*"));
    found.sort();
    QCOMPARE(found, (QStringList{"a movie.mkv", "a movie.mkv*", "c above floor.mp4", "f \"quoted\" $(x).avi"}));
    QVERIFY(result.iExamined >= 10);
  }

  // Rows keep their video's identity; the duplicate check follows the rows
  // and compares paths exactly.
  void queueRows()
  {
    AddToTvQueueModel rows;
    const int a = rows.Append("/v/A.mkv");
    rows.Append("/v/a.mkv");
    QVERIFY(rows.IsQueued("/v/A.mkv") && rows.IsQueued("/v/a.mkv"));
    const quint64 video = rows.Row(a).iVideo;
    QVERIFY(video != rows.Row(1).iVideo);
    rows.SetStatus(a, AddToTvQueueModel::kHelperError);
    rows.SetStatusText(a, "boom");
    rows.SetStatus(a, 70);
    QCOMPARE(rows.Row(a).sStatusText, QString("boom"));
    rows.Remove(a);
    QVERIFY(!rows.IsQueued("/v/A.mkv"));
    rows.Insert(0, video, "/v/A.mkv");
    QCOMPARE(rows.FindVideo(video), 0);
    QCOMPARE(rows.Row(0).sStatusText, Loc::kStsQueuedWaitingToBeProcessed() + "...");
    QCOMPARE(rows.Find("/v/a.mkv"), 1);
  }
};

QUOR_TEST_MAIN(tst_AddToTvLogic)
#include "tst_AddToTvLogic.moc"
