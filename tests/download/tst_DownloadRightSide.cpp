// The refresh of the Download page's right side from its selection: the
// details pane's values and links, the title lines and the metadata text of
// a movie and an episode, the cover and its colours, and what stays hidden.
#include "RightSideHost.h"
#include "common/TestMain.h"

#include "controls/KxAutoSizeButton.h"
#include "mock/DefaultApplicationFake.h"
#include "platform/DesktopServices.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace {

using Outcome = DownloadRightSide::Outcome;

QPoint panelPos(const QWidget *w, const QWidget *panel)
{
  return w->mapTo(panel, QPoint(0, 0));
}

} // namespace

class tst_DownloadRightSide : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase()
  {
    auto apps = std::make_unique<DefaultApplicationFake>();
    defaultApps = apps.get();
    Platform::setDefaultApplication(std::move(apps));
    video = dir.filePath("The.Matrix.1999.mkv");
    saved = dir.filePath("The.Matrix.1999.srt");
    for (const QString &path : {video, saved}) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
  }

  void init()
  {
    Globals::dicGlbMetaData.clear();
    Globals::dicGlbCoverArt.clear();
    Globals::bGlbShowFancyColors = false;
    defaultApps->programs.clear();
    host = std::make_unique<RightSideHost>();
  }

  // With no subtitle selected the whole side is hidden and the cover is
  // forgotten; "Play Video" keeps its state.
  void nothingSelected()
  {
    host->Movie("0133093", "https://img.test/m.jpg");
    host->Cover("https://img.test/m.jpg", Qt::darkRed);
    QCOMPARE(host->side->UpdMetaData(host->Select(host->Candidate("0133093"), video)), Outcome::Shown);
    host->details->btnPlayVideo()->setEnabled(true);
    QCOMPARE(host->side->UpdMetaData({}), Outcome::Hidden);
    QVERIFY(host->details->isHidden() && host->lblMetaData1->isHidden() && host->lblMetaData2->isHidden());
    QVERIFY(host->txtMetaData->isHidden());
    QVERIFY(!host->details->btnSaveSubtitle()->isEnabled());
    QVERIFY(host->details->btnPlayVideo()->isEnabled());
    QVERIFY(host->state.oCurrentPosterImage.isNull() && host->state.oCurrentPosterImageBlur.isNull());
    QVERIFY(!host->state.bCoverShown && !host->state.bShowBorder);
  }

  void values_data()
  {
    QTest::addColumn<QString>("best");
    QTest::addColumn<QString>("hearingImpaired");
    QTest::addColumn<QString>("langId");
    QTest::addColumn<QString>("iso");
    QTest::addColumn<QString>("rank");
    QTest::addColumn<QStringList>("shown");  // best match, language, hearing impaired, rank
    QTest::newRow("best English") << "1" << "0" << "eng" << "en" << "gold member"
                                  << QStringList{"Yes", "English (eng-en)", "No", "Gold Member"};
    QTest::newRow("Brazilian, hearing impaired") << "0" << "1" << "pob" << "pb" << "trusted"
                                                 << QStringList{"No", "Portuguese (Br) (pob-pb)", "Yes", "Trusted"};
    QTest::newRow("id in capitals") << "" << "" << "ENG" << "en" << "administrator"
                                    << QStringList{"No", "English (ENG-en)", "No", "Administrator"};
    QTest::newRow("unknown language, no rank") << "yes" << "true" << "xyz" << "xy" << ""
                                               << QStringList{"No", " (xyz-xy)", "No", "Unknown"};
  }
  // The nine rows of a candidate; the video is a link, and so is the IMDb id.
  void values()
  {
    QFETCH(QString, best);
    QFETCH(QString, hearingImpaired);
    QFETCH(QString, langId);
    QFETCH(QString, iso);
    QFETCH(QString, rank);
    QFETCH(QStringList, shown);
    auto c = host->Candidate("0133093");
    c->sBest = best;
    c->sHearingImp = hearingImpaired;
    c->sLangId = langId;
    c->sIso639 = iso;
    c->sUserRank = rank;
    QCOMPARE(host->side->UpdMetaData(host->Select(c, video)), Outcome::NoMetaData);
    const cntDownloadDetails *d = host->details;
    QVERIFY(!d->isHidden());
    QCOMPARE((QStringList{d->lblBestMatch()->text(), d->lblLanguage()->text(), d->lblHearingImpaired()->text(),
                          d->lblUploaderRank()->text()}),
             shown);
    QCOMPARE(d->lblYourVideo()->kxText(), QStringLiteral("The.Matrix.1999.mkv"));
    QCOMPARE(d->lblSubtitleFound()->kxText(), QStringLiteral("The.Matrix.1999.1080p"));
    QCOMPARE(d->lblImdbId()->kxText(), QStringLiteral("0133093"));
    QCOMPARE(d->lblDownLoads()->text(), QStringLiteral("18422"));
    QCOMPARE(d->lblYourVideo()->kxFolderItemTag, video);
    QCOMPARE(d->lblYourVideoTxt()->kxFolderItemTag, video);
    for (const KxLabel *link : {d->lblYourVideo(), d->lblImdbId()}) {
      QVERIFY(link->kxBold() && link->kxMouseCursorOnText);
      QCOMPARE(link->kxMouseCursor->shape(), Qt::PointingHandCursor);
    }
    // The colours are the defaults, applied to the pane.
    QCOMPARE(d->lblLanguageTxt()->palette().color(QPalette::WindowText), QColor(80, 80, 80));
    QCOMPARE(host->state.cArtTextColor2, QColor(125, 125, 125));
    QCOMPARE(host->state.cBorderColor, QColor(192, 192, 192));
  }

  // The saved subtitle is a link only while its file exists; the buttons
  // follow the video: "Play Video" only with a default application that is
  // not this program.
  void savedAsAndButtons()
  {
    auto c = host->Candidate("0133093");
    const cntDownloadDetails *d = host->details;
    host->side->UpdMetaData(host->Select(c, video));
    QCOMPARE(d->lblSubtitleSavedAs()->kxText(), QStringLiteral("N/A"));
    QVERIFY(!d->lblSubtitleSavedAs()->kxBold());
    QCOMPARE(d->lblSubtitleSavedAs()->kxMouseCursor->shape(), Qt::ArrowCursor);
    QVERIFY(d->lblSubtitleSavedAsTxt()->kxFolderItemTag.isEmpty());
    QVERIFY(d->btnSaveSubtitle()->isEnabled());
    QVERIFY(!d->btnPlayVideo()->isEnabled());

    c->sSaveFile = saved;
    defaultApps->programs.insert(video, QStringLiteral("/usr/bin/player"));
    host->side->UpdMetaData(host->Select(c, video));
    QCOMPARE(d->lblSubtitleSavedAs()->kxText(), QStringLiteral("The.Matrix.1999.srt"));
    QVERIFY(d->lblSubtitleSavedAs()->kxBold() && d->lblSubtitleSavedAs()->kxMouseCursorOnText);
    QCOMPARE(d->lblSubtitleSavedAsTxt()->kxFolderItemTag, saved);
    QVERIFY(d->btnPlayVideo()->isEnabled());

    c->sSaveFile = dir.filePath("deleted.srt");
    host->side->UpdMetaData(host->Select(c, video));
    QCOMPARE(d->lblSubtitleSavedAs()->kxText(), QStringLiteral("N/A"));
    QVERIFY(d->lblSubtitleSavedAs()->kxFolderItemTag.isEmpty());
  }

  // A video gone from disk changes nothing and is handed back to the page;
  // a row whose candidate is not in the list leaves the pane as it was.
  void missingVideoAndCandidate()
  {
    host->side->UpdMetaData(host->Select(host->Candidate("0133093"), video));
    QCOMPARE(host->side->UpdMetaData(host->Select(host->Candidate("0133093"), dir.filePath("gone.mkv"))),
             Outcome::VideoMissing);
    QCOMPARE(host->details->lblYourVideo()->kxText(), QStringLiteral("The.Matrix.1999.mkv"));
    host->side->UpdMetaData(host->Select(nullptr, video));
    QCOMPARE(host->details->lblSubtitleFound()->kxText(), QStringLiteral("The.Matrix.1999.1080p"));
    QVERIFY(!host->details->isHidden());
  }

  void metaDataText_data()
  {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("director");
    QTest::addColumn<QString>("votes");
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("text");
    const QString blocks = "\nPlot: \nA hacker learns the truth.\n\nActors: \nKeanu Reeves\n"
                           "\nWriters: \nThe Wachowskis\n\nAwards: \n4 Oscars\n\nCountry: \nUSA\n";
    QTest::newRow("movie") << "movie" << "The Wachowskis" << "1,900,000" << "Action, Sci-Fi" << "1999"
                           << "Released: 31 Mar 1999\nAge Rating: R\nDuration: 136 min\nGenre: Action, Sci-Fi\n"
                              "IMDb Rating: 8.7 (1,900,000 Votes)\n\nPlot: \nA hacker learns the truth.\n"
                              "\nActors: \nKeanu Reeves\n\nDirector: \nThe Wachowskis\n\nWriters: \nThe Wachowskis\n"
                              "\nAwards: \n4 Oscars\n\nCountry: \nUSA\n";
    QTest::newRow("episode without director or votes, empty genre")
      << "Episode" << "n/a" << "N/A" << "" << "Winter Is Coming"
      << "Season: 1\nEpisode: 1\nReleased: 31 Mar 1999\nAge Rating: R\nDuration: 136 min\nGenre: \n" + blocks;
  }
  // The title lines and text of the movie and the episode form; "N/A"
  // values leave their lines out, and the rating needs both its values.
  void metaDataText()
  {
    QFETCH(QString, type);
    QFETCH(QString, director);
    QFETCH(QString, votes);
    QFETCH(QString, genre);
    QFETCH(QString, second);
    QFETCH(QString, text);
    auto m = host->Movie("0133093");
    m->sType = type;
    m->sDirector = director;
    m->sImdbVotes = votes;
    m->sGenre = genre;
    m->sSeason = QStringLiteral("1");
    m->sEpisode = QStringLiteral("1");
    m->sEpisodeTitle = QStringLiteral("Winter Is Coming");
    QCOMPARE(host->side->UpdMetaData(host->Select(host->Candidate("0133093"), video)), Outcome::Shown);
    QCOMPARE(host->lblMetaData1->kxText(), QStringLiteral("The Matrix"));
    QCOMPARE(host->lblMetaData2->kxText(), second);
    QCOMPARE(host->txtMetaData->toPlainText(), text);
    QVERIFY(!host->lblMetaData1->isHidden() && !host->txtMetaData->isHidden());
    QVERIFY(host->state.bShowBorder);
    // Right of the thumbnail, to 16 from the page's right edge.
    QCOMPARE(panelPos(host->lblMetaData1, &host->panel).x(), 634);
    QCOMPARE(host->lblMetaData1->width(), 374);
    QCOMPARE(panelPos(host->lblMetaData2, &host->panel).x(), 634);
    QCOMPARE(panelPos(host->txtMetaData, &host->panel).x(), 629);
    QCOMPARE(host->txtMetaData->width(), 379);
    QCOMPARE(host->lblMetaData1->y(), 8);
  }

  // The cover: the squared series poster first; the same cover twice is
  // left untouched; with fancy colours the cover's colours apply.
  void coverAndColours()
  {
    auto m = host->Movie("0944947", "https://img.test/own.jpg");
    m->sSeriesPosterUrlSquared = QStringLiteral("https://img.test/square.jpg");
    host->Cover("https://img.test/own.jpg", Qt::blue);
    const auto square = host->Cover("https://img.test/square.jpg", Qt::darkGreen);
    const auto selection = host->Select(host->Candidate("0944947"), video);
    host->side->UpdMetaData(selection);
    QCOMPARE(host->state.oCurrentPosterImage.cacheKey(), square->oPosterImageShadow.cacheKey());
    QCOMPARE(host->state.oCurrentPosterImageBlur.cacheKey(), square->oPosterImageBlur.cacheKey());
    QVERIFY(host->state.bCoverShown);
    QCOMPARE(host->state.cArtTextColor1, QColor(0, 0, 0));
    QCOMPARE(host->lblMetaData2->kxTextColor(), QColor(125, 125, 125));
    QCOMPARE(host->txtMetaData->palette().color(QPalette::Text), QColor(80, 80, 80));

    host->state.bCoverShown = false;
    host->side->UpdMetaData(selection);
    QVERIFY(!host->state.bCoverShown);

    Globals::bGlbShowFancyColors = true;
    host->side->UpdMetaData(selection);
    QCOMPARE(host->state.cArtTextColor1, square->cColor1);
    QCOMPARE(host->state.cArtTextColor2, square->cColor2);
    QCOMPARE(host->state.cArtTextColor3, square->cColor3);
    QCOMPARE(host->state.cArtTextColor4, square->cColor2);
    QCOMPARE(host->state.cBorderColor, square->cColor4);
    QCOMPARE(host->details->lblImdbIdTxt()->palette().color(QPalette::WindowText), square->cColor2);
    QCOMPARE(host->lblMetaData1->kxTextColor(), square->cColor1);
  }

  // A newly selected title shows nothing of the one before: without its
  // metadata the title lines and text are hidden and no cover is kept;
  // without its cover no blurred background of the other title stays.
  void newTitleShowsNothingOfTheLast()
  {
    Globals::bGlbShowFancyColors = true;
    host->Movie("0133093", "https://img.test/m.jpg");
    host->Cover("https://img.test/m.jpg", Qt::darkRed);
    host->side->UpdMetaData(host->Select(host->Candidate("0133093"), video));
    QVERIFY(host->state.bCoverShown);

    QCOMPARE(host->side->UpdMetaData(host->Select(host->Candidate("0944947", 2), video)), Outcome::NoMetaData);
    QVERIFY(host->lblMetaData1->isHidden() && host->lblMetaData2->isHidden() && host->txtMetaData->isHidden());
    QVERIFY(host->state.oCurrentPosterImage.isNull() && host->state.oCurrentPosterImageBlur.isNull());
    QVERIFY(!host->state.bCoverShown && !host->state.bShowBorder);
    QCOMPARE(host->state.cArtTextColor1, QColor(0, 0, 0));
    QCOMPARE(host->details->lblImdbId()->kxText(), QStringLiteral("0944947"));

    host->side->UpdMetaData(host->Select(host->Candidate("0133093"), video));
    host->Movie("0944947", "https://img.test/not-yet.jpg")->sTitle = QStringLiteral("Game of Thrones");
    QCOMPARE(host->side->UpdMetaData(host->Select(host->Candidate("0944947", 2), video)), Outcome::Shown);
    QCOMPARE(host->lblMetaData1->kxText(), QStringLiteral("Game of Thrones"));
    QVERIFY(host->state.oCurrentPosterImage.isNull() && host->state.oCurrentPosterImageBlur.isNull());
    QVERIFY(!host->state.bCoverShown);
  }

private:
  QTemporaryDir dir;
  QString video;
  QString saved;
  std::unique_ptr<RightSideHost> host;
  DefaultApplicationFake *defaultApps = nullptr;
};

QUOR_TEST_MAIN(tst_DownloadRightSide)
#include "tst_DownloadRightSide.moc"
