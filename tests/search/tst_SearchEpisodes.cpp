// The Search page's episode popup without helpers (the fake launcher): its
// row texts, its rebuild for the series of the title shown, the arrows
// stepping through the episodes, the metadata asked for ahead, and a greyed
// popup taking no press.
#include "common/TestMain.h"
#include "common/RecordingPageHost.h"
#include "common/TestWait.h"
#include "mock/FakeHelperLauncher.h"

#include "title/EpisodeList.h"
#include "search/cntSearch.h"
#include "controls/Canvas.h"
#include "controls/CanvasButton.h"
#include "controls/FocusMoves.h"
#include "controls/ListBox.h"
#include "title/TitleSuggestionList.h"

#include "state/Globals.h"
#include "state/TitleCaches.h"
#include "state/records/structMetaData.h"
#include "state/records/structMetaDataEpisodes.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace {

const QString kSeries = QStringLiteral("0944947");

std::shared_ptr<structMetaDataEpisodes> Episode(const QString &series, const QString &id, const QString &season,
                                                const QString &episode, const QString &title)
{
  auto e = std::make_shared<structMetaDataEpisodes>();
  e->sSeriesImdb = series;
  e->sImdb = id;
  e->sSeason = season;
  e->sEpisode = episode;
  e->sTitle = title;
  return e;
}

void StoreEpisodeRecord(const QString &id, const QString &series, const QString &title)
{
  auto m = std::make_shared<structMetaData>();
  m->sImdbID = id;
  m->sSeriesID = series;
  m->sTitle = title;
  m->sType = series.isEmpty() || series == QLatin1String("0000000") ? QStringLiteral("movie")
                                                                     : QStringLiteral("episode");
  Globals::dicGlbMetaData.insert(id, m);
}

QToolButton *Arrow(cntSearch &page, Qt::ArrowType type)
{
  for (QToolButton *arrow : page.arrEpisodes()->findChildren<QToolButton *>()) {
    if (arrow->arrowType() == type)
      return arrow;
  }
  return nullptr;
}

} // namespace

class tst_SearchEpisodes : public QObject
{
  Q_OBJECT

  std::unique_ptr<cntSearch> page;

private slots:
  void init()
  {
    Globals::InitColors();
    Globals::bGlbIsClosing = false;
    Globals::bGlbVcConnected = false;
    Globals::dicGlbMetaData.clear();
    Globals::oGlbMetaDataEpisodes = {Episode(kSeries, "1480055", "1", "1", "Winter Is Coming"),
                                     Episode("0903747", "0959621", "1", "1", "Pilot"),
                                     Episode(kSeries, "1668746", "1", "2", "The Kingsroad"),
                                     Episode(kSeries, "1829962", "1", "3", "Lord Snow")};
    StoreEpisodeRecord(kSeries, QStringLiteral("0944947"), QStringLiteral("Game of Thrones"));
    StoreEpisodeRecord(QStringLiteral("1668746"), kSeries, QStringLiteral("Game of Thrones"));
    StoreEpisodeRecord(QStringLiteral("0133093"), QStringLiteral("0000000"), QStringLiteral("The Matrix"));
    page = std::make_unique<cntSearch>(nullptr, std::make_unique<FakeHelperLauncher>());
  }

  void cleanup()
  {
    page.reset();
    Globals::oGlbMetaDataEpisodes.clear();
  }

  void rowText_data()
  {
    QTest::addColumn<QString>("season");
    QTest::addColumn<QString>("episode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("two digits") << "1" << "2" << "Pilot" << "S01E02 - Pilot";
    QTest::newRow("not numbers count as 0") << "" << "x" << "Pilot" << "S00E00 - Pilot";
    QTest::newRow("three digits stay") << "12" << "100" << "Hundred" << "S12E100 - Hundred";
    QTest::newRow("the leading number counts") << " 5a" << "2 " << "Pilot" << "S05E02 - Pilot";
    QTest::newRow("45 characters stay") << "1" << "1" << QString(45, 'a') << "S01E01 - " + QString(45, 'a');
    QTest::newRow("46 characters are cut") << "1" << "1" << QString(46, 'a') << "S01E01 - " + QString(45, 'a') + "...";
  }
  void rowText()
  {
    QFETCH(QString, season);
    QFETCH(QString, episode);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QCOMPARE(EpisodeList::RowText(*Episode(kSeries, "1", season, episode, title)), text);
  }

  void step_data()
  {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("next");
    QTest::newRow("down over the separator") << 0 << 1 << 2;
    QTest::newRow("up over the separator") << 2 << -1 << 0;
    QTest::newRow("down at the end stays") << 4 << 1 << 4;
    QTest::newRow("up at the start stays") << 0 << -1 << 0;
    QTest::newRow("nothing selected, down") << -1 << 1 << 0;
  }
  void step()
  {
    QFETCH(int, current);
    QFETCH(int, step);
    QFETCH(int, next);
    const QStringList tags{kSeries, QString(), "1480055", "1668746", "1829962"};
    QCOMPARE(EpisodeList::Step(tags, current, step), next);
  }

  // The second of three episodes: the series row, a separator, the three
  // episodes of its series only, the second selected; both controls on.
  void popupOfAnEpisode()
  {
    page->txtIMDb()->setText(QStringLiteral("1668746"));
    QComboBox *pop = page->popEpisodes();
    QCOMPARE(pop->count(), 5);
    QCOMPARE(pop->itemText(0), QStringLiteral("Game of Thrones"));
    QCOMPARE(pop->itemData(0).toString(), kSeries);
    QCOMPARE(pop->itemText(2), QStringLiteral("S01E01 - Winter Is Coming"));
    QCOMPARE(pop->itemText(4), QStringLiteral("S01E03 - Lord Snow"));
    QCOMPARE(pop->currentIndex(), 3);
    QVERIFY(pop->isEnabled() && page->arrEpisodes()->isEnabled());

    // A movie after it empties and disables the popup.
    page->txtIMDb()->setText(QStringLiteral("0133093"));
    QCOMPARE(pop->count(), 0);
    QVERIFY(!pop->isEnabled() && !page->arrEpisodes()->isEnabled());
  }

  // The closed popup keeps its designed place and size with the arrows
  // beside it; the list it opens is wide enough for its longest row.
  // Assistive technology hears it by its caption, its row as its value, and
  // each arrow by what it does.
  void popupOpensWideAndIsNamed()
  {
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    page->txtIMDb()->setText(QStringLiteral("1668746"));
    QComboBox *pop = page->popEpisodes();
    const QPoint origin = page->cvsTopLeftPanel()->mapTo(page.get(), QPoint(0, 0));
    QCOMPARE(pop->geometry().translated(origin), QRect(133, 55, cntSearch::kPopEpisodesWidth, 20));
    QCOMPARE(page->arrEpisodes()->geometry().translated(origin), QRect(244, 54, 13, 22));
    const int longest = pop->view()->fontMetrics().horizontalAdvance(QStringLiteral("S01E01 - Winter Is Coming"));
    QVERIFY(longest > pop->width());
    pop->showPopup();
    QWidget *opened = pop->view()->window();
    QTRY_VERIFY_WITH_TIMEOUT(opened->isVisible(), TestSupport::kWaitMs);
    QVERIFY2(pop->view()->viewport()->width() > longest, qPrintable(QString::number(pop->view()->viewport()->width())));
    pop->hidePopup();
    QCOMPARE(pop->width(), cntSearch::kPopEpisodesWidth);
    QAccessibleInterface *a11y = QAccessible::queryAccessibleInterface(pop);
    QVERIFY(a11y);
    QCOMPARE(a11y->text(QAccessible::Name), QStringLiteral("Episode"));
    QCOMPARE(a11y->text(QAccessible::Value), QStringLiteral("S01E02 - The Kingsroad"));
    QVERIFY(a11y->actionInterface() && !a11y->actionInterface()->actionNames().isEmpty());
    QCOMPARE(Arrow(*page, Qt::UpArrow)->accessibleName(), QStringLiteral("Previous Episode"));
    QCOMPARE(Arrow(*page, Qt::DownArrow)->accessibleName(), QStringLiteral("Next Episode"));
    // A movie after it leaves the popup where it was.
    page->txtIMDb()->setText(QStringLiteral("0133093"));
    QCOMPARE(pop->geometry().translated(origin), QRect(133, 55, cntSearch::kPopEpisodesWidth, 20));
  }

  // The arrows step to the next episode, whose id goes into the id field;
  // the separator is never chosen.
  void arrowsStepThroughEpisodes()
  {
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    page->txtIMDb()->setText(QStringLiteral("1668746"));
    QTest::mouseClick(Arrow(*page, Qt::DownArrow), Qt::LeftButton);
    QCOMPARE(page->txtIMDb()->text(), QStringLiteral("1829962"));
    QCOMPARE(page->popEpisodes()->currentIndex(), 4);
    QTest::mouseClick(Arrow(*page, Qt::UpArrow), Qt::LeftButton);
    QTest::mouseClick(Arrow(*page, Qt::UpArrow), Qt::LeftButton);
    QCOMPARE(page->txtIMDb()->text(), QStringLiteral("1480055"));
    QTest::mouseClick(Arrow(*page, Qt::UpArrow), Qt::LeftButton);
    QCOMPARE(page->txtIMDb()->text(), kSeries);
    QCOMPARE(page->popEpisodes()->currentIndex(), 0);
  }

  // The arrows close an open suggestion list; with no row selected (the id
  // is not among the episodes) they change nothing.
  void arrowsCloseSuggestionsAndNeedASelection()
  {
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    Globals::oGlbMetaDataEpisodes.removeAt(2);
    page->ShowSuggestions({{QStringLiteral("Game of Thrones"), kSeries}});
    page->txtIMDb()->setText(QStringLiteral("1668746"));
    QVERIFY(page->lbxIMDbSearch()->isVisible());
    QCOMPARE(page->popEpisodes()->count(), 4);
    QCOMPARE(page->popEpisodes()->currentIndex(), -1);
    QTest::mouseClick(Arrow(*page, Qt::DownArrow), Qt::LeftButton);
    QVERIFY(!page->lbxIMDbSearch()->isVisible());
    QCOMPARE(page->popEpisodes()->currentIndex(), -1);
    QCOMPARE(page->txtIMDb()->text(), QStringLiteral("1668746"));
    QTest::mouseClick(Arrow(*page, Qt::UpArrow), Qt::LeftButton);
    QCOMPARE(page->txtIMDb()->text(), QStringLiteral("1668746"));
  }

  // Pointing at the arrows asks for the episodes ahead without a word to
  // the status bar; pointing at the popup does so only while signed on,
  // and then refreshes the status bar.
  void pointingAtPopupAndArrows()
  {
    RecordingPageHost host;
    host.shown = PageId::Search;
    page->AttachHost(&host);
    page->txtIMDb()->setText(QStringLiteral("1668746"));
    page->dicMetaRequestsQ.clear();
    const int refreshes = host.statusRefreshes;
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(page->popEpisodes(), &enter);
    QVERIFY(page->dicMetaRequestsQ.isEmpty());
    QApplication::sendEvent(page->arrEpisodes(), &enter);
    QCOMPARE(page->dicMetaRequestsQ.size(), 2);
    QCOMPARE(host.statusRefreshes, refreshes);
    page->dicMetaRequestsQ.clear();
    Globals::bGlbVcConnected = true;
    QApplication::sendEvent(page->popEpisodes(), &enter);
    QCOMPARE(page->dicMetaRequestsQ.size(), 2);
    QVERIFY(host.statusRefreshes > refreshes);
    page->AttachHost(nullptr);
  }

  // A greyed popup takes no press: a click on it leaves the suggestion list
  // open and asks for nothing ahead; once enabled, the same click closes
  // the list and asks for the episodes.
  void pressOnAGreyedPopup()
  {
    page->Suggestions()->Client()->fnSend = [](quint64, const QUrl &) {};
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    page->ShowSuggestions({{QStringLiteral("The Matrix"), QStringLiteral("0133093")}});
    page->txtIMDb()->setText(QStringLiteral("0133093"));
    QVERIFY(page->lbxIMDbSearch()->isVisible());
    QComboBox *popup = page->popEpisodes();
    QVERIFY(!popup->isEnabled());
    page->dicMetaRequestsQ.clear();
    page->tmrProcessGetInfo()->stop();
    QTest::mouseClick(popup, Qt::LeftButton);
    QVERIFY(page->lbxIMDbSearch()->isVisible());
    QVERIFY(page->dicMetaRequestsQ.isEmpty());
    QVERIFY(!page->tmrProcessGetInfo()->isActive());

    page->txtIMDb()->setText(QStringLiteral("1668746"));
    QVERIFY(page->lbxIMDbSearch()->isVisible());
    QVERIFY(popup->isEnabled());
    page->dicMetaRequestsQ.clear();
    QTest::mouseClick(popup, Qt::LeftButton);
    popup->hidePopup();
    QVERIFY(!page->lbxIMDbSearch()->isVisible());
    QVERIFY(!page->dicMetaRequestsQ.isEmpty());
  }

  // Escape in the suggestion list goes straight back to the title field:
  // the episode popup, next in the tab chain, never has the focus on the
  // way, so nothing is asked for ahead.
  void escapeInTheListAsksNothingAhead()
  {
    page->Suggestions()->Client()->fnSend = [](quint64, const QUrl &) {};
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    QLineEdit *title = page->txtIMDbSearch();
    title->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(title->hasFocus(), TestSupport::kWaitMs);
    QTest::keyClicks(title, QStringLiteral("Game"));
    page->ShowSuggestions({{QStringLiteral("Game of Thrones"), kSeries}});
    QVERIFY(page->popEpisodes()->isEnabled());
    page->dicMetaRequestsQ.clear();
    page->tmrProcessGetInfo()->stop();
    QTest::keyClick(title, Qt::Key_Down);
    QTRY_VERIFY_WITH_TIMEOUT(page->lbxIMDbSearch()->hasFocus(), TestSupport::kWaitMs);
    QTest::keyClick(page->lbxIMDbSearch(), Qt::Key_Escape);
    QVERIFY(title->hasFocus());
    QCOMPARE(title->text(), QStringLiteral("Game"));
    QVERIFY(page->lbxIMDbSearch()->isVisible());
    QVERIFY(!page->popEpisodes()->isEnabled());
    QVERIFY(page->dicMetaRequestsQ.isEmpty());
    QVERIFY(!page->tmrProcessGetInfo()->isActive());
  }

  // After Stop, the focus the popup gets back with its window or from a
  // closed menu asks for nothing again; the user's own move does.
  void focusGivenBackAsksNothingAgain_data()
  {
    QTest::addColumn<bool>("menu");
    QTest::newRow("another window in front and back") << false;
    QTest::newRow("a menu opened and closed") << true;
  }

  void focusGivenBackAsksNothingAgain()
  {
    QFETCH(bool, menu);
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    page->txtIMDb()->setText(QStringLiteral("1668746"));
    page->dicMetaRequestsQ.clear();
    QComboBox *popup = page->popEpisodes();
    popup->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(popup->hasFocus(), TestSupport::kWaitMs);
    QVERIFY(!page->dicMetaRequestsQ.isEmpty());
    page->StopAll();
    QVERIFY(page->dicMetaRequestsQ.isEmpty() && !page->tmrProcessGetInfo()->isActive());

    if (menu) {
      QMenu other(page.get());
      other.addAction(QStringLiteral("Item"));
      other.popup(page->mapToGlobal(QPoint(10, 10)));
      QTRY_VERIFY_WITH_TIMEOUT(other.isVisible(), TestSupport::kWaitMs);
      QTest::keyClick(&other, Qt::Key_Escape);
      QTRY_VERIFY_WITH_TIMEOUT(!other.isVisible(), TestSupport::kWaitMs);
    } else {
      QWidget other;
      other.show();
      other.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&other));
      page->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(page.get()));
    }
    QTRY_VERIFY_WITH_TIMEOUT(popup->hasFocus(), TestSupport::kWaitMs);
    QVERIFY(page->dicMetaRequestsQ.isEmpty());
    QVERIFY(!page->tmrProcessGetInfo()->isActive());
  }

  // The popup focused by a click, then emptied and greyed out by Clear All
  // (a click on its button) or by a title that is no episode: it keeps the
  // focus, which the Smart Search field does not take; when a series shows
  // again it has the focus back, and that asks for no episode ahead.
  void greyedPopupKeepsTheFocus_data()
  {
    QTest::addColumn<bool>("clearAll");
    QTest::newRow("Clear All") << true;
    QTest::newRow("a title of no series") << false;
  }

  void greyedPopupKeepsTheFocus()
  {
    QFETCH(bool, clearAll);
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    page->txtIMDb()->setText(QStringLiteral("1668746"));
    QComboBox *popup = page->popEpisodes();
    QTest::mouseClick(popup, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(popup->view()->isVisible(), TestSupport::kWaitMs);
    QTest::keyClick(popup->view(), Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!popup->view()->isVisible(), TestSupport::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(popup->hasFocus(), TestSupport::kWaitMs);
    page->StopAll();

    if (clearAll)
      QTest::mouseClick(page->cvsBtnClearAll(), Qt::LeftButton, {}, page->cvsBtnClearAll()->rect().center());
    else
      page->txtIMDb()->setText(QStringLiteral("0133093"));
    QVERIFY(!popup->isEnabled());
    QVERIFY(!page->txtFileNameGuess()->hasFocus());
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QCOMPARE(FocusMoves::FocusedControl(page.get()), popup);
    // Assistive technology reads it where the keys stand.
    QVERIFY(QAccessible::queryAccessibleInterface(popup)->state().focused);

    page->dicMetaRequestsQ.clear();
    page->txtIMDb()->setText(QStringLiteral("1668746"));
    QVERIFY(popup->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(popup->hasFocus(), TestSupport::kWaitMs);
    for (const char *episode : {"1480055", "1829962"})
      QVERIFY2(!page->dicMetaRequestsQ.contains(QLatin1String(episode)), episode);
  }

  // A call with an empty series leaves a popup that shows the title alone;
  // the series' finished list rebuilds it.
  void rebuildRules()
  {
    page->txtIMDb()->setText(kSeries);
    QComboBox *pop = page->popEpisodes();
    QCOMPARE(pop->count(), 5);
    Globals::oGlbMetaDataEpisodes << Episode(kSeries, "1851398", "1", "4", "Cripples");
    page->UpdPopEpisodes(QString());
    QCOMPARE(pop->count(), 5);
    TitleCaches::instance()->AnnounceEpisodes(kSeries);
    QCOMPARE(pop->count(), 6);
    QCOMPARE(pop->currentIndex(), 0);
    QCOMPARE(page->txtIMDb()->text(), kSeries);
  }

  // Reaching for the popup queues every episode not cached or queued, and
  // the series; a disabled popup queues nothing.
  void preloadEpisodes()
  {
    page->PreloadEpisodes();
    QVERIFY(page->dicMetaRequestsQ.isEmpty());
    page->txtIMDb()->setText(QStringLiteral("1668746"));
    page->dicMetaRequestsQ.clear();
    page->dicMetaRequestsQ.insert(QStringLiteral("1480055"), true);
    page->PreloadEpisodes();
    QCOMPARE(page->dicMetaRequestsQ.keys(), (QStringList{"1480055", "1829962"}));
    QCOMPARE(page->dicMetaRequestsQ.value(QStringLiteral("1480055")), true);
    QCOMPARE(page->dicMetaRequestsQ.value(QStringLiteral("1829962")), false);
    QVERIFY(page->tmrProcessGetInfo()->isActive());
  }
};

QUOR_TEST_MAIN(tst_SearchEpisodes)
#include "tst_SearchEpisodes.moc"
