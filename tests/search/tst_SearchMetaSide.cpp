// The Search page's metadata side without helpers (the fake launcher): the
// refresh over a table of titles and selections, the details of a result,
// the links of the details pane and of the cover thumbnail against the
// recording fakes, the colours, a title whose record has not arrived, and
// posters that arrive late.
#include "common/CoverArtTestKit.h"
#include "common/TestMain.h"
#include "mock/DesktopOpenRecorder.h"
#include "mock/FakeHelperLauncher.h"

#include "search/cntSearch.h"
#include "search/cntSearchDetails.h"

#include "state/Globals.h"
#include "state/TitleCaches.h"
#include "state/records/structMetaData.h"
#include "state/records/structSubList.h"
#include "controls/Canvas.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "found/SubsFoundModel.h"
#include "i18n/LangCatalogue.h"
#include "services/DesktopOpen.h"
#include "title/CoverThumb.h"
#include "util/SingleActionTimer.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

using TestSupport::kWaitMs;

// A record as the metadata parser stores it; every text "N/A" for "allNA".
std::shared_ptr<structMetaData> StoreRecord(const QString &kind, const QString &id, const QString &poster = {})
{
  // Inserts into the global metadata map under id, replacing any earlier record there. The map
  // holds this same object, so a test that changes the returned record changes what the page
  // reads. "movie" gives The Matrix and 1999; any other kind gives Game of Thrones and 2011-2019,
  // and "allNA" is stored as an episode.
  auto m = std::make_shared<structMetaData>();
  m->sImdbID = id;
  m->sType = kind == QLatin1String("allNA") ? QStringLiteral("episode") : kind;
  m->sTitle = kind == QLatin1String("movie") ? QStringLiteral("The Matrix") : QStringLiteral("Game of Thrones");
  m->sYear = kind == QLatin1String("movie") ? QStringLiteral("1999") : QStringLiteral("2011-2019");
  m->sEpisodeTitle = QStringLiteral("Winter Is Coming");
  m->sSeason = QStringLiteral("1");
  m->sEpisode = QStringLiteral("1");
  m->sReleased = QStringLiteral("31 Mar 1999");
  m->sRated = QStringLiteral("R");
  m->sRuntime = QStringLiteral("136 min");
  m->sGenre = QStringLiteral("Action");
  m->sImdbRating = QStringLiteral("8.7");
  m->sImdbVotes = QStringLiteral("1,900,000");
  m->sPlot = QStringLiteral("A hacker learns the truth.");
  m->sActors = m->sDirector = m->sWriter = m->sAwards = m->sCountry = QStringLiteral("Someone");
  m->sPosterUrl = poster;
  // The id, type, year and poster are kept, so an "allNA" record still has a year and a kind.
  if (kind == QLatin1String("allNA")) {
    for (QString *field : {&m->sTitle, &m->sEpisodeTitle, &m->sSeason, &m->sEpisode, &m->sReleased, &m->sRated,
                           &m->sRuntime, &m->sGenre, &m->sImdbRating, &m->sImdbVotes, &m->sPlot, &m->sActors,
                           &m->sDirector, &m->sWriter, &m->sAwards, &m->sCountry})
      *field = QStringLiteral("N/A");
  }
  Globals::dicGlbMetaData.insert(id, m);
  return m;
}

// Builds a listed result. Its file id is 9000 plus the number, so 1 gives 9001. The rank is stored
// in lower case, and the details pane is expected to show it as "Gold Member".
std::shared_ptr<structSubList> Result(qint64 number, const QString &imdb)
{
  auto s = std::make_shared<structSubList>();
  s->iId = number;
  s->sIdImdb = imdb;
  s->sIdSubtitleFile = QString::number(9000 + number);
  s->sMovieReleaseName = QStringLiteral("The.Matrix.1999.1080p");
  s->sBest = QStringLiteral("1");
  s->sLangId = QStringLiteral("eng");
  s->sIso639 = QStringLiteral("en");
  s->sHearingImp = QStringLiteral("0");
  s->sUserRank = QStringLiteral("gold member");
  s->sDownlds = QStringLiteral("18422");
  return s;
}

QColor TextColor(const QWidget *label)
{
  // QLabel draws its text with the WindowText role, so this is the colour the label shows.
  return label->palette().color(QPalette::WindowText);
}

} // namespace

// init builds a fresh page for each test with a FakeHelperLauncher, and desktop records what gets
// opened or revealed.
class tst_SearchMetaSide : public QObject
{
  Q_OBJECT

  std::unique_ptr<cntSearch> page;
  // Installed once in initTestCase and cleared in every init; opened refers to its list of opened
  // targets.
  DesktopOpenRecorder desktop;
  QStringList &opened = desktop.opened;
  // One folder serves every test; Touch creates its files there.
  QTemporaryDir dir;

  // The page with an id in its field and these results listed for it.
  void Show(const QString &id, const QList<std::shared_ptr<structSubList>> &results = {})
  {
    page->oSubList.append(results);
    page->txtIMDb()->setText(id);
    page->UpdSubsFound(false);
    page->UpdMetaData();
  }

  // A row of -1 clears the selection.
  void Select(int row) { page->lbxSubsFound()->SetListIndex(row); }

  // Creates an empty file and returns its path, or an empty string when it cannot be created;
  // QFile closes it on return.
  QString Touch(const QString &name)
  {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
      return QString();
    return file.fileName();
  }

private slots:
  void initTestCase()
  {
    // Colours and languages are set up once for all tests. The host variable makes IMDb title
    // links point at imdb.test, as the link rows expect.
    Globals::InitColors();
    LangCatalogue::InitLanguages();
    desktop.Install();
    qputenv("QUORLIGHT_IMDB_HOST", "imdb.test");
  }

  void init()
  {
    // Globals outlive each test, so the flags and both caches the page reads go back to a known
    // state before every page is built.
    Globals::bGlbIsClosing = false;
    Globals::bGlbShowFancyColors = false;
    Globals::bGlbVcConnected = false;
    Globals::dicGlbMetaData.clear();
    Globals::dicGlbCoverArt.clear();
    page = std::make_unique<cntSearch>(nullptr, std::make_unique<FakeHelperLauncher>());
    page->resize(1024, 536);
    desktop.Clear();
  }

  // The page is destroyed after every test, so init always builds a new one.
  void cleanup() { page.reset(); }

  // As built: the side hidden, the pane's captions with one colon each, the
  // button disabled.
  void asBuilt()
  {
    // Refreshed with no id and no results, so nothing has a record to show.
    page->UpdMetaData();
    cntSearchDetails *d = page->cntDetails();
    QVERIFY(d->isHidden() && page->lblMetaData1()->isHidden() && page->MetaText()->isHidden());
    QVERIFY(!d->btnSaveSubtitle()->isEnabled());
    QCOMPARE(d->btnSaveSubtitle()->text(), QStringLiteral("Save Subtitle"));
    QCOMPARE(d->lblSubtitleSavedAsTxt()->kxText(), QStringLiteral("Saved As:"));
    for (const QLabel *caption : {d->lblSubtitleFoundTxt(), d->lblBestMatchTxt(), d->lblDownLoadsTxt()})
      QCOMPARE(caption->text().count(QLatin1Char(':')), 1);
    // The details pane is expected to have this fixed size as built.
    QCOMPARE(d->geometry().size(), QSize(534, 172));
    // A value is read as its value; its caption only describes it.
    QCOMPARE(d->lblImdbId()->accessibleDescription(), QStringLiteral("IMDb ID"));
    QCOMPARE(d->lblSubtitleSavedAs()->accessibleDescription(), QStringLiteral("Saved As"));
    QVERIFY(!page->bShowBorder && !page->bCoverShown && page->oCurrentPosterImage.isNull());
  }

  void refresh_data()
  {
    // "none" stores no record. In the rows, the side shows whenever a record exists, and the
    // details pane shows only while a result is selected.
    QTest::addColumn<QString>("record");  // the kind stored for the id, or "none"
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("sideShown");
    QTest::addColumn<QString>("title1");
    QTest::addColumn<QString>("title2");
    QTest::addColumn<QString>("textStart");
    QTest::addColumn<bool>("detailsShown");
    QTest::newRow("movie") << "movie" << false << true << "The Matrix" << "1999" << "Released: 31 Mar 1999\n"
                           << false;
    QTest::newRow("movie, result selected") << "movie" << true << true << "The Matrix" << "1999"
                                            << "Released: 31 Mar 1999\n" << true;
    QTest::newRow("series") << "series" << true << true << "Game of Thrones" << "2011-2019" << "Released: " << true;
    QTest::newRow("episode") << "episode" << false << true << "Game of Thrones" << "Winter Is Coming"
                             << "Season: 1\nEpisode: 1\nReleased: " << false;
    QTest::newRow("every value N/A") << "allNA" << false << true << "N/A" << "N/A" << "" << false;
    QTest::newRow("no record, result selected") << "none" << true << false << "" << "" << "" << true;
    QTest::newRow("no record, nothing selected") << "none" << false << false << "" << "" << "" << false;
  }
  // The title lines, the text in the order of its lines, the details pane
  // and the Save button follow the id's record and the selection.
  void refresh()
  {
    QFETCH(QString, record);
    QFETCH(bool, selected);
    QFETCH(bool, sideShown);
    QFETCH(QString, title1);
    QFETCH(QString, title2);
    QFETCH(QString, textStart);
    QFETCH(bool, detailsShown);
    if (record != QLatin1String("none"))
      StoreRecord(record, QStringLiteral("0133093"));
    Show(QStringLiteral("0133093"), {Result(1, QStringLiteral("0133093"))});
    // The fresh listing starts on its first result; "nothing selected" is
    // the user's clearing of that selection.
    QCOMPARE(page->lbxSubsFound()->ListIndex(), 0);
    // Clearing the selection after the listing makes the "nothing selected" rows.
    if (!selected)
      Select(-1);
    QCOMPARE(!page->lblMetaData1()->isHidden(), sideShown);
    QCOMPARE(!page->MetaText()->isHidden(), sideShown);
    QCOMPARE(page->bShowBorder, sideShown);
    QCOMPARE(page->lblMetaData1()->kxText(), title1);
    QCOMPARE(page->lblMetaData2()->kxText(), title2);
    // On failure, QVERIFY2 prints the text actually shown.
    QVERIFY2(page->MetaText()->toPlainText().startsWith(textStart), qPrintable(page->MetaText()->toPlainText()));
    if (record == QLatin1String("allNA"))
      QVERIFY(page->MetaText()->toPlainText().isEmpty());
    QCOMPARE(!page->cntDetails()->isHidden(), detailsShown);
    // Only the row with no record and nothing selected expects the Save button to stay disabled.
    QCOMPARE(page->cntDetails()->btnSaveSubtitle()->isEnabled(), sideShown || selected);
    if (detailsShown) {
      const KxLabel *id = page->cntDetails()->lblImdbId();
      // The id label's accessible name is its value text, so a screen reader reads the value
      // itself.
      QCOMPARE(id->accessibleName(), id->kxText());
    }
  }

  // The text keeps the table's order and leaves out "N/A" values.
  void metadataTextOrder()
  {
    // The Plot and Votes values are set to N/A, so the expected text has no line for either.
    // One-line values read "Label: value"; the people and award fields follow a blank line as
    // "Label: " with the value on the next line.
    auto m = StoreRecord(QStringLiteral("movie"), QStringLiteral("0133093"));
    m->sPlot = QStringLiteral("N/A");
    m->sImdbVotes = QStringLiteral("N/A");
    Show(QStringLiteral("0133093"));
    QCOMPARE(page->MetaText()->toPlainText(),
             QStringLiteral("Released: 31 Mar 1999\nAge Rating: R\nDuration: 136 min\nGenre: Action\n"
                            "\nActors: \nSomeone\n\nDirector: \nSomeone\n\nWriters: \nSomeone\n"
                            "\nAwards: \nSomeone\n\nCountry: \nSomeone\n"));
  }

  // Markup in a title, a plot or a release name shows as its letters, and a
  // very long plot is taken whole.
  void markupShowsAsText()
  {
    auto m = StoreRecord(QStringLiteral("movie"), QStringLiteral("0133093"));
    m->sTitle = QStringLiteral("<b>Bold</b> &amp; <img src=x>");
    // A 20000-character plot checks that the whole plot is kept, markup included, and not
    // shortened.
    m->sPlot = QStringLiteral("<i>plot</i>") + QString(20000, QLatin1Char('x'));
    auto r = Result(1, QStringLiteral("0133093"));
    r->sMovieReleaseName = QStringLiteral("<b>Release</b> &amp;");
    Show(QStringLiteral("0133093"), {r});
    Select(0);
    QCOMPARE(page->lblMetaData1()->kxText(), m->sTitle);
    QVERIFY(page->MetaText()->toPlainText().contains(QStringLiteral("<i>plot</i>xxx")));
    // The text box takes no rich text, so the markup stays as its letters.
    QVERIFY(!page->MetaText()->acceptRichText());
    QCOMPARE(page->cntDetails()->lblSubtitleFound()->kxText(), r->sMovieReleaseName);
    QCOMPARE(page->cntDetails()->lblLanguage()->textFormat(), Qt::PlainText);
  }

  void details_data()
  {
    // change picks a single edit to result 2; the other columns are the values the pane must show
    // once row 1 is selected.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("savedAs");
    QTest::addColumn<bool>("savedLink");
    QTest::addColumn<QString>("best");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("hearingImpaired");
    QTest::addColumn<QString>("rank");
    QTest::newRow("not saved") << "" << "N/A" << false << "Yes" << "English (eng-en)" << "No" << "Gold Member";
    QTest::newRow("saved") << "saved" << "Film.srt" << true << "Yes" << "English (eng-en)" << "No" << "Gold Member";
    QTest::newRow("saved file gone") << "gone" << "N/A" << false << "Yes" << "English (eng-en)" << "No"
                                     << "Gold Member";
    QTest::newRow("hearing impaired, not best") << "hi" << "N/A" << false << "No" << "English (eng-en)" << "Yes"
                                                << "Gold Member";
    QTest::newRow("unknown language") << "xyz" << "N/A" << false << "Yes" << " (xyz-xx)" << "No" << "Gold Member";
    QTest::newRow("language in capitals") << "ENG" << "N/A" << false << "Yes" << "English (ENG-en)" << "No"
                                          << "Gold Member";
    QTest::newRow("rank in odd case") << "RANK" << "N/A" << false << "Yes" << "English (eng-en)" << "No"
                                      << "Trusted Sub Translator";
    QTest::newRow("no rank") << "norank" << "N/A" << false << "Yes" << "English (eng-en)" << "No" << "Unknown";
  }
  // The values of the selected result; a later fill replaces every one.
  void details()
  {
    QFETCH(QString, change);
    QFETCH(QString, savedAs);
    QFETCH(bool, savedLink);
    QFETCH(QString, best);
    QFETCH(QString, language);
    QFETCH(QString, hearingImpaired);
    QFETCH(QString, rank);
    // Result 1 has a saved file and is selected first. Selecting row 1 must then replace every
    // value, so Saved As goes back to N/A for a row without a file of its own.
    auto saved = Result(1, QStringLiteral("0133093"));
    saved->sSaveFile = Touch(QStringLiteral("Earlier.srt"));
    auto r = Result(2, QStringLiteral("0133093"));
    if (change == "saved")
      r->sSaveFile = Touch(QStringLiteral("Film.srt"));
    if (change == "gone")
      r->sSaveFile = dir.filePath(QStringLiteral("gone.srt"));
    if (change == "hi") {
      r->sHearingImp = QStringLiteral("1");
      r->sBest = QStringLiteral("0");
    }
    if (change == "xyz") {
      r->sLangId = QStringLiteral("xyz");
      r->sIso639 = QStringLiteral("xx");
    }
    if (change == "ENG")
      r->sLangId = QStringLiteral("ENG");
    if (change == "RANK")
      r->sUserRank = QStringLiteral("tRUSTED sub TRANSLATOR");
    if (change == "norank")
      r->sUserRank.clear();
    Show(QStringLiteral("0133093"), {saved, r});
    Select(0);
    Select(1);
    cntSearchDetails *d = page->cntDetails();
    QVERIFY(!d->isHidden());
    QCOMPARE(d->lblSubtitleFound()->kxText(), r->sMovieReleaseName);
    QCOMPARE(d->lblSubtitleSavedAs()->kxText(), savedAs);
    // Bold text, the hand cursor and the folder tag come only with an existing saved file.
    QCOMPARE(d->lblSubtitleSavedAs()->kxBold(), savedLink);
    QCOMPARE(d->lblSubtitleSavedAs()->kxMouseCursorOnText, savedLink);
    QCOMPARE(d->lblSubtitleSavedAsTxt()->kxFolderItemTag.isEmpty(), !savedLink);
    QCOMPARE(d->lblBestMatch()->text(), best);
    QCOMPARE(d->lblLanguage()->text(), language);
    QCOMPARE(d->lblHearingImpaired()->text(), hearingImpaired);
    QCOMPARE(d->lblUploaderRank()->text(), rank);
    QCOMPARE(d->lblImdbId()->kxText(), QStringLiteral("0133093"));
    QVERIFY(d->lblImdbId()->kxBold());
    QCOMPARE(d->lblDownLoads()->text(), QStringLiteral("18422"));
  }

  void links_data()
  {
    // Each row names a saved file and the kind of click, and says whether the click should open
    // the file or reveal it.
    QTest::addColumn<QString>("file");     // the saved file's name in the folder
    QTest::addColumn<bool>("contextual");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("reveals");
    QTest::newRow("subtitle") << "Film.srt" << false << true << false;
    QTest::newRow("subtitle, contextual click") << "Film.srt" << true << false << true;
    QTest::newRow("not a subtitle file") << "Film.srt.sh" << false << false << true;
    QTest::newRow("not a subtitle file, contextual") << "run.desktop" << true << false << true;
  }
  // The saved file opens with its application only as a subtitle file;
  // anything else, and a contextual click, shows it in the file manager.
  void links()
  {
    QFETCH(QString, file);
    QFETCH(bool, contextual);
    QFETCH(bool, opens);
    QFETCH(bool, reveals);
    auto r = Result(1, QStringLiteral("0133093"));
    r->sSaveFile = Touch(file);
    // An editor is registered for every file, including files that are not subtitles; those rows
    // expect a reveal even so.
    desktop.defaultApps->programs.insert(r->sSaveFile, QStringLiteral("/usr/bin/editor"));
    Show(QStringLiteral("0133093"), {r});
    Select(0);
    KxLabel *link = page->cntDetails()->lblSubtitleSavedAs();
    // The label gets a size so that the click at (3, 10) lands on its text.
    link->resize(370, 20);
    QTest::mouseClick(link, contextual ? Qt::RightButton : Qt::LeftButton, {}, QPoint(3, 10));
    QCOMPARE(opened, opens ? QStringList{r->sSaveFile + " in front"} : QStringList());
    QCOMPARE(desktop.revealed->revealed, reveals ? QStringList{r->sSaveFile} : QStringList());
  }

  void imdbLink_data()
  {
    // Only an id made of digits becomes a link. "01/../x?y" and "" are expected to open nothing.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("address");
    QTest::newRow("seven digits") << "0133093" << "https://imdb.test/title/tt0133093/";
    QTest::newRow("not digits") << "01/../x?y" << "";
    QTest::newRow("empty") << "" << "";
  }
  // The IMDb id opens its title page, only for an id of digits.
  void imdbLink()
  {
    QFETCH(QString, id);
    QFETCH(QString, address);
    auto r = Result(1, id);
    // The field's id is 0133093 while r may carry any id. ShowValues puts r's values into the pane
    // directly, so the label holds the row's id.
    Show(QStringLiteral("0133093"), {Result(2, QStringLiteral("0133093"))});
    page->oSubList << r;
    page->cntDetails()->ShowValues(SubtitleDetailsValues::For(*r, {}, r->sMovieReleaseName));
    KxLabel *link = page->cntDetails()->lblImdbId();
    link->resize(250, 20);
    // A contextual click opens nothing; only the left click follows the link.
    QTest::mouseClick(link, Qt::RightButton, {}, QPoint(2, 10));
    QVERIFY(opened.isEmpty());
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, 10));
    QCOMPARE(opened, address.isEmpty() ? QStringList() : QStringList{address});
  }

  // The Save button saves the selected result as Return in the list does.
  // Its dialog opens once the press has returned (a screen reader's press
  // waits for what it does), and only once for presses made meanwhile.
  void saveButtonSaves()
  {
    // The first click only schedules the dialog, so nothing is offered at once. The second click,
    // made while that is pending, still yields one offer, and a later third click yields a second
    // offer.
    Show(QStringLiteral("0133093"), {Result(1, QStringLiteral("0133093"))});
    Select(0);
    QStringList offered;
    page->fnChooseSavePath = [&](const QString &, const QString &suggested) {
      offered << suggested;
      return QString();
    };
    QTest::mouseClick(page->cntDetails()->btnSaveSubtitle(), Qt::LeftButton);
    QVERIFY(offered.isEmpty());
    QTest::mouseClick(page->cntDetails()->btnSaveSubtitle(), Qt::LeftButton);
    // The suggested name is the release name followed by ".srt".
    QTRY_COMPARE_WITH_TIMEOUT(offered, QStringList{QStringLiteral("The.Matrix.1999.1080p.srt")}, kWaitMs);
    QTest::mouseClick(page->cntDetails()->btnSaveSubtitle(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(offered.size(), 2, kWaitMs);
  }

  void fancyColours_data()
  {
    QTest::addColumn<bool>("fancy");
    QTest::newRow("fancy colours on") << true;
    QTest::newRow("fancy colours off") << false;
  }
  // With fancy colours a cached cover's colours go to the labels, the
  // captions and the frame; without them the defaults stay.
  void fancyColours()
  {
    QFETCH(bool, fancy);
    // The fancy-colour flag is set before the page refreshes, because the refresh chooses the
    // colours.
    Globals::bGlbShowFancyColors = fancy;
    const QString poster = QStringLiteral("http://img.test/matrix.jpg");
    // Caches art for the poster address. The returned art holds the colours and images the page
    // should take when fancy colours are on.
    auto art = CoverArtTestKit::cacheCover(poster, QColor(30, 60, 90));
    StoreRecord(QStringLiteral("movie"), QStringLiteral("0133093"), poster);
    Show(QStringLiteral("0133093"), {Result(1, QStringLiteral("0133093"))});
    Select(0);
    QVERIFY(page->bCoverShown);
    QCOMPARE(page->oCurrentPosterImage.cacheKey(), art->oPosterImageShadow.cacheKey());
    // Without fancy colours the values are black and the captions grey (80); the frame is 192
    // grey, and the second title line is 125 grey.
    const QColor value = fancy ? art->cColor1 : QColor(0, 0, 0);
    const QColor caption = fancy ? art->cColor2 : QColor(80, 80, 80);
    QCOMPARE(page->cArtTextColor4, caption);
    QCOMPARE(page->cBorderColor, fancy ? art->cColor4 : QColor(192, 192, 192));
    QCOMPARE(page->lblMetaData1()->kxTextColor(), value);
    QCOMPARE(page->lblMetaData2()->kxTextColor(), fancy ? art->cColor2 : QColor(125, 125, 125));
    QCOMPARE(TextColor(page->cntDetails()->lblLanguage()), value);
    QCOMPARE(TextColor(page->cntDetails()->lblLanguageTxt()), caption);
    const QLabel *queryCaption = page->findChild<QLabel *>(QStringLiteral("lblIMDbTxt"));
    QVERIFY(queryCaption);
    QCOMPARE(TextColor(queryCaption), fancy ? QColor(255, 255, 255) : QColor(0, 0, 0));
    // The side's paint shows the blurred poster only with fancy colours.
    QImage shot(page->cvsRightPanel()->size(), QImage::Format_RGB32);
    page->cvsRightPanel()->render(&shot);
    // A point well inside the side shows the blurred poster with fancy colours and the flat 250
    // grey without them.
    QCOMPARE(shot.pixelColor(100, 300), fancy ? art->oPosterImageBlur.pixelColor(0, 0) : QColor(250, 250, 250));
    // So does the query area's, with the frame in the title's colour.
    QImage query(page->cvsTopLeftPanel()->size(), QImage::Format_RGB32);
    page->cvsTopLeftPanel()->render(&query);
    QCOMPARE(query.pixelColor(300, 95), fancy ? art->oPosterImageBlur.pixelColor(0, 0) : QColor(250, 250, 250));
    // Column 0 of the query area is the frame, drawn in the frame colour.
    QCOMPARE(query.pixelColor(0, 95), fancy ? art->cColor4 : QColor(192, 192, 192));
  }

  // An id whose record has not arrived shows no title lines, text or poster
  // of the title before; its record, once stored, shows.
  void staleTitle()
  {
    const QString poster = QStringLiteral("http://img.test/matrix.jpg");
    CoverArtTestKit::cacheCover(poster, QColor(30, 60, 90));
    StoreRecord(QStringLiteral("movie"), QStringLiteral("0133093"), poster);
    // This first Show leaves the Matrix record, its title and its cover on screen, so the next
    // Show must clear them.
    Show(QStringLiteral("0133093"));
    QCOMPARE(page->lblMetaData1()->kxText(), QStringLiteral("The Matrix"));
    Show(QStringLiteral("0944947"), {Result(1, QStringLiteral("0944947"))});
    Select(0);
    QVERIFY(!page->cntDetails()->isHidden());
    // The second id has no record, so every trace of the first title must be gone while the
    // details pane still shows.
    QVERIFY(page->lblMetaData1()->isHidden() && page->lblMetaData1()->kxText().isEmpty());
    QVERIFY(page->MetaText()->toPlainText().isEmpty());
    QVERIFY(page->oCurrentPosterImage.isNull() && !page->bShowBorder);
    StoreRecord(QStringLiteral("series"), QStringLiteral("0944947"));
    // The page is refreshed by hand once the record is stored; storing alone is not shown to
    // trigger a refresh.
    page->UpdMetaData();
    QCOMPARE(page->lblMetaData1()->kxText(), QStringLiteral("Game of Thrones"));
    QVERIFY(!page->lblMetaData1()->isHidden());
  }

  // A stored poster refreshes the side 50 ms later, never at once; a poster
  // of an id chosen before shows nothing of that title.
  void posterAfterAnotherId()
  {
    const QString matrixPoster = QStringLiteral("http://img.test/matrix.jpg");
    const QString gotPoster = QStringLiteral("http://img.test/got.jpg");
    StoreRecord(QStringLiteral("movie"), QStringLiteral("0133093"), matrixPoster);
    StoreRecord(QStringLiteral("series"), QStringLiteral("0944947"), gotPoster);
    // The id moves to the series before the film's cover arrives, so that cover belongs to an id
    // no longer shown.
    Show(QStringLiteral("0133093"));
    Show(QStringLiteral("0944947"));
    CoverArtTestKit::cacheCover(matrixPoster, Qt::red);
    TitleCaches::instance()->AnnounceCoverArt(matrixPoster);
    // The announcement schedules exactly one pending refresh, and the poll waits until it has run.
    QCOMPARE(SingleActionTimer::PendingCalls(page.get(), &cntSearch::UpdMetaData), 1);
    QTRY_COMPARE_WITH_TIMEOUT(SingleActionTimer::PendingCalls(page.get(), &cntSearch::UpdMetaData), 0, kWaitMs);
    QVERIFY(page->oCurrentPosterImage.isNull() && !page->bCoverShown);
    QCOMPARE(page->lblMetaData1()->kxText(), QStringLiteral("Game of Thrones"));

    // The cover of the current id arrives, so this refresh shows it.
    auto got = CoverArtTestKit::cacheCover(gotPoster, Qt::darkGreen);
    TitleCaches::instance()->AnnounceCoverArt(gotPoster);
    QTRY_VERIFY_WITH_TIMEOUT(page->bCoverShown, kWaitMs);
    QCOMPARE(page->oCurrentPosterImage.cacheKey(), got->oPosterImageShadow.cacheKey());
    // Once a cover shows, other posters schedule nothing.
    TitleCaches::instance()->AnnounceCoverArt(matrixPoster);
    QCOMPARE(SingleActionTimer::PendingCalls(page.get(), &cntSearch::UpdMetaData), 0);
  }

  // While the application closes, the refresh changes nothing.
  void closingChangesNothing()
  {
    // The closing flag is set before Show, and every check expects the page as built.
    StoreRecord(QStringLiteral("movie"), QStringLiteral("0133093"));
    Globals::bGlbIsClosing = true;
    Show(QStringLiteral("0133093"));
    QVERIFY(page->lblMetaData1()->kxText().isEmpty() && page->MetaText()->isHidden());
    QVERIFY(!page->cntDetails()->btnSaveSubtitle()->isEnabled() && !page->bShowBorder);
    Globals::bGlbIsClosing = false;
  }

  // Entering the thumbnail shows the hand at once but paints nothing: the
  // badge comes with the first move, and leaving takes it away.
  void thumbnailBadgeComesWithTheFirstMove()
  {
    const QString poster = QStringLiteral("http://img.test/matrix.jpg");
    CoverArtTestKit::cacheCover(poster, Qt::blue);
    StoreRecord(QStringLiteral("movie"), QStringLiteral("0133093"), poster);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    Show(QStringLiteral("0133093"));
    QVERIFY(page->bCoverShown);
    // The thumbnail's paints are counted on its canvas.
    Canvas *canvas = page->cvsCoverArtThumb();
    int paints = 0;
    // Counts paint events on the canvas; returning false lets each paint go on as usual.
    struct PaintCounter : QObject
    {
      int &count;
      explicit PaintCounter(int &c) : count(c) {}
      bool eventFilter(QObject *, QEvent *event) override
      {
        if (event->type() == QEvent::Paint)
          ++count;
        return false;
      }
    } counter(paints);
    canvas->installEventFilter(&counter);
    // The test waits for the first paint and flushes the queue before it resets the count, so only
    // paints caused by the mouse are counted.
    QTRY_VERIFY_WITH_TIMEOUT(paints > 0, kWaitMs);
    QCoreApplication::processEvents();
    paints = 0;
    CoverThumb *thumb = page->CoverThumbnail();
    thumb->MouseEnter();
    // Posted events are sent and processed, so a repaint queued by MouseEnter would have shown
    // before the count is checked.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(paints, 0);
    QVERIFY(page->bMouseOver);
    QCOMPARE(canvas->cursor().shape(), Qt::PointingHandCursor);
    thumb->MouseMove();
    QTRY_VERIFY_WITH_TIMEOUT(paints > 0, kWaitMs);
    paints = 0;
    thumb->MouseExit();
    QTRY_VERIFY_WITH_TIMEOUT(paints > 0, kWaitMs);
    QCOMPARE(canvas->cursor().shape(), Qt::ArrowCursor);
    canvas->removeEventFilter(&counter);
  }

  void thumbnailClicks_data()
  {
    // The large poster in the rows is the own address with "V1_SX300" taken out. A squared series
    // poster comes first, then a series poster, then the title's own; addresses of other schemes
    // open nothing.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("squared");
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("click");  // "badge", "contextual" or "elsewhere"
    QTest::addColumn<QString>("address");
    const QString own = QStringLiteral("https://img.test/m/abc_V1_SX300.jpg");
    QTest::newRow("badge: large poster") << "0133093" << "" << "" << own << "badge"
                                         << "https://img.test/m/abc_.jpg";
    QTest::newRow("contextual: large poster") << "0133093" << "" << "" << own << "contextual"
                                              << "https://img.test/m/abc_.jpg";
    QTest::newRow("elsewhere: title page") << "0133093" << "" << "" << own << "elsewhere"
                                           << "https://imdb.test/title/tt0133093/";
    QTest::newRow("eight digits count as known") << "00133093" << "" << "" << own << "elsewhere"
                                                 << "https://imdb.test/title/tt0133093/";
    QTest::newRow("squared series poster first") << "0133093" << "https://img.test/sq.jpg"
                                                 << "https://img.test/series.jpg" << own << "badge"
                                                 << "https://img.test/sq.jpg";
    QTest::newRow("series poster before its own") << "0133093" << "" << "https://img.test/series.jpg" << own
                                                  << "badge" << "https://img.test/series.jpg";
    QTest::newRow("another scheme opens nothing") << "0133093" << "" << "" << "file:///etc/passwd" << "badge"
                                                  << "";
    QTest::newRow("javascript opens nothing") << "0133093" << "" << "" << "javascript:alert(1)" << "contextual"
                                              << "";
    QTest::newRow("id 0000000 opens nothing") << "0000000" << "" << "" << own << "elsewhere" << "";
  }
  // The thumbnail opens the large poster from its badge or a contextual
  // click, else the title page; an id of eight digits is known too.
  void thumbnailClicks()
  {
    QFETCH(QString, id);
    QFETCH(QString, squared);
    QFETCH(QString, series);
    QFETCH(QString, own);
    QFETCH(QString, click);
    QFETCH(QString, address);
    auto m = StoreRecord(QStringLiteral("movie"), QStringLiteral("0133093"), own);
    m->sSeriesPosterUrlSquared = squared;
    m->sSeriesPosterUrl = series;
    // The same record is stored under 0000000 too, so that row has a cover as well, and only the
    // id rule keeps it from opening.
    Globals::dicGlbMetaData.insert(QStringLiteral("0000000"), m);
    // The cover is cached under the address the thumbnail should use: the squared poster when
    // given, else the series poster, else the own poster.
    CoverArtTestKit::cacheCover(!squared.isEmpty() ? squared : !series.isEmpty() ? series : own, Qt::blue);
    Show(id);
    QVERIFY(page->bCoverShown);
    QVERIFY(!CoverThumb::EyeBadge().isNull());
    CoverThumb *thumb = page->CoverThumbnail();
    thumb->MouseEnter();
    // Every id except 0000000 shows the hand cursor over the thumbnail.
    QCOMPARE(page->cvsCoverArtThumb()->cursor().shape() == Qt::PointingHandCursor, id != "0000000");
    // (12, 12) lies on the badge and (100, 150) is outside it.
    const QPoint at = click == "badge" ? QPoint(12, 12) : QPoint(100, 150);
    thumb->MouseDown(at.x(), at.y(), click == "contextual" ? Qt::RightButton : Qt::LeftButton);
    QCOMPARE(opened, address.isEmpty() ? QStringList() : QStringList{address});
    thumb->MouseExit();
    Globals::dicGlbMetaData.remove(QStringLiteral("0000000"));
  }
};

QUOR_TEST_MAIN(tst_SearchMetaSide)
#include "tst_SearchMetaSide.moc"
