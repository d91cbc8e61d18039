// The Add-to-TV page's side for the selected video, driven without helpers:
// the refresh over row states and records, the id field, the edit button and
// the metadata editor opened from the page, and the "info -i" request.
#include "FakeHelperPage.h"
#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/cntAddToTV.h"
#include "addtotv/cntAddToTVDetails.h"
#include "common/CoverArtTestKit.h"
#include "common/TestMain.h"
#include "controls/Canvas.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "helpers/HelperArgs.h"
#include "i18n/Loc.h"
#include "jobs/JobQueue.h"
#include "mock/FakeHelperLauncher.h"
#include "pages/MetaEditorLink.h"
#include "search/frmEditMetaData.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "state/records/structMetaData.h"
#include "state/records/structMetaDataEpisodes.h"
#include "title/TitleSuggestionList.h"

#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QTemporaryDir>

using Status = AddToTvQueueModel::Status;

namespace {

// Counts a widget's paints: every one, and those of its whole rectangle.
class PaintCounter : public QObject
{
public:
  explicit PaintCounter(QWidget *widget) : m_widget(widget) { widget->installEventFilter(this); }
  int iAll = 0;
  int iWhole = 0;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override
  {
    if (watched == m_widget && event->type() == QEvent::Paint) {
      ++iAll;
      iWhole += static_cast<QPaintEvent *>(event)->region().contains(m_widget->rect()) ? 1 : 0;
    }
    return false;
  }

private:
  QWidget *m_widget;
};

} // namespace

class tst_AddToTvMetaSide : public QObject
{
  Q_OBJECT

  static constexpr int kWaitMs = 30000;
  FakeHelperPage fixture;
  std::unique_ptr<QTemporaryDir> &dir = fixture.dir;
  FakeHelperLauncher *&launcher = fixture.launcher;
  std::unique_ptr<cntAddToTV> &page = fixture.page;

  AddToTvQueueModel *Rows() const { return page->QueueRows(); }
  cntAddToTVDetails *Pane() const { return page->cntDetails(); }

  // A loaded video in the queue with that key; returns its row.
  int Queue(const QString &name, qint64 status, const QString &key)
  {
    const QString path = fixture.Video(name);
    page->FillFileDropVid(path);
    const int row = Rows()->Find(path);
    Rows()->SetStatus(row, status);
    Rows()->SetImdb(row, key);
    return row;
  }

  void Select(int row)
  {
    page->lbxFileDrop()->SetListIndex(row);
    page->UpdMetaData();
  }

  static void Cache(const QString &key, const QString &title, const QString &poster = QString())
  {
    auto meta = std::make_shared<structMetaData>();
    meta->sTitle = title;
    meta->sYear = QStringLiteral("1999");
    meta->sType = QStringLiteral("movie");
    meta->sImdbID = key;
    meta->sImdbID_Original = key;
    meta->sPosterUrl = poster;
    Globals::dicGlbMetaData.insert(key, meta);
  }

  int MetaRuns(const QString &id) const
  {
    int runs = 0;
    for (const FakeHelperLauncher::Run &run : launcher->Runs())
      runs += run.oArgs.value(0) == QLatin1String("meta") && run.oArgs.contains(id) ? 1 : 0;
    return runs;
  }

private slots:
  void initTestCase() { FakeHelperPage::Prepare(); }

  void init()
  {
    fixture.Start();
    Globals::bGlbShowFancyColors = true;
    Globals::dicGlbCoverArt.clear();
    MetaEditorLink::Install({}, {});
  }

  void cleanup()
  {
    if (frmEditMetaData::instance())
      frmEditMetaData::instance()->btnCancel_Action();
    fixture.End();
  }

  // What the side shows for a selected row by its state and key.
  void refresh_data()
  {
    QTest::addColumn<qint64>("status");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("cached");
    QTest::addColumn<bool>("pane");
    QTest::addColumn<bool>("title");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("idEnabled");
    QTest::addColumn<bool>("start");  // Start (or, while converting, Stop) enabled
    QTest::newRow("loaded without an id") << qint64(Status::kLoaded) << "" << false << true << false << false << true
                                          << false;
    QTest::newRow("loaded with its record") << qint64(Status::kLoaded) << "0133093" << true << true << true << true
                                            << true << true;
    QTest::newRow("record not yet cached") << qint64(Status::kLoaded) << "0133093" << false << true << false << true
                                           << true << false;
    QTest::newRow("id of no title") << qint64(Status::kLoaded) << "0000000" << true << true << false << true << true
                                    << false;
    QTest::newRow("an edit copy") << qint64(Status::kLoaded) << "E9999999" << true << true << true << true << true
                                  << true;
    QTest::newRow("converting") << qint64(Status::kConverting) << "0133093" << true << true << true << true << false
                                << true;
    QTest::newRow("being identified") << qint64(Status::kWaitingForInfo) << "0133093" << true << false << false
                                      << true << false << false;
    QTest::newRow("helper error") << qint64(Status::kHelperError) << "" << false << false << false << false << false
                                  << false;
  }
  void refresh()
  {
    QFETCH(qint64, status);
    QFETCH(QString, key);
    QFETCH(bool, cached);
    QFETCH(bool, pane);
    QFETCH(bool, title);
    QFETCH(bool, edit);
    QFETCH(bool, idEnabled);
    QFETCH(bool, start);
    // An edit copy's key is the page's own: the field shows the title's id.
    const bool editCopy = key.startsWith(QLatin1Char('E'));
    const QString shownId = editCopy ? QStringLiteral("0133093") : key;
    if (cached)
      Cache(key, QStringLiteral("The Matrix"));
    if (editCopy)
      Globals::dicGlbMetaData.value(key)->sImdbID_Original = shownId;
    const int row = Queue(QStringLiteral("video.mkv"), status, key);
    Select(row);
    QCOMPARE(Pane()->isVisibleTo(page.get()), pane);
    QCOMPARE(page->lblMetaData1()->isVisibleTo(page.get()), title);
    QCOMPARE(page->bShowBorder, title);
    QCOMPARE(page->cvsEditMetaData()->isVisibleTo(page.get()), edit);
    if (title) {
      QCOMPARE(page->lblMetaData1()->kxText(), QStringLiteral("The Matrix"));
      QCOMPARE(page->lblMetaData2()->kxText(), QStringLiteral("1999"));
    }
    if (pane) {
      QCOMPARE(Pane()->lblVideo()->kxText(), QStringLiteral("video.mkv"));
      QCOMPARE(Pane()->txtIMDb()->isEnabled(), idEnabled);
      QCOMPARE(Pane()->txtIMDb()->text(), shownId);
      QCOMPARE(Rows()->Row(row).sImdb, key);
    }
    QCOMPARE(Pane()->btnConvertVideo()->isEnabled(), start);
    if (status == Status::kConverting)
      QCOMPARE(Pane()->btnConvertVideo()->text(), Loc::kAddToIStop());
  }

  // A newly selected video never shows the id, cover, colours or facts of
  // the one shown before.
  void nextVideoKeepsNothingOfThePrevious()
  {
    Cache(QStringLiteral("0133093"), QStringLiteral("The Matrix"), QStringLiteral("http://posters/matrix.jpg"));
    CoverArtTestKit::cacheCover(QStringLiteral("http://posters/matrix.jpg"), Qt::darkGreen);
    const int matrix = Queue(QStringLiteral("matrix.mkv"), Status::kLoaded, QStringLiteral("0133093"));
    const int unknown = Queue(QStringLiteral("unknown.mkv"), Status::kLoaded, QString());
    page->dicVidConversionInfo.insert(Rows()->Row(matrix).iVideo, {"1", "x", "5", "1"});
    Select(matrix);
    QVERIFY(page->bCoverShown);
    QVERIFY(!page->oCurrentPosterImage.isNull());
    QCOMPARE(page->cArtTextColor1, QColor(250, 250, 210));
    QCOMPARE(page->cArtTextColor4, page->cArtTextColor2);
    QCOMPARE(Pane()->lblChapters()->text(), QStringLiteral("Every 5 Minutes"));
    QCOMPARE(Pane()->lblConvSpeed()->palette().color(QPalette::WindowText), QColor(250, 250, 210));

    Select(unknown);
    QCOMPARE(Pane()->txtIMDb()->text(), QString());
    QCOMPARE(Rows()->Row(unknown).sImdb, QString());
    QCOMPARE(Pane()->sImdbOriginal, QString());
    QVERIFY(!page->bCoverShown);
    QVERIFY(page->oCurrentPosterImage.isNull());
    QCOMPARE(page->cArtTextColor1, Globals::cGlbColorBlack);
    QCOMPARE(Pane()->lblChapters()->text(), Loc::kGenNotApplicableAbbreviation());
    QCOMPARE(Pane()->lblConvSpeed()->text(), Loc::kGenNotApplicableAbbreviation());
  }

  // The id field points the selected row at a title; a new id of 7 or 8
  // digits is asked for once; Escape goes back to the id the row had.
  void idFieldIdentifiesTheRow()
  {
    const int row = Queue(QStringLiteral("video.mkv"), Status::kLoaded, QStringLiteral("0111161"));
    Select(row);
    QLineEdit *id = Pane()->txtIMDb();
    id->setText(QStringLiteral("0133093"));
    QCOMPARE(Rows()->Row(row).sImdb, QStringLiteral("0133093"));
    QVERIFY(page->dicMetaRequestsQ.value(QStringLiteral("0133093")));
    QCOMPARE(MetaRuns(QStringLiteral("0133093")), 1);
    id->setText(QString());
    id->setText(QStringLiteral("0133093"));
    QCOMPARE(MetaRuns(QStringLiteral("0133093")), 1);

    const qsizetype runs = launcher->Runs().size();
    for (const char *noRequest : {"123456", "00000000", "E1234567"}) {
      id->setText(QString::fromLatin1(noRequest));
      QCOMPARE(Rows()->Row(row).sImdb, QString::fromLatin1(noRequest));
    }
    QCOMPARE(launcher->Runs().size(), runs);

    id->setText(QStringLiteral("0133093"));
    QTest::keyClick(id, Qt::Key_Escape);
    QCOMPARE(id->text(), QStringLiteral("0111161"));
    QCOMPARE(Rows()->Row(row).sImdb, QStringLiteral("0111161"));
  }

  // Suggestions for the typed title: the first one's id goes to the video at
  // once and every suggested title is asked for; Escape in the title field
  // closes the list and gives the video its loaded id back.
  void suggestionsIdentifyTheRow()
  {
    QList<QUrl> asked;
    page->Suggestions()->Client()->fnSend = [&asked](quint64, const QUrl &url) { asked << url; };
    // The list applies a suggestion only while it shows.
    page->show();
    const int row = Queue(QStringLiteral("video.mkv"), Status::kLoaded, QStringLiteral("0111161"));
    Select(row);
    Pane()->txtIMDbSearch()->setText(QStringLiteral("The Ma"));
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.first().path().endsWith(QStringLiteral("/suggests/t/thema.json")));
    page->Suggestions()->ShowSuggestions({{QStringLiteral("The Matrix"), QStringLiteral("0133093")},
                                          {QStringLiteral("The Matrix Reloaded"), QStringLiteral("0234215")}});
    QVERIFY(Pane()->lbxIMDbSearch()->isVisibleTo(page.get()));
    QCOMPARE(Pane()->txtIMDb()->text(), QStringLiteral("0133093"));
    QCOMPARE(Rows()->Row(row).sImdb, QStringLiteral("0133093"));
    QCOMPARE(MetaRuns(QStringLiteral("0133093")), 1);
    QCOMPARE(MetaRuns(QStringLiteral("0234215")), 1);
    QTest::keyClick(Pane()->txtIMDbSearch(), Qt::Key_Escape);
    QVERIFY(!Pane()->lbxIMDbSearch()->isVisibleTo(page.get()));
    QCOMPARE(Pane()->txtIMDb()->text(), QStringLiteral("0111161"));
    QCOMPARE(Rows()->Row(row).sImdb, QStringLiteral("0111161"));
  }

  // A long list of suggestions starts only as many "meta" helpers as the
  // limit leaves room for; the scheduler's passes send the rest.
  void suggestionsStayWithinTheLimit()
  {
    page->Suggestions()->Client()->fnSend = [](quint64, const QUrl &) {};
    page->show();
    const int row = Queue(QStringLiteral("video.mkv"), Status::kLoaded, QStringLiteral("0111161"));
    Select(row);
    // Room for two more: the selection asked for its own title already.
    while (page->RunningHelpers() < 30)
      page->Jobs()->Start(JobRequest{QStringLiteral("quoros"), {QStringLiteral("busy")}, {}});
    QList<TitleSuggestions::Suggestion> rows;
    for (int id = 1; id <= 5; ++id)
      rows.append({QStringLiteral("Title %1").arg(id), QStringLiteral("%1").arg(2000000 + id)});
    Pane()->txtIMDbSearch()->setText(QStringLiteral("Title"));
    page->Suggestions()->ShowSuggestions(rows);
    int sent = 0;
    for (int id = 1; id <= 5; ++id)
      sent += MetaRuns(QStringLiteral("%1").arg(2000000 + id));
    QCOMPARE(sent, 2);
    QCOMPARE(std::count(page->dicMetaRequestsQ.cbegin(), page->dicMetaRequestsQ.cend(), false), 3);
  }

  // An episode's popup lists its series and the series' known episodes with
  // its own row chosen; choosing another re-identifies the video, and
  // reaching for the popup asks for every one of them ahead.
  void episodePopup()
  {
    auto episode = [](const char *series, const char *id, const char *season, const char *number, const char *title) {
      auto row = std::make_shared<structMetaDataEpisodes>();
      row->sSeriesImdb = QString::fromLatin1(series);
      row->sImdb = QString::fromLatin1(id);
      row->sSeason = QString::fromLatin1(season);
      row->sEpisode = QString::fromLatin1(number);
      row->sTitle = QString::fromLatin1(title);
      return row;
    };
    Globals::oGlbMetaDataEpisodes = {episode("0944947", "1480055", "1", "1", "Winter Is Coming"),
                                     episode("0903747", "0959621", "1", "1", "Pilot"),
                                     episode("0944947", "1668746", "1", "2", "The Kingsroad")};
    Cache(QStringLiteral("1480055"), QStringLiteral("Game of Thrones"));
    Globals::dicGlbMetaData.value(QStringLiteral("1480055"))->sType = QStringLiteral("episode");
    Globals::dicGlbMetaData.value(QStringLiteral("1480055"))->sSeriesID = QStringLiteral("0944947");
    const int row = Queue(QStringLiteral("got.mkv"), Status::kLoaded, QStringLiteral("1480055"));
    Select(row);
    QComboBox *popup = Pane()->popEpisodes();
    QCOMPARE(popup->count(), 4);
    QCOMPARE(popup->itemText(0), QStringLiteral("Game of Thrones"));
    QCOMPARE(popup->itemData(0).toString(), QStringLiteral("0944947"));
    QCOMPARE(popup->itemText(2), QStringLiteral("S01E01 - Winter Is Coming"));
    QCOMPARE(popup->itemText(3), QStringLiteral("S01E02 - The Kingsroad"));
    QCOMPARE(popup->currentIndex(), 2);
    QVERIFY(popup->isEnabled());

    QFocusEvent reach(QEvent::FocusIn);
    QCoreApplication::sendEvent(popup, &reach);
    for (const char *id : {"1668746", "0944947"})
      QVERIFY(page->dicMetaRequestsQ.contains(QString::fromLatin1(id)));
    QVERIFY(!page->dicMetaRequestsQ.contains(QStringLiteral("0959621")));

    popup->setCurrentIndex(3);
    QCOMPARE(Rows()->Row(row).sImdb, QStringLiteral("1668746"));
    QCOMPARE(Pane()->txtIMDb()->text(), QStringLiteral("1668746"));
    Globals::oGlbMetaDataEpisodes.clear();
  }

  // The Advanced menu shows the video's own chapter interval and
  // optimisation while the row may change them, and its items change them
  // and the pane's settings.
  void advancedMenu()
  {
    const int loaded = Queue(QStringLiteral("loaded.mkv"), Status::kLoaded, QString());
    const int converting = Queue(QStringLiteral("converting.mkv"), Status::kConverting, QString());
    const quint64 video = Rows()->Row(loaded).iVideo;
    page->dicVidConversionInfo.insert(video, {"1", "x", "5", "1"});
    const auto checked = [](const QMenu *menu) {
      QStringList captions;
      for (const QAction *item : menu->actions()) {
        if (item->isChecked())
          captions << item->text();
        if (item->menu())
          for (const QAction *sub : item->menu()->actions())
            captions << (sub->isChecked() ? sub->text() : QString());
      }
      captions.removeAll(QString());
      return captions;
    };
    const std::unique_ptr<QMenu> menu = page->AdvancedMenu(loaded);
    const QStringList expected{"Every 5 Minutes", Loc::kAddToIOptimizeVideo(),
                               "1 (" + Loc::kAddToISlowHDDandCPU() + ")"};
    QCOMPARE(checked(menu.get()), expected);
    const std::unique_ptr<QMenu> locked = page->AdvancedMenu(converting);
    QVERIFY(!locked->actions().first()->isEnabled());
    QVERIFY(!locked->actions().first()->menu());  // a plain item, no submenu

    Select(loaded);  // the video's own items act while its row is the selected one
    page->ApplyAdvanced(loaded, 215);
    page->ApplyAdvanced(loaded, 110);
    page->ApplyAdvanced(loaded, 303);
    page->ApplyAdvanced(loaded, QStringLiteral("movetotrash"));
    QCOMPARE(page->dicVidConversionInfo.value(video), (QStringList{"1", "x", "15", "0"}));
    QCOMPARE(Pane()->iMetaMaxConcurrentConvs, 3);
    QVERIFY(Pane()->bMovetoTrash);
  }

  // The refresh runs on every pass while answers are due: it repaints the
  // right side only when something its painters read changed, and then the
  // buttons painted from the page's state show the change.
  void refreshRepaintsOnlyWhatChanged_data()
  {
    QTest::addColumn<QString>("change");
    QTest::newRow("embedded tracks found") << "tracks";
    QTest::newRow("row no longer loaded") << "state";
  }
  void refreshRepaintsOnlyWhatChanged()
  {
    QFETCH(QString, change);
    const int row = Queue(QStringLiteral("video.mkv"), Status::kLoaded, QStringLiteral("0000000"));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    PaintCounter panel(page->cvsRightPanel());
    PaintCounter advanced(Pane()->cvsAdvanced());
    PaintCounter edit(page->cvsEditMetaData());
    Select(row);
    QTRY_VERIFY_WITH_TIMEOUT(panel.iWhole > 0 && advanced.iAll > 0 && edit.iAll > 0, kWaitMs);
    QCoreApplication::processEvents();

    panel.iWhole = advanced.iAll = edit.iAll = 0;
    for (int pass = 0; pass < 5; ++pass) {
      page->UpdMetaData();
      QCoreApplication::processEvents();
    }
    QCOMPARE(panel.iWhole, 0);
    QCOMPARE(advanced.iAll, 0);

    if (change == QLatin1String("tracks"))
      page->dicVidHasEmbededSubs.insert(Rows()->Row(row).iVideo, 2);
    else
      Rows()->SetStatus(row, Status::kConverting);
    page->UpdMetaData();
    PaintCounter &changed = change == QLatin1String("tracks") ? advanced : edit;
    QTRY_VERIFY_WITH_TIMEOUT(changed.iAll > 0, kWaitMs);
  }

  // With no row selected the field changes nothing.
  void idFieldWithoutSelection()
  {
    const int row = Queue(QStringLiteral("video.mkv"), Status::kLoaded, QString());
    Select(-1);
    Pane()->txtIMDb()->setText(QStringLiteral("0133093"));
    QCOMPARE(Rows()->Row(row).sImdb, QString());
  }

  // The edit button makes a copy under a key no IMDb id can have, points
  // the row at it and asks for the editor; a row not loaded refuses it.
  void editPress_data()
  {
    QTest::addColumn<qint64>("status");
    QTest::addColumn<bool>("opened");
    QTest::newRow("loaded") << qint64(Status::kLoaded) << true;
    QTest::newRow("converting") << qint64(Status::kConverting) << false;
    QTest::newRow("done") << qint64(Status::kConversionDone) << false;
  }
  void editPress()
  {
    QFETCH(qint64, status);
    QFETCH(bool, opened);
    int opens = 0;
    MetaEditorLink::Install([&opens](MetaEditorHost *) { ++opens; }, {});
    Cache(QStringLiteral("0133093"), QStringLiteral("The Matrix"));
    const int row = Queue(QStringLiteral("video.mkv"), status, QStringLiteral("0133093"));
    Select(row);
    QCOMPARE(page->cvsEditMetaData_MouseDown(), !opened);
    QCOMPARE(opens, opened ? 1 : 0);
    QCOMPARE(page->bEditWindowIsActive, opened);
    QCOMPARE(Rows()->Row(row).sImdb, opened ? QStringLiteral("E9999999") : QStringLiteral("0133093"));
    QCOMPARE(Globals::dicGlbMetaData.contains(QStringLiteral("E9999999")), opened);
    if (opened) {
      QCOMPARE(page->sCancelEditImdbID, QStringLiteral("0133093"));
      QCOMPARE(page->lblMetaData1()->kxText(), QStringLiteral("The Matrix"));
      QCOMPARE(Globals::dicGlbMetaData.value(QStringLiteral("E9999999"))->sImdbID_Original, QStringLiteral("0133093"));
    }
  }

  // The editor opened from the page: a changed title shows on the page while
  // the service's record stays; Cancel brings the row back to its record.
  void editorOpenedFromThePage()
  {
    MetaEditorLink::Install(&frmEditMetaData::Open, &frmEditMetaData::RepaintOpen);
    Cache(QStringLiteral("0133093"), QStringLiteral("The Matrix"));
    const int row = Queue(QStringLiteral("video.mkv"), Status::kLoaded, QStringLiteral("0133093"));
    Select(row);
    QVERIFY(!page->cvsEditMetaData_MouseDown());
    QTRY_VERIFY_WITH_TIMEOUT(frmEditMetaData::instance(), kWaitMs);
    frmEditMetaData *editor = frmEditMetaData::instance();
    QCOMPARE(editor->IMDb(), QStringLiteral("E9999999"));
    editor->control<QLineEdit>(QStringLiteral("txtMMovieTitle"))->setText(QStringLiteral("Matrix, Edited"));
    editor->btnOK_Action();
    QTRY_VERIFY_WITH_TIMEOUT(!frmEditMetaData::instance(), kWaitMs);
    QVERIFY(!page->bEditWindowIsActive);
    QCOMPARE(Rows()->Row(row).sImdb, QStringLiteral("E9999999"));
    QCOMPARE(page->lblMetaData1()->kxText(), QStringLiteral("Matrix, Edited"));
    QCOMPARE(Pane()->txtIMDb()->text(), QStringLiteral("0133093"));
    QCOMPARE(Globals::dicGlbMetaData.value(QStringLiteral("0133093"))->sTitle, QStringLiteral("The Matrix"));

    QVERIFY(!page->cvsEditMetaData_MouseDown());
    QTRY_VERIFY_WITH_TIMEOUT(frmEditMetaData::instance(), kWaitMs);
    QCOMPARE(page->sCancelEditImdbID, QStringLiteral("E9999999"));
    frmEditMetaData::instance()->btnCancel_Action();
    QTRY_VERIFY_WITH_TIMEOUT(!frmEditMetaData::instance(), kWaitMs);
    QCOMPARE(Rows()->Row(row).sImdb, QStringLiteral("E9999999"));
    QCOMPARE(page->lblMetaData1()->kxText(), QStringLiteral("Matrix, Edited"));
  }

  // "info" with "-i": the three texts as given, then the video's session part.
  void infoWithIds()
  {
    Globals::sGlbVcToken = QStringLiteral("token");
    Globals::bGlbHostOverride = false;
    const QString video = dir->filePath(QStringLiteral("a video $(x).mkv"));
    const auto request = page->ShellLaunchGetImdbIds(7, video, QStringLiteral("one"), QString(), QStringLiteral("3"));
    QVERIFY(request);
    const QStringList expected{"info", "-i", "one", "", "3", "-g", video, "-d", "{|}", "-t", "token",
                               HelperArgs::CheckValue(QStringLiteral("quoros"), video), "-s"};
    QCOMPARE(request->oArgs, expected);
    Globals::bGlbVcConnected = false;
    QVERIFY(!page->ShellLaunchGetImdbIds(7, video, QString(), QString(), QString()));
  }
};

QUOR_TEST_MAIN(tst_AddToTvMetaSide)
#include "tst_AddToTvMetaSide.moc"
