// The Add-to-TV page's side for the selected video, driven without helpers:
// the refresh over row states and records, the id field, the edit button and
// the metadata editor opened from the page, and the "info -i" request.
#include "FakeHelperPage.h"
#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/cntAddToTV.h"
#include "addtotv/cntAddToTVDetails.h"
#include "common/AccessibilityOn.h"
#include "common/ContextualPresses.h"
#include "common/CoverArtTestKit.h"
#include "common/TestMain.h"
#include "controls/FocusMoves.h"
#include "controls/Canvas.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "helpers/HelperArgs.h"
#include "i18n/Loc.h"
#include "jobs/JobQueue.h"
#include "mock/DesktopOpenRecorder.h"
#include "mock/FakeHelperLauncher.h"
#include "pages/MetaEditorLink.h"
#include "search/cntSearch.h"
#include "search/frmEditMetaData.h"
#include "services/DesktopOpen.h"
#include "services/WebHosts.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "state/TitleCaches.h"
#include "state/records/structMetaData.h"
#include "state/records/structMetaDataConversion.h"
#include "state/records/structMetaDataEpisodes.h"
#include "title/CoverThumb.h"
#include "title/SuggestionListModel.h"
#include "title/TitleSuggestionList.h"
#include "tools/QuorosHarness.h"

#include <cmath>
#include <QApplication>
#include <QClipboard>
#include <QAccessible>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QComboBox>
#include <QCursor>
#include <QEnterEvent>
#include <QProgressBar>
#include <QTimer>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QSignalSpy>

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

// Counts the mouse presses that reach the object it watches.
class PressesPassedOn : public QObject
{
public:
  int iPresses = 0;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override
  {
    if (event->type() == QEvent::MouseButtonPress)
      ++iPresses;
    return QObject::eventFilter(watched, event);
  }
};

} // namespace

// Counts the times a control is greyed out.
class GreyCount : public QObject
{
public:
  int count = 0;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override
  {
    if (event->type() == QEvent::EnabledChange && !static_cast<QWidget *>(watched)->isEnabled())
      ++count;
    return QObject::eventFilter(watched, event);
  }
};

class tst_AddToTvMetaSide : public QObject
{
  Q_OBJECT

  static constexpr int kWaitMs = 30000;
  FakeHelperPage fixture;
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

  // The page in an active window, as the user has it.
  bool Shown()
  {
    page->show();
    page->activateWindow();
    return QTest::qWaitForWindowActive(page.get());
  }

  // A click on a row of the list. The page first shows the row's state as
  // it does once the row's answers are in (Queue() writes them by hand).
  void ClickRow(int row)
  {
    page->UpdMetaData();
    QVERIFY(Shown());
    ListBox *list = page->lbxFileDrop();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(Rows()->index(row, 0)).center());
    QCOMPARE(list->ListIndex(), row);
  }

  // A click on the edit button; true when the button kept the press to
  // itself, false when the press went on to the panel beneath it.
  bool ClickEdit()
  {
    if (!Shown())
      return false;
    Canvas *edit = page->cvsEditMetaData();
    if (!QTest::qWaitFor([edit] { return edit->isVisible(); }, kWaitMs))
      qFatal("the edit button is not shown (panel %d, page %d)", int(edit->parentWidget()->isVisible()),
             int(page->isVisible()));
    PressesPassedOn passed;
    edit->parentWidget()->installEventFilter(&passed);
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    edit->parentWidget()->removeEventFilter(&passed);
    return passed.iPresses == 0;
  }

  static std::shared_ptr<structMetaDataEpisodes> EpisodeRow(const char *series, const char *id, const char *season,
                                                           const char *number, const char *title)
  {
    auto row = std::make_shared<structMetaDataEpisodes>();
    row->sSeriesImdb = QString::fromLatin1(series);
    row->sImdb = QString::fromLatin1(id);
    row->sSeason = QString::fromLatin1(season);
    row->sEpisode = QString::fromLatin1(number);
    row->sTitle = QString::fromLatin1(title);
    return row;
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

  // The title of the selected row changed in the metadata editor, opened
  // from the page and closed with its OK.
  // An empty title ends the editor with OK and nothing changed; cancel
  // ends it with Cancel.
  void EditTitle(const QString &title, bool cancel = false)
  {
    MetaEditorLink::Install(&frmEditMetaData::Open, &frmEditMetaData::RepaintOpen);
    QVERIFY(!ClickEdit());
    QTRY_VERIFY_WITH_TIMEOUT(frmEditMetaData::instance(), kWaitMs);
    frmEditMetaData *editor = frmEditMetaData::instance();
    QCOMPARE(editor->IMDb(), QStringLiteral("E9999999"));
    if (!title.isEmpty())
      editor->control<QLineEdit>(QStringLiteral("txtMMovieTitle"))->setText(title);
    if (cancel)
      editor->btnCancel_Action();
    else
      editor->btnOK_Action();
    QTRY_VERIFY_WITH_TIMEOUT(!frmEditMetaData::instance(), kWaitMs);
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

  // A click into the title field holds the list open only while the press
  // lasts: a later press on a caption, which takes no focus, closes it at
  // the timer's next tick. An answer without titles hides the list with its
  // timer.
  void clickInTheTitleFieldHoldsTheListWhileItLasts()
  {
    page->Suggestions()->Client()->fnSend = [](quint64, const QUrl &) {};
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    Select(Queue(QStringLiteral("video.mkv"), Status::kLoaded, QStringLiteral("0111161")));
    QLineEdit *title = Pane()->txtIMDbSearch();
    ListBox *list = Pane()->lbxIMDbSearch();
    QTimer *ticks = page->Suggestions()->HideTimer();
    QWindow *window = page->windowHandle();
    const auto at = [this](QWidget *control) { return control->mapTo(page.get(), control->rect().center()); };
    QTest::mouseClick(window, Qt::LeftButton, {}, at(title));
    QTRY_VERIFY_WITH_TIMEOUT(title->hasFocus(), kWaitMs);
    QTest::keyClicks(title, QStringLiteral("The Ma"));
    page->Suggestions()->ShowSuggestions({{QStringLiteral("The Matrix"), QStringLiteral("0133093")}});
    QVERIFY(list->isVisible());

    QTest::mousePress(window, Qt::LeftButton, {}, at(title));
    QSignalSpy tick(ticks, &QTimer::timeout);
    QVERIFY(tick.wait(kWaitMs));
    QVERIFY(list->isVisible());
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(title));
    QVERIFY(!page->Suggestions()->bKeepLbxIMDbSearchOpen);

    QTest::mousePress(window, Qt::LeftButton, {}, at(Pane()->lblIMDbSearchTxt()));
    QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), kWaitMs);
    QVERIFY(!ticks->isActive());
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(Pane()->lblIMDbSearchTxt()));
    QVERIFY(title->hasFocus());

    QTest::mouseClick(window, Qt::LeftButton, {}, at(title));
    QVERIFY(list->isVisible() && ticks->isActive());
    page->Suggestions()->ShowSuggestions({});
    QVERIFY(!list->isVisible());
    QVERIFY(!ticks->isActive());
  }

  // A press in the list keeps it open under later presses until the timer
  // finds the focus elsewhere with no button down: the timer's closing of
  // the list during a press on the id field does not end it, so a press on
  // the caption after the title field is clicked again leaves the list
  // open.
  void pressInTheListKeepsItOpenUntilTheFocusMovesOn()
  {
    page->Suggestions()->Client()->fnSend = [](quint64, const QUrl &) {};
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    Select(Queue(QStringLiteral("video.mkv"), Status::kLoaded, QStringLiteral("0111161")));
    QLineEdit *title = Pane()->txtIMDbSearch();
    ListBox *list = Pane()->lbxIMDbSearch();
    QTimer *ticks = page->Suggestions()->HideTimer();
    QWindow *window = page->windowHandle();
    const auto at = [this](QWidget *control) { return control->mapTo(page.get(), control->rect().center()); };
    QTest::mouseClick(window, Qt::LeftButton, {}, at(title));
    QTRY_VERIFY_WITH_TIMEOUT(title->hasFocus(), kWaitMs);
    QTest::keyClicks(title, QStringLiteral("The Ma"));
    page->Suggestions()->ShowSuggestions({{QStringLiteral("The Matrix"), QStringLiteral("0133093")}});
    QVERIFY(list->isVisible());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    QTRY_VERIFY_WITH_TIMEOUT(Pane()->txtIMDb()->hasFocus(), kWaitMs);
    QVERIFY(!list->isVisible());
    QVERIFY(page->Suggestions()->bKeepLbxIMDbSearchOpen);

    QTest::mouseClick(window, Qt::LeftButton, {}, at(title));
    QTRY_VERIFY_WITH_TIMEOUT(title->hasFocus(), kWaitMs);
    QVERIFY(list->isVisible() && ticks->isActive());
    // The press on the id field moves the focus there: the timer closes the
    // list while the button is down, and the flag stays.
    QTest::mousePress(window, Qt::LeftButton, {}, at(Pane()->txtIMDb()));
    QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), kWaitMs);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(Pane()->txtIMDb()));
    QVERIFY(page->Suggestions()->bKeepLbxIMDbSearchOpen);

    QTest::mouseClick(window, Qt::LeftButton, {}, at(title));
    QTRY_VERIFY_WITH_TIMEOUT(title->hasFocus(), kWaitMs);
    QVERIFY(list->isVisible());
    QTest::mousePress(window, Qt::LeftButton, {}, at(Pane()->lblIMDbSearchTxt()));
    QSignalSpy tick(ticks, &QTimer::timeout);
    QVERIFY(tick.wait(kWaitMs));
    QVERIFY(tick.wait(kWaitMs));
    QVERIFY(list->isVisible());
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(Pane()->lblIMDbSearchTxt()));
    QVERIFY(title->hasFocus() && list->isVisible());
  }

  // Escape in the list follows the steps in their order: the title field
  // is emptied, which gives the video back its loaded id and hides the
  // list, then it takes the focus, which puts the last title back and shows
  // the list with its rows again, without a new request.
  void escapeInTheListGivesBackTheLoadedId()
  {
    QList<QUrl> asked;
    page->Suggestions()->Client()->fnSend = [&asked](quint64, const QUrl &url) { asked << url; };
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    Select(Queue(QStringLiteral("video.mkv"), Status::kLoaded, QStringLiteral("0111161")));
    QLineEdit *title = Pane()->txtIMDbSearch();
    ListBox *list = Pane()->lbxIMDbSearch();
    title->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(title->hasFocus(), kWaitMs);
    QTest::keyClicks(title, QStringLiteral("Matrix"));
    page->Suggestions()->ShowSuggestions({{QStringLiteral("The Matrix"), QStringLiteral("0133093")},
                                          {QStringLiteral("The Matrix Reloaded"), QStringLiteral("0234215")}});
    QCOMPARE(Pane()->txtIMDb()->text(), QStringLiteral("0133093"));
    const qsizetype requests = asked.size();
    QTest::keyClick(title, Qt::Key_Down);
    QTRY_VERIFY_WITH_TIMEOUT(list->hasFocus(), kWaitMs);
    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(title->hasFocus(), kWaitMs);
    QCOMPARE(Pane()->txtIMDb()->text(), QStringLiteral("0111161"));
    QCOMPARE(title->text(), QStringLiteral("Matrix"));
    QVERIFY(list->isVisible());
    QCOMPARE(asked.size(), requests);
  }

  // A right-click into the empty title field opens its context menu, which
  // takes the button's release; a title pasted from the menu brings its
  // suggestions, and a later press on the caption, which takes no focus,
  // still closes the list at the timer's next tick. Both pages' lists.
  void pressTakenByTheContextMenuHoldsNothing_data()
  {
    QTest::addColumn<bool>("search");
    QTest::newRow("Search") << true;
    QTest::newRow("Add to TV") << false;
  }

  void pressTakenByTheContextMenuHoldsNothing()
  {
    QFETCH(bool, search);
    std::unique_ptr<cntSearch> searchPage;
    QWidget *shown = page.get();
    TitleSuggestionList *suggest = page->Suggestions();
    if (search) {
      searchPage = std::make_unique<cntSearch>(nullptr, std::make_unique<FakeHelperLauncher>());
      shown = searchPage.get();
      suggest = searchPage->Suggestions();
    }
    QList<QPair<quint64, QUrl>> asked;
    suggest->Client()->fnSend = [&asked](quint64 serial, const QUrl &url) { asked.append({serial, url}); };
    shown->show();
    shown->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    if (!search)
      Select(Queue(QStringLiteral("video.mkv"), Status::kLoaded, QStringLiteral("0111161")));
    QLineEdit *title = search ? searchPage->txtIMDbSearch() : Pane()->txtIMDbSearch();
    ListBox *list = search ? searchPage->lbxIMDbSearch() : Pane()->lbxIMDbSearch();
    auto *caption = shown->findChild<QLabel *>(QStringLiteral("lblIMDbSearchTxt"));
    QVERIFY(caption && title->isEnabled() && title->text().isEmpty());
    QWindow *window = shown->windowHandle();
    const auto at = [shown](QWidget *control) { return control->mapTo(shown, control->rect().center()); };

    QGuiApplication::clipboard()->setText(QStringLiteral("Matrix"));
    QTest::mousePress(window, Qt::RightButton, {}, at(title));
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu *>(QApplication::activePopupWidget()), kWaitMs);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    // Released while the menu is open, the button's release goes to the menu.
    QTest::mouseRelease(window, Qt::RightButton, {}, at(title));
    QAction *paste = nullptr;
    // The field's own menu item for pasting: the one that shows the Paste key.
    const QList<QKeySequence> pasteKeys = QKeySequence::keyBindings(QKeySequence::Paste);
    for (QAction *action : menu->actions())
      paste = pasteKeys.contains(QKeySequence(action->text().section(QLatin1Char('\t'), 1))) ? action : paste;
    QVERIFY(paste && paste->isEnabled());
    QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(paste).center());
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(title->text(), QStringLiteral("Matrix"), kWaitMs);
    QCOMPARE(QGuiApplication::mouseButtons(), Qt::NoButton);
    QCOMPARE(asked.size(), 1);
    suggest->Client()->Receive(asked.first().first, asked.first().second, 200,
                               "imdb$matrix({\"d\":[{\"l\":\"The Matrix\",\"id\":\"tt0133093\",\"q\":\"feature\"}]})");
    QVERIFY(list->isVisible());
    QSignalSpy tick(suggest->HideTimer(), &QTimer::timeout);
    QVERIFY(tick.wait(kWaitMs));
    QVERIFY(list->isVisible());

    QTest::mousePress(window, Qt::LeftButton, {}, at(caption));
    QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), kWaitMs);
    QVERIFY(!suggest->HideTimer()->isActive());
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(caption));
    QVERIFY(title->hasFocus());
  }

  // A suggestion answer of the site starts the metadata of every waiting
  // title at once, one queued by another part of the page too, however many
  // helpers already run: only the scheduler's passes keep to the limit.
  void suggestionsStartEveryWaitingTitle()
  {
    QuorosHarness::Fixture harness;
    QJsonArray titles;
    for (int id = 1; id <= 5; ++id)
      titles.append(QJsonObject{{"imdb", QString::number(2000000 + id)}, {"kind", "movie"},
                                {"title", QStringLiteral("Title %1").arg(id)}, {"year", "1999"}});
    harness.writeCatalogue(QJsonObject{{"titles", titles}});
    qputenv("QUOROS_CATALOGUE", harness.cataloguePath().toUtf8());
    QProcess site;
    site.start(qEnvironmentVariable("QUORLIGHT_HELPERS") + QStringLiteral("/quorsite"), {QStringLiteral("0")});
    const auto stop = qScopeGuard([&site] {
      site.kill();
      site.waitForFinished(kWaitMs);
      qunsetenv("QUORLIGHT_SUGGEST_SITE");
      qunsetenv("QUOROS_CATALOGUE");
    });
    QVERIFY(site.waitForStarted(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(site.canReadLine(), kWaitMs);
    const int port = site.readLine().trimmed().toInt();
    QVERIFY(port > 0);
    qputenv("QUORLIGHT_SUGGEST_SITE", QStringLiteral("http://127.0.0.1:%1").arg(port).toUtf8());

    page->show();
    const int row = Queue(QStringLiteral("video.mkv"), Status::kLoaded, QStringLiteral("0111161"));
    Select(row);
    while (page->RunningHelpers() < cntAddToTV::kProcessLimit)
      page->Jobs()->Start(JobRequest{QStringLiteral("quoros"), {QStringLiteral("busy")}, {}});
    page->dicMetaRequestsQ.insert(QStringLiteral("0111162"), false);
    Pane()->txtIMDbSearch()->setText(QStringLiteral("Title"));
    QTRY_COMPARE_WITH_TIMEOUT(page->Suggestions()->Rows()->Count(), 5, kWaitMs);
    for (int id = 1; id <= 5; ++id)
      QCOMPARE(MetaRuns(QString::number(2000000 + id)), 1);
    QCOMPARE(MetaRuns(QStringLiteral("0111162")), 1);
    QCOMPARE(std::count(page->dicMetaRequestsQ.cbegin(), page->dicMetaRequestsQ.cend(), false), 0);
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
    // A screen reader names the filled popup by its caption, its row as value.
    QAccessibleInterface *a11y = QAccessible::queryAccessibleInterface(popup);
    QVERIFY(a11y);
    QCOMPARE(a11y->text(QAccessible::Name), QStringLiteral("Episode"));
    QCOMPARE(a11y->text(QAccessible::Value), QStringLiteral("S01E01 - Winter Is Coming"));
    // The video's name is the value of the label named by its caption.
    QCOMPARE(QAccessible::queryAccessibleInterface(Pane()->lblVideo())->text(QAccessible::Value),
             QStringLiteral("got.mkv"));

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

  // An episode chosen by the keyboard whose title is not cached yet: the
  // refresh empties and greys the popup, then fills and enables it again.
  // The popup keeps the focus all the while, no other control takes it, and
  // having it again counts as no reach of the user's (nothing is asked for
  // ahead again).
  void episodeChosenKeepsThePopupsFocus()
  {
    Globals::oGlbMetaDataEpisodes = {EpisodeRow("0944947", "1480055", "1", "1", "Winter Is Coming"),
                                     EpisodeRow("0944947", "1668746", "1", "2", "The Kingsroad")};
    Cache(QStringLiteral("1480055"), QStringLiteral("Game of Thrones"));
    Globals::dicGlbMetaData.value(QStringLiteral("1480055"))->sType = QStringLiteral("episode");
    Globals::dicGlbMetaData.value(QStringLiteral("1480055"))->sSeriesID = QStringLiteral("0944947");
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    Select(Queue(QStringLiteral("got.mkv"), Status::kLoaded, QStringLiteral("1480055")));
    QComboBox *popup = Pane()->popEpisodes();
    QVERIFY(popup->isEnabled());
    popup->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(popup->hasFocus());
    QSignalSpy reached(Pane(), &cntAddToTVDetails::EpisodesReached);
    QStringList tookTheFocus;
    GreyCount greyed;
    popup->installEventFilter(&greyed);
    QObject watch;
    connect(qApp, &QApplication::focusChanged, &watch, [&tookTheFocus](QWidget *, QWidget *now) {
      if (now)
        tookTheFocus << now->objectName();
    });
    QTest::keyClick(popup, Qt::Key_Down);
    QCOMPARE(Pane()->txtIMDb()->text(), QStringLiteral("1668746"));
    QVERIFY(greyed.count > 0);
    QVERIFY(popup->isEnabled());
    QVERIFY(popup->hasFocus());
    QVERIFY2(tookTheFocus == QStringList{popup->objectName()}, qPrintable(tookTheFocus.join(u',')));
    QCOMPARE(reached.count(), 0);
    Globals::oGlbMetaDataEpisodes.clear();
  }

  // A finished episode list rebuilds the pane only while its id field holds
  // that series: another series' list leaves the pane, and the remaining
  // time of a conversion it shows, alone.
  void finishedEpisodeListOfTheSeriesInTheIdField()
  {
    Cache(QStringLiteral("0944947"), QStringLiteral("Game of Thrones"));
    Select(Queue(QStringLiteral("got.mkv"), Status::kLoaded, QStringLiteral("0944947")));
    page->tmrProcessGetInfo()->stop();
    Pane()->txtIMDb()->setText(QStringLiteral("0944947"));
    Pane()->sTimeRemaining = QStringLiteral("kept");
    TitleCaches::instance()->AnnounceEpisodes(QStringLiteral("0903747"));
    QCOMPARE(Pane()->sTimeRemaining, QStringLiteral("kept"));
    TitleCaches::instance()->AnnounceEpisodes(QStringLiteral("0944947"));
    QCOMPARE(Pane()->sTimeRemaining, QString());
  }

  // The conversion display is written before the episode popup is
  // rebuilt (its rows come, or its choice moves to the row's episode); with
  // no row selected the display keeps what it showed, but the remaining
  // time and its tip are gone and the popup is left alone.
  void statusDisplayFrame()
  {
    Globals::oGlbMetaDataEpisodes = {EpisodeRow("0944947", "1480055", "1", "1", "Winter Is Coming"),
                                     EpisodeRow("0944947", "1668746", "1", "2", "The Kingsroad")};
    for (const QString &key : {QStringLiteral("1480055"), QStringLiteral("1668746")}) {
      Cache(key, QStringLiteral("Game of Thrones"));
      Globals::dicGlbMetaData.value(key)->sType = QStringLiteral("episode");
      Globals::dicGlbMetaData.value(key)->sSeriesID = QStringLiteral("0944947");
    }
    const int done = Queue(QStringLiteral("done.mkv"), Status::kConversionDone, QStringLiteral("1668746"));
    const int running = Queue(QStringLiteral("running.mkv"), Status::kConverting, QStringLiteral("1480055"));
    structMetaDataConversion record;
    record.fiInputFile = Rows()->Row(running).sPath;
    record.sProgressTxt = QStringLiteral("Converting 10%");
    record.iProgressDone = 10;
    record.iProgressTotal = 100;
    record.iTicksRemaining = 7500;
    page->oMetaConversions.insert(Rows()->Row(running).iVideo, record);
    QComboBox *popup = Pane()->popEpisodes();
    QStringList captionsWhenFilled;
    const auto filled = [&] { captionsWhenFilled << Pane()->btnConvertVideo()->text(); };
    connect(popup->model(), &QAbstractItemModel::rowsInserted, this, filled);
    connect(popup, &QComboBox::currentIndexChanged, this, filled);

    Select(running);
    QCOMPARE(captionsWhenFilled.value(0), Loc::kAddToIStop());
    const QString tip = Loc::kAddToITimeRemaining() + QStringLiteral(": 02:05");
    QCOMPARE(Pane()->sTimeRemaining, tip);
    QCOMPARE(Pane()->lblProgress()->kxToolTip(), tip);
    captionsWhenFilled.clear();
    Select(done);
    QCOMPARE(captionsWhenFilled.value(0), Loc::kGenOK());
    QCOMPARE(Pane()->sTimeRemaining, QString());
    QCOMPARE(Pane()->lblProgress()->kxToolTip(), QString());

    Select(running);
    QCOMPARE(Pane()->lblProgress()->kxToolTip(), tip);
    // Leaving the list resets the pane its own way; what the display then
    // holds must survive a refresh without a row.
    page->lbxFileDrop()->SetListIndex(-1);
    cntAddToTVDetails::SetCaption(Pane()->btnConvertVideo(), Loc::kAddToIStop());
    Pane()->btnConvertVideo()->setEnabled(true);
    Pane()->lblProgress()->setKxText(QStringLiteral("Converting 10%"));
    popup->addItem(QStringLiteral("kept"));
    captionsWhenFilled.clear();
    page->UpdMetaDetails();
    QCOMPARE(Pane()->sTimeRemaining, QString());
    QCOMPARE(Pane()->lblProgress()->kxToolTip(), QString());
    QCOMPARE(Pane()->btnConvertVideo()->text(), Loc::kAddToIStop());
    QVERIFY(Pane()->btnConvertVideo()->isEnabled());
    QCOMPARE(Pane()->lblProgress()->kxText(), QStringLiteral("Converting 10%"));
    QVERIFY(captionsWhenFilled.isEmpty());
    QCOMPARE(popup->count(), 1);
    page->oMetaConversions.clear();
    Globals::oGlbMetaDataEpisodes.clear();
  }

  // Reaching for the popup (a click or the focus) queues the series and its
  // listed episodes and starts the work timer, also while signed off; the
  // pointer entering it does so only while signed on, and a disabled popup
  // queues nothing.
  void episodePopupAsksAhead_data()
  {
    QTest::addColumn<bool>("signedOn");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("entered");  // else clicked
    QTest::addColumn<bool>("queued");
    QTest::newRow("entered, signed on") << true << true << true << true;
    QTest::newRow("entered, signed off") << false << true << true << false;
    QTest::newRow("clicked, signed off") << false << true << false << true;
    QTest::newRow("entered, disabled") << true << false << true << false;
    QTest::newRow("clicked, disabled") << true << false << false << false;
  }
  void episodePopupAsksAhead()
  {
    QFETCH(bool, signedOn);
    QFETCH(bool, enabled);
    QFETCH(bool, entered);
    QFETCH(bool, queued);
    auto episode = std::make_shared<structMetaDataEpisodes>();
    episode->sSeriesImdb = QStringLiteral("0944947");
    episode->sImdb = QStringLiteral("1668746");
    episode->sSeason = QStringLiteral("1");
    episode->sEpisode = QStringLiteral("2");
    episode->sTitle = QStringLiteral("The Kingsroad");
    auto own = std::make_shared<structMetaDataEpisodes>(*episode);
    own->sImdb = QStringLiteral("1480055");
    own->sEpisode = QStringLiteral("1");
    Globals::oGlbMetaDataEpisodes = {own, episode};
    Cache(QStringLiteral("1480055"), QStringLiteral("Winter Is Coming"));
    Globals::dicGlbMetaData.value(QStringLiteral("1480055"))->sType = QStringLiteral("episode");
    Globals::dicGlbMetaData.value(QStringLiteral("1480055"))->sSeriesID = QStringLiteral("0944947");
    Select(Queue(QStringLiteral("got.mkv"), Status::kLoaded, QStringLiteral("1480055")));
    QComboBox *popup = Pane()->popEpisodes();
    QVERIFY(popup->isEnabled());
    popup->setEnabled(enabled);
    page->tmrProcessGetInfo()->stop();
    page->dicMetaRequestsQ.clear();
    Globals::bGlbVcConnected = signedOn;
    if (entered) {
      QEvent enter(QEvent::Enter);
      QCoreApplication::sendEvent(popup, &enter);
    } else {
      QTest::mousePress(popup, Qt::LeftButton);
      QTest::mouseRelease(popup, Qt::LeftButton);
    }
    QCOMPARE(page->dicMetaRequestsQ.contains(QStringLiteral("1668746")), queued);
    QCOMPARE(page->dicMetaRequestsQ.contains(QStringLiteral("0944947")), queued);
    QCOMPARE(page->tmrProcessGetInfo()->isActive(), queued);
    popup->hidePopup();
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
    // It ends with a separator, and shows it.
    const QAction *last = menu->actions().last();
    QVERIFY(last->isSeparator());
    QVERIFY(!menu->actionGeometry(const_cast<QAction *>(last)).isEmpty());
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
    ClickRow(row);
    QCOMPARE(ClickEdit(), !opened);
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

  // Control+Shift+E presses the edit button from the keyboard, from the
  // list and from the id field, and a screen reader reads it as the
  // button's keys; a row not loaded refuses it as it refuses the click, and
  // a screen reader reads the dimmed button as unavailable. A video whose
  // title is known but which is probed again (Reload All, its probe's
  // answer held) reads "Waiting for Vellumcatalog..." until the answers
  // are in: only then does the key open the editor.
  void editKeys_data()
  {
    QTest::addColumn<qint64>("status");
    QTest::addColumn<bool>("fromIdField");
    QTest::addColumn<bool>("reloaded");
    QTest::addColumn<bool>("opened");
    QTest::newRow("loaded, in the list") << qint64(Status::kLoaded) << false << false << true;
    QTest::newRow("loaded, in the id field") << qint64(Status::kLoaded) << true << false << true;
    QTest::newRow("converting") << qint64(Status::kConverting) << false << false << false;
    QTest::newRow("done") << qint64(Status::kConversionDone) << false << false << false;
    QTest::newRow("waiting, its title known") << qint64(Status::kLoaded) << false << true << false;
  }
  void editKeys()
  {
    QFETCH(qint64, status);
    QFETCH(bool, fromIdField);
    QFETCH(bool, reloaded);
    QFETCH(bool, opened);
    int opens = 0;
    MetaEditorLink::Install([&opens](MetaEditorHost *) { ++opens; }, {});
    Cache(QStringLiteral("0133093"), QStringLiteral("The Matrix"));
    const int row = Queue(QStringLiteral("video.mkv"), status, QStringLiteral("0133093"));
    ClickRow(row);
    QTRY_VERIFY_WITH_TIMEOUT(page->cvsEditMetaData()->isVisible(), kWaitMs);
    const qsizetype before = launcher->Runs().size();
    // The run of that request launched since, held until answered.
    const auto held = [&](const char *word) {
      for (qsizetype i = before; i < launcher->Runs().size(); ++i) {
        if (launcher->Runs().at(i).oArgs.value(0) == QLatin1String(word) && launcher->Runs().at(i).bRunning)
          return launcher->Runs().at(i).iRun;
      }
      return quint64(0);
    };
    if (reloaded) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
      QTRY_VERIFY_WITH_TIMEOUT(held("getinfo") != 0, kWaitMs);
      QCOMPARE(Rows()->Row(row).sStatusText, Loc::kStsWaitingForVc() + QStringLiteral("..."));
      QVERIFY(page->cvsEditMetaData()->isVisible());
    }
    if (fromIdField) {
      QTest::mouseClick(Pane()->txtIMDb(), Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(Pane()->txtIMDb()->hasFocus(), kWaitMs);
    }
    QAccessibleInterface *edit = QAccessible::queryAccessibleInterface(page->cvsEditMetaData());
    QVERIFY(edit && edit->actionInterface());
    QCOMPARE(bool(edit->state().disabled), !opened);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(opens, opened ? 1 : 0);
    QCOMPARE(page->bEditWindowIsActive, opened);
    QCOMPARE(Rows()->Row(row).sImdb, opened ? QStringLiteral("E9999999") : QStringLiteral("0133093"));
    QCOMPARE(edit->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{QKeySequence(cntAddToTV::kEditMetaDataKeys).toString(QKeySequence::NativeText)});
    if (reloaded) {
      // Probed and identified again: loaded, the same key opens the editor,
      // and assistive technology hears that the button became usable.
      AccessibilityOn::Switch();
      static QList<QObject *> stateTold;
      stateTold.clear();
      const QAccessible::UpdateHandler before =
        QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
          if (event->type() == QAccessible::StateChanged
              && static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().disabled)
            stateTold << event->object();
        });
      const auto restore = qScopeGuard([before] { QAccessible::installUpdateHandler(before); });
      launcher->Finish(held("getinfo"), "getinfo{|}0{|}1{|}5\n");
      QTRY_VERIFY_WITH_TIMEOUT(held("info") != 0, kWaitMs);
      launcher->Finish(held("info"), "movieinfo{|}h{|}s{|}133093{|}t{|}y{|}k{|}a{|}b{|}c{|}d\n");
      QTRY_COMPARE_WITH_TIMEOUT(Rows()->Row(row).iStatus, qint64(Status::kLoaded), kWaitMs);
      QVERIFY(!edit->state().disabled);
      QTRY_COMPARE_WITH_TIMEOUT(stateTold.count(page->cvsEditMetaData()), 1, kWaitMs);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
      QCOMPARE(opens, 1);
    }
  }

  // The editor opened from the page: a changed title shows on the page while
  // the service's record stays; Cancel brings the row back to its record.
  void editorOpenedFromThePage()
  {
    Cache(QStringLiteral("0133093"), QStringLiteral("The Matrix"));
    const int row = Queue(QStringLiteral("video.mkv"), Status::kLoaded, QStringLiteral("0133093"));
    ClickRow(row);
    EditTitle(QStringLiteral("Matrix, Edited"));
    QVERIFY(!page->bEditWindowIsActive);
    QCOMPARE(Rows()->Row(row).sImdb, QStringLiteral("E9999999"));
    QCOMPARE(page->lblMetaData1()->kxText(), QStringLiteral("Matrix, Edited"));
    QCOMPARE(Pane()->txtIMDb()->text(), QStringLiteral("0133093"));
    QCOMPARE(Globals::dicGlbMetaData.value(QStringLiteral("0133093"))->sTitle, QStringLiteral("The Matrix"));

    QVERIFY(!ClickEdit());
    QTRY_VERIFY_WITH_TIMEOUT(frmEditMetaData::instance(), kWaitMs);
    QCOMPARE(page->sCancelEditImdbID, QStringLiteral("E9999999"));
    frmEditMetaData::instance()->btnCancel_Action();
    QTRY_VERIFY_WITH_TIMEOUT(!frmEditMetaData::instance(), kWaitMs);
    QCOMPARE(Rows()->Row(row).sImdb, QStringLiteral("E9999999"));
    QCOMPARE(page->lblMetaData1()->kxText(), QStringLiteral("Matrix, Edited"));
  }

  // While the editor is open, a press of "Edit..." by assistive technology
  // reaches nothing, nor does the page's own handler start a second edit:
  // the row keeps the copy the editor works on, and Cancel gives the video
  // its record back.
  void openEditorShutsOffTheEditButton()
  {
    MetaEditorLink::Install(&frmEditMetaData::Open, &frmEditMetaData::RepaintOpen);
    Cache(QStringLiteral("0133093"), QStringLiteral("The Matrix"));
    const int row = Queue(QStringLiteral("video.mkv"), Status::kLoaded, QStringLiteral("0133093"));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    Select(row);
    QVERIFY(!page->cvsEditMetaData_MouseDown());
    QTRY_VERIFY_WITH_TIMEOUT(frmEditMetaData::instance(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeModalWidget(), static_cast<QWidget *>(frmEditMetaData::instance()), kWaitMs);
    QAccessibleInterface *edit = QAccessible::queryAccessibleInterface(page->cvsEditMetaData());
    QVERIFY(edit && edit->actionInterface());
    QVERIFY(edit->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    edit->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press runs from the event loop; this runs after it.
    bool pressed = false;
    QTimer::singleShot(0, page.get(), [&pressed] { pressed = true; });
    QTRY_VERIFY_WITH_TIMEOUT(pressed, kWaitMs);
    QCOMPARE(Rows()->Row(row).sImdb, QStringLiteral("E9999999"));
    QVERIFY(!Globals::dicGlbMetaData.contains(QStringLiteral("E9999998")));
    QCOMPARE(page->sCancelEditImdbID, QStringLiteral("0133093"));
    QVERIFY(page->cvsEditMetaData_MouseDown());
    QCOMPARE(Rows()->Row(row).sImdb, QStringLiteral("E9999999"));
    QVERIFY(!Globals::dicGlbMetaData.contains(QStringLiteral("E9999998")));
    frmEditMetaData::instance()->btnCancel_Action();
    QTRY_VERIFY_WITH_TIMEOUT(!frmEditMetaData::instance(), kWaitMs);
    QCOMPARE(Rows()->Row(row).sImdb, QStringLiteral("0133093"));
    QCOMPARE(page->lblMetaData1()->kxText(), QStringLiteral("The Matrix"));
  }

  // After an edit the id field shows the title's id while the row holds the
  // edit copy; emptying the field, however, brings the row back to the copy,
  // not to the service's record.
  void emptiedIdFieldKeepsTheEdit_data()
  {
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Backspace to empty") << "backspace";
    QTest::newRow("Escape in Search after a suggestion") << "suggestion";
  }
  void emptiedIdFieldKeepsTheEdit()
  {
    QFETCH(QString, how);
    page->Suggestions()->Client()->fnSend = [](quint64, const QUrl &) {};
    page->show();  // the list applies a suggestion only while it shows
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    Cache(QStringLiteral("0133093"), QStringLiteral("The Matrix"));
    const int row = Queue(QStringLiteral("video.mkv"), Status::kLoaded, QStringLiteral("0133093"));
    Select(row);
    EditTitle(QStringLiteral("Matrix, Edited"));
    QLineEdit *id = Pane()->txtIMDb();
    QCOMPARE(id->text(), QStringLiteral("0133093"));
    QCOMPARE(Rows()->Row(row).sImdb, QStringLiteral("E9999999"));
    if (how == QLatin1String("suggestion")) {
      QLineEdit *search = Pane()->txtIMDbSearch();
      search->setFocus(Qt::MouseFocusReason);
      QTest::keyClicks(search, QStringLiteral("The Ma"));
      page->Suggestions()->ShowSuggestions({{QStringLiteral("The Matrix Reloaded"), QStringLiteral("0234215")}});
      QCOMPARE(Rows()->Row(row).sImdb, QStringLiteral("0234215"));
      QTest::keyClick(search, Qt::Key_Escape);
    } else {
      id->setFocus(Qt::MouseFocusReason);
      if (how == QLatin1String("escape")) {
        QTest::keyClick(id, Qt::Key_Escape);
      } else {
        id->end(false);
        for (int digit = 0; digit < 7; ++digit)
          QTest::keyClick(id, Qt::Key_Backspace);
      }
    }
    QCOMPARE(id->text(), QStringLiteral("0133093"));
    QCOMPARE(Rows()->Row(row).sImdb, QStringLiteral("E9999999"));
    QCOMPARE(page->lblMetaData1()->kxText(), QStringLiteral("Matrix, Edited"));
  }

  // An edit that leaves no copy (Cancel, or OK with nothing changed) puts
  // the row back on its title: emptying the id field then keeps that title.
  void emptiedIdFieldAfterAnEditWithoutCopy_data()
  {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("Cancel") << true;
    QTest::newRow("OK with nothing changed") << false;
  }
  void emptiedIdFieldAfterAnEditWithoutCopy()
  {
    QFETCH(bool, cancel);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    Cache(QStringLiteral("0133093"), QStringLiteral("The Matrix"));
    const int row = Queue(QStringLiteral("video.mkv"), Status::kLoaded, QStringLiteral("0133093"));
    Select(row);
    EditTitle(cancel ? QStringLiteral("Not Kept") : QString(), cancel);
    QCOMPARE(Rows()->Row(row).sImdb, QStringLiteral("0133093"));
    QLineEdit *id = Pane()->txtIMDb();
    id->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(id, Qt::Key_Escape);
    QCOMPARE(id->text(), QStringLiteral("0133093"));
    QCOMPARE(Rows()->Row(row).sImdb, QStringLiteral("0133093"));
    QCOMPARE(page->lblMetaData1()->kxText(), QStringLiteral("The Matrix"));
  }

  // Right after start the pane shows what it was made with: no facts, no
  // video, both buttons and the popup disabled, its two fields with their
  // hints, digits only in the id field; captions with one colon each; the
  // progress text's tip only over its text.
  void paneAtStart()
  {
    for (QLabel *value : {Pane()->lblConvSpeed(), Pane()->lblFileSize(), Pane()->lblChapters(),
                          Pane()->lblOptimization()})
      QCOMPARE(value->text(), Loc::kGenNotApplicableAbbreviation());
    QCOMPARE(Pane()->lblVideo()->kxText(), QString());
    QCOMPARE(Pane()->lblProgress()->kxText(), QString());
    QVERIFY(Pane()->lblProgress()->kxTooltipOnText());
    QCOMPARE(Pane()->txtIMDb()->text(), QString());
    QCOMPARE(Pane()->txtIMDb()->placeholderText(), Loc::kGenNotApplicableAbbreviation());
    QCOMPARE(Pane()->txtIMDbSearch()->placeholderText(), Loc::kMetaMovieOrTvShow());
    // Its 254-character limit is on typing: a title the page sets stays whole.
    const QString longTitle(300, QLatin1Char('t'));
    Pane()->txtIMDbSearch()->setText(longTitle);
    QCOMPARE(Pane()->txtIMDbSearch()->text(), longTitle);
    Pane()->txtIMDbSearch()->clear();
    QVERIFY(!Pane()->btnConvertVideo()->isEnabled());
    QVERIFY(!Pane()->btnConvertAllVideos()->isEnabled());
    QVERIFY(!Pane()->popEpisodes()->isEnabled());
    QVERIFY(!Pane()->pbProgress()->isVisibleTo(Pane()));
    QVERIFY(!Pane()->lbxIMDbSearch()->isVisibleTo(Pane()));
    const auto *hide = page->findChild<QTimer *>(QStringLiteral("tmrHideLbxImdbSearch"));
    QVERIFY(hide);
    QVERIFY(!hide->isActive());
    for (const char *name : {"lblIMDbTxt", "lblIMDbSearchTxt", "lblEpisodeTxt", "lblConvSpeedTxt", "lblFileSizeTxt",
                             "lblOptimizationTxt", "lblChaptersTxt"}) {
      const auto *caption = Pane()->findChild<QLabel *>(QString::fromLatin1(name));
      QVERIFY2(caption && caption->text().count(QLatin1Char(':')) == 1 && caption->text().endsWith(QLatin1Char(':')), name);
    }

    QLineEdit *id = Pane()->txtIMDb();
    id->setEnabled(true);
    QTest::keyClicks(id, QStringLiteral("12a34b567890"));
    QCOMPARE(id->text(), QStringLiteral("12345678"));
  }

  // The cover thumbnail: a pointing hand over a title that can be opened;
  // a click opens the title's IMDb page, and on the eye badge or as a
  // contextual click over a poster the full-size poster of the record the
  // row shows; the id of no title opens nothing.
  void coverThumbnail_data()
  {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("poster");  // of a cached record; null: no record
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("hand");
    QTest::addColumn<QString>("opened");
    const QString matrix = WebHosts::ImdbTitleAddress(QStringLiteral("0133093")).toString();
    const QString poster = QStringLiteral("http://posters/matrix._V1_SX500.jpg");
    const QString full = QStringLiteral("http://posters/matrix._.jpg");
    const QString edited = QStringLiteral("http://posters/edited.jpg");
    const int left = Qt::LeftButton, right = Qt::RightButton;
    const QPoint plain(100, 150), badge(12, 12);
    QTest::newRow("record, plain click") << "0133093" << poster << left << plain << true << matrix;
    QTest::newRow("record, on the badge") << "0133093" << poster << left << badge << true << full;
    QTest::newRow("record, contextual") << "0133093" << poster << right << plain << true << full;
    QTest::newRow("edit copy, contextual") << "E9999999" << edited << right << plain << true << edited;
    QTest::newRow("edit copy, plain click") << "E9999999" << poster << left << plain << true << matrix;
    QTest::newRow("record without a poster") << "0133093" << "" << right << badge << true << matrix;
    QTest::newRow("record not yet cached") << "0133093" << QString() << left << plain << true << matrix;
    QTest::newRow("id of no title, not cached") << "9999000" << QString() << left << plain << false
                                                << WebHosts::ImdbTitleAddress(QStringLiteral("9999000")).toString();
    QTest::newRow("no title") << "0000000" << QString() << left << plain << false << "";
    QTest::newRow("no id") << "" << QString() << left << plain << false << "";
  }
  void coverThumbnail()
  {
    QFETCH(QString, key);
    QFETCH(QString, poster);
    QFETCH(int, button);
    QFETCH(QPoint, at);
    QFETCH(bool, hand);
    QFETCH(QString, opened);
    QStringList urls;
    DesktopOpen::fnOpenUrl = [&urls](const QUrl &address) { urls << address.toString(); };
    QVERIFY(!CoverThumb::EyeBadge().isNull());
    if (!poster.isNull()) {
      Cache(key, QStringLiteral("The Matrix"), poster);
      Globals::dicGlbMetaData.value(key)->sImdbID_Original = QStringLiteral("0133093");
      if (!poster.isEmpty())
        CoverArtTestKit::cacheCover(poster, Qt::darkGreen);
    }
    Canvas *thumb = page->cvsCoverArtThumb();
    // With no row selected the thumbnail neither points nor opens.
    const QPointF point(at);
    QEnterEvent enter(point, point, point);
    QCoreApplication::sendEvent(thumb, &enter);
    QVERIFY(!page->bMouseOver);
    QTest::mouseClick(thumb, Qt::LeftButton, {}, at);
    QVERIFY(urls.isEmpty());

    Select(Queue(QStringLiteral("video.mkv"), Status::kLoaded, key));
    QCOMPARE(page->oCurrentPosterImage.isNull(), poster.isEmpty());
    QCoreApplication::sendEvent(thumb, &enter);
    QVERIFY(page->bMouseOver);
    QCOMPARE(thumb->cursor().shape() == Qt::PointingHandCursor, hand);
    QTest::mouseClick(thumb, Qt::MouseButton(button), {}, at);
    QCOMPARE(urls, opened.isEmpty() ? QStringList() : QStringList{opened});
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(thumb, &leave);
    QVERIFY(!page->bMouseOver);
    QCOMPARE(thumb->cursor().shape(), Qt::ArrowCursor);
    DesktopOpen::fnOpenUrl = nullptr;
  }

  // Pressed by assistive technology, the thumbnail acts as a plain click,
  // also after a contextual click with the mouse.
  void coverThumbnailPressedWithoutMouse()
  {
    QStringList urls;
    DesktopOpen::fnOpenUrl = [&urls](const QUrl &address) { urls << address.toString(); };
    QVERIFY(!CoverThumb::EyeBadge().isNull());
    Cache(QStringLiteral("0133093"), QStringLiteral("The Matrix"), QStringLiteral("http://posters/matrix.jpg"));
    CoverArtTestKit::cacheCover(QStringLiteral("http://posters/matrix.jpg"), Qt::darkGreen);
    Select(Queue(QStringLiteral("video.mkv"), Status::kLoaded, QStringLiteral("0133093")));
    Canvas *thumb = page->cvsCoverArtThumb();
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(thumb);
    QVERIFY(access && access->actionInterface());
    const QStringList expected{QStringLiteral("http://posters/matrix.jpg"),
                               WebHosts::ImdbTitleAddress(QStringLiteral("0133093")).toString()};
    for (const ContextualPress &press : kContextualPresses) {
      urls.clear();
      QTest::mouseClick(thumb, press.eButton, press.oModifiers, QPoint(100, 150));
      access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      // The press of assistive technology acts after it has answered.
      QTRY_VERIFY2(urls == expected, press.sName);
    }
    DesktopOpen::fnOpenUrl = nullptr;
  }

  // The thumbnail's two keys, from the list: Control+Shift+T opens what a
  // click opens, the title's IMDb page; Control+Shift+P what a contextual
  // click opens, the full-size poster of the record the row shows (the
  // title page without a poster), also before the pointer has ever shown
  // the eye badge. The id of no title opens nothing.
  void coverKeys_data()
  {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("poster");  // of a cached record; null: no record
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QString>("opened");
    const QString matrix = WebHosts::ImdbTitleAddress(QStringLiteral("0133093")).toString();
    const QString poster = QStringLiteral("http://posters/matrix._V1_SX500.jpg");
    const QString full = QStringLiteral("http://posters/matrix._.jpg");
    const QString edited = QStringLiteral("http://posters/edited.jpg");
    const int title = Qt::Key_T, picture = Qt::Key_P;
    QTest::newRow("title page") << "0133093" << poster << title << matrix;
    QTest::newRow("poster") << "0133093" << poster << picture << full;
    QTest::newRow("edit copy's poster") << "E9999999" << edited << picture << edited;
    QTest::newRow("edit copy's title page") << "E9999999" << edited << title << matrix;
    QTest::newRow("poster key without a poster") << "0133093" << "" << picture << matrix;
    QTest::newRow("no title, title page") << "0000000" << QString() << title << "";
    QTest::newRow("no title, poster") << "0000000" << QString() << picture << "";
  }
  void coverKeys()
  {
    QFETCH(QString, key);
    QFETCH(QString, poster);
    QFETCH(int, pressed);
    QFETCH(QString, opened);
    QStringList urls;
    DesktopOpen::fnOpenUrl = [&urls](const QUrl &address) { urls << address.toString(); };
    const auto restore = qScopeGuard([] { DesktopOpen::fnOpenUrl = nullptr; });
    if (!poster.isNull()) {
      Cache(key, QStringLiteral("The Matrix"), poster);
      Globals::dicGlbMetaData.value(key)->sImdbID_Original = QStringLiteral("0133093");
      if (!poster.isEmpty())
        CoverArtTestKit::cacheCover(poster, Qt::darkGreen);
    }
    // No pointer has been over a poster yet.
    Globals::pGlbEye = QImage();
    ClickRow(Queue(QStringLiteral("video.mkv"), Status::kLoaded, key));
    QCOMPARE(page->oCurrentPosterImage.isNull(), poster.isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(pressed), Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(urls, opened.isEmpty() ? QStringList() : QStringList{opened});
    QAccessibleInterface *thumb = QAccessible::queryAccessibleInterface(page->cvsCoverArtThumb());
    QVERIFY(thumb && thumb->actionInterface());
    QCOMPARE(thumb->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{QKeySequence(CoverThumb::kTitlePageKeys).toString(QKeySequence::NativeText)});
  }

  // A pointer that came over the thumbnail while no row was selected takes
  // no hover from its moves: the poster of a row selected meanwhile shows
  // its eye badge once the pointer has left and come back.
  void coverBadgeWaitsForAnEntryWithARow()
  {
    QVERIFY(!CoverThumb::EyeBadge().isNull());
    Cache(QStringLiteral("0133093"), QStringLiteral("The Matrix"), QStringLiteral("http://posters/matrix.jpg"));
    CoverArtTestKit::cacheCover(QStringLiteral("http://posters/matrix.jpg"), Qt::darkGreen);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    Canvas *thumb = page->cvsCoverArtThumb();
    QTest::mouseMove(thumb, QPoint(60, 80));
    QTest::mouseMove(thumb, QPoint(62, 82));
    QVERIFY(thumb->underMouse());
    QVERIFY(!page->bMouseOver);

    Select(Queue(QStringLiteral("video.mkv"), Status::kLoaded, QStringLiteral("0133093")));
    QVERIFY(!page->oCurrentPosterImage.isNull());
    QTest::mouseMove(thumb, QPoint(64, 84));
    QVERIFY(!page->bMouseOver);
    const QImage moved = thumb->grab().toImage();

    QTest::mouseMove(page->cvsRightPanel(), QPoint(page->cvsRightPanel()->width() - 20, 200));
    QTRY_VERIFY_WITH_TIMEOUT(!thumb->underMouse(), kWaitMs);
    const QImage plain = thumb->grab().toImage();
    QCOMPARE(moved, plain);  // no badge

    QTest::mouseMove(thumb, QPoint(60, 80));
    QTRY_VERIFY_WITH_TIMEOUT(page->bMouseOver, kWaitMs);
    QTest::mouseMove(thumb, QPoint(62, 82));
    QVERIFY(thumb->grab().toImage() != plain);  // the badge
  }

  // A contextual press on the video's name shows the video in the file
  // manager, a plain click plays it; the pointing hand shows only over the
  // name, where a press acts.
  void videoNamePresses()
  {
    DesktopOpenRecorder desktop;
    desktop.Install();
    Select(Queue(QStringLiteral("video.mkv"), Status::kLoaded, QStringLiteral("0133093")));
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    KxLabel *name = Pane()->lblVideo();
    const QString video = name->kxFolderItemTag;
    QVERIFY(QFileInfo::exists(video));
    desktop.defaultApps->programs.insert(video, QStringLiteral("/usr/bin/player"));
    const QPoint onText(3, name->height() / 2);
    const auto cursorAt = [name](const QPoint &at) {
      QMouseEvent move(QEvent::MouseMove, at, name->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(name, &move);
      return name->cursor().shape();
    };
    QCOMPARE(cursorAt(onText), Qt::PointingHandCursor);
    QCOMPARE(cursorAt(QPoint(name->width() - 5, name->height() / 2)), Qt::ArrowCursor);
    QCOMPARE(cursorAt(onText), Qt::PointingHandCursor);
    for (const ContextualPress &press : kContextualPresses) {
      desktop.revealed->revealed.clear();
      QTest::mouseClick(name, press.eButton, press.oModifiers, onText);
      QVERIFY2(desktop.revealed->revealed == QStringList{video}, press.sName);
    }
    QVERIFY(desktop.opened.isEmpty());
    QTest::mouseClick(name, Qt::LeftButton, {}, onText);
    QCOMPARE(desktop.opened.size(), 1);
    QVERIFY(desktop.opened.first().startsWith(video));
    DesktopOpen::fnOpenFile = nullptr;
    DesktopOpen::fnOpenUrl = nullptr;
  }

  // The Advanced button's "!" badge, in the button's own colour, stands in
  // the gear's open middle, where the gear does not cover it.
  void advancedBadgeShows()
  {
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    const int row = Queue(QStringLiteral("video.mkv"), Status::kLoaded, QString());
    Select(row);
    Canvas *advanced = Pane()->cvsAdvanced();
    const auto picture = [advanced] {
      advanced->repaint();
      return advanced->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage plain = picture();
    page->dicVidHasEmbededSubs.insert(Rows()->Row(row).iVideo, 2);
    const QImage badged = picture();
    // The gear's middle is open: without the badge the background shows
    // there, with it the mark, which has background on either side.
    const QColor background = plain.pixelColor(0, 0);
    const QPoint middle(badged.width() / 2, badged.height() / 2);
    const auto near = [](const QColor &a, const QColor &b) {
      return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 60;
    };
    int marked = 0;
    for (int dy = -4; dy <= 4; ++dy) {
      QVERIFY(near(plain.pixelColor(middle.x(), middle.y() + dy), background));
      marked += near(badged.pixelColor(middle.x(), middle.y() + dy), background) ? 0 : 1;
    }
    QVERIFY2(marked >= 5, qPrintable(QStringLiteral("%1 pixels of the mark").arg(marked)));
    for (const int dx : {-3, 3})
      QVERIFY(near(badged.pixelColor(middle.x() + dx, middle.y()), background));
    // The mark's strongest pixel is the button's colour at the button's
    // opacity over the background.
    const auto distance = [](const QColor &a, const QColor &b) {
      return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
    };
    QColor strongest = background;
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const QColor pixel = badged.pixelColor(middle.x() + dx, middle.y() + dy);
        if (distance(pixel, background) > distance(strongest, background))
          strongest = pixel;
      }
    const QColor ink = page->cArtTextColor1;
    const auto mix = [](int under, int over) { return int(std::lround(under * 0.3 + over * 0.7)); };
    const QColor expected(mix(background.red(), ink.red()), mix(background.green(), ink.green()),
                          mix(background.blue(), ink.blue()));
    QVERIFY2(distance(strongest, expected) < 30,
             qPrintable(QStringLiteral("%1 where %2 was expected").arg(strongest.name(), expected.name())));
  }

  // Pressed by assistive technology, the Advanced button answers at once;
  // its menu then opens at the button, wherever the pointer is.
  void advancedPressOpensTheMenuAtTheButton()
  {
    page->move(40, 40);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    Select(Queue(QStringLiteral("video.mkv"), Status::kLoaded, QString()));
    Canvas *advanced = Pane()->cvsAdvanced();
    QVERIFY(advanced->isVisible());
    const QPoint middle = advanced->mapToGlobal(advanced->rect().center());
    QCursor::setPos(middle + QPoint(-400, -300));
    QRect shown;
    QTimer watch;
    connect(&watch, &QTimer::timeout, &watch, [&shown] {
      if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        shown = menu->geometry();
        menu->close();
      }
    });
    watch.start(20);
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(advanced);
    QCOMPARE(access->role(), QAccessible::Button);
    QCOMPARE(access->text(QAccessible::Name), Loc::kGenAdvanced() + QStringLiteral("..."));  // as its tooltip
    access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(shown.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isNull(), kWaitMs);
    // A menu that does not fit below or right of its point opens above or
    // left of it: the point is one of its corners.
    QVERIFY2(shown.adjusted(-2, -2, 2, 2).contains(middle),
             qPrintable(QStringLiteral("menu %1,%2 %3x%4, button middle %5,%6")
                          .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())
                          .arg(middle.x()).arg(middle.y())));
  }

  // The Advanced button stays out of the Tab chain; its keys open its menu
  // at the button from the video list, and a chosen item acts.
  void advancedKeysOpenTheMenu()
  {
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    Select(Queue(QStringLiteral("video.mkv"), Status::kLoaded, QString()));
    Canvas *advanced = Pane()->cvsAdvanced();
    QVERIFY(advanced->isVisible());
    const bool trash = Pane()->bMovetoTrash;
    QTimer watch;
    QStringList items;
    connect(&watch, &QTimer::timeout, &watch, [&items] {
      auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
      if (!menu || !items.isEmpty())
        return;
      for (const QAction *action : menu->actions())
        items << action->text();
      // The last item, Move to Trash, by the keyboard too.
      QTest::keyClick(menu, Qt::Key_Up);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    watch.start(20);
    page->lbxFileDrop()->setFocus();
    QTest::keyClick(page->lbxFileDrop(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!items.isEmpty(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Pane()->bMovetoTrash, !trash, kWaitMs);
    Pane()->bMovetoTrash = trash;
  }

  // With a title shown, the separator line runs 12 above the details pane's
  // top as the page places it.
  void separatorAboveThePane()
  {
    Cache(QStringLiteral("0133093"), QStringLiteral("The Matrix"));
    Select(Queue(QStringLiteral("video.mkv"), Status::kLoaded, QStringLiteral("0133093")));
    QVERIFY(page->bShowBorder);
    const QImage panel = page->cvsRightPanel()->grab().toImage();
    const int y = Pane()->mapTo(page.get(), QPoint()).y() - 12;
    const int x = panel.width() / 2;
    const QColor plain = Globals::cGlbColorDefaultBackGround;
    QVERIFY(panel.pixelColor(x, y) != plain || panel.pixelColor(x, y - 1) != plain);
    for (int other : {y - 7, y - 6, y + 2})
      QCOMPARE(panel.pixelColor(x, other), plain);
  }

  // The pane's "info" with "-i": the three texts as given, then the video's
  // session part and the override, on the probes' runner; its answer
  // identifies the video. Signed off, nothing starts.
  void infoWithIds_data()
  {
    QTest::addColumn<bool>("override");
    QTest::newRow("no host override") << false;
    QTest::newRow("host override") << true;
  }
  void infoWithIds()
  {
    QFETCH(bool, override);
    Globals::sGlbVcToken = QStringLiteral("token");
    Globals::bGlbHostOverride = override;
    Globals::sGlbHostOverride = QStringLiteral("other.host");
    const int row = Queue(QStringLiteral("a video $(x).mkv"), Status::kWaitingForInfo, QString());
    const QString video = Rows()->Row(row).sPath;
    const qsizetype before = launcher->Runs().size();
    Pane()->ShellLaunchGetImdb(Rows()->Row(row).iVideo, video, QStringLiteral("one"), QString(),
                               QStringLiteral("3"));
    QCOMPARE(launcher->Runs().size(), before + 1);
    const FakeHelperLauncher::Run run = launcher->Runs().last();
    QStringList expected{"info", "-i", "one", "", "3", "-g", video, "-d", "{|}", "-t", "token",
                         HelperArgs::CheckValue(QStringLiteral("quoros"), video), "-s"};
    if (override)
      expected << "-j" << "other.host";
    QCOMPARE(run.sHelper, QStringLiteral("quoros"));
    QCOMPARE(run.oArgs, expected);
    launcher->Finish(run.iRun, "movieinfo{|}h{|}s{|}133093{|}t{|}y{|}k{|}a{|}b{|}c{|}d\n");
    QTRY_COMPARE_WITH_TIMEOUT(Rows()->Row(row).sImdb, QStringLiteral("0133093"), kWaitMs);
    QCOMPARE(Rows()->Row(row).iStatus, qint64(Status::kLoaded));
    Globals::bGlbHostOverride = false;

    Globals::bGlbVcConnected = false;
    Pane()->ShellLaunchGetImdb(Rows()->Row(row).iVideo, video, QString(), QString(), QString());
    QCOMPARE(launcher->Runs().size(), before + 1);
  }
};

QUOR_TEST_MAIN(tst_AddToTvMetaSide)
#include "tst_AddToTvMetaSide.moc"
