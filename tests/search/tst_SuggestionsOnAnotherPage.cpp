// Title suggestions that arrive after the user moved to another page still
// choose the first suggestion's title: back on the page, its IMDb id field
// holds that title's id. The Search page and the Add-to-TV details share the
// suggestion list; both are driven in the real main window with its page
// keys, against a local suggestion site, with fake helpers behind them.
#include "common/LocalHttpServer.h"
#include "common/TitleSuggestionSite.h"
#include "common/MainWindowFixture.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/cntAddToTV.h"
#include "addtotv/cntAddToTVDetails.h"
#include "controls/Canvas.h"
#include "controls/ListBox.h"
#include "download/cntDownload.h"
#include "mainwindow/frmMain.h"
#include "mock/FakeHelperLauncher.h"
#include "pages/PanelRegistry.h"
#include "search/cntSearch.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "title/SuggestionListModel.h"
#include "title/TitleSuggestionList.h"

#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

using TestSupport::kWaitMs;

} // namespace

class tst_SuggestionsOnAnotherPage : public QObject
{
  Q_OBJECT

  MainWindowFixture f;
  LocalHttpServer m_site;
  QTemporaryDir m_dir;

  // A key press where the user's keys go: the focused control, else the
  // active window.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
  {
    QWidget *target = QApplication::focusWidget();
    if (!target)
      target = QApplication::activeWindow();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
  }

private slots:
  void initTestCase()
  {
    f.Install();
    DropTypes::Initialize();
    PanelRegistry::Register(PageId::Download, [](QWidget *parent) -> FeaturePanel * {
      return new cntDownload(parent, std::make_unique<FakeHelperLauncher>());
    });
    PanelRegistry::Register(PageId::Search, [](QWidget *parent) -> FeaturePanel * {
      return new cntSearch(parent, std::make_unique<FakeHelperLauncher>());
    });
    PanelRegistry::Register(PageId::AddToTV, [](QWidget *parent) -> FeaturePanel * {
      return new cntAddToTV(parent, std::make_unique<FakeHelperLauncher>());
    });
    // Every key is answered with the same two titles.
    TitleSuggestionSite::AnswerEveryKey(m_site, TitleSuggestionSite::kTwoTitles);
    QVERIFY(m_site.listen());
  }

  void cleanup() { f.Close(); }

  void answerAfterThePageChanged_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::newRow("Search") << PageId::Search;
    QTest::newRow("Add to TV") << PageId::AddToTV;
  }

  // The title is typed; the user moves to the Sync page before the answer
  // is read (it can only be read once the event loop runs again, after the
  // page key); the answer arrives there; back on the page, the IMDb id
  // field holds the first suggestion's id.
  void answerAfterThePageChanged()
  {
    QFETCH(PageId, page);
    const QByteArray before = qgetenv("QUORLIGHT_SUGGEST_SITE");
    qputenv("QUORLIGHT_SUGGEST_SITE", m_site.url(QStringLiteral("/")).toString().toUtf8());
    const auto restore = qScopeGuard([&before] { qputenv("QUORLIGHT_SUGGEST_SITE", before); });
    Globals::bGlbVcConnected = true;
    frmMain *window = f.Open();
    window->resize(1100, 700);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));

    QLineEdit *title = nullptr;
    QLineEdit *id = nullptr;
    TitleSuggestionList *suggestions = nullptr;
    std::function<void()> comeBack;
    if (page == PageId::Search) {
      // The Download page's Manual Search button leads there.
      const auto toSearch = [window] {
        Press(Qt::Key_1);
        auto *download = qobject_cast<cntDownload *>(window->FindPage(PageId::Download));
        QVERIFY(download);
        QTRY_VERIFY_WITH_TIMEOUT(download->cvsBtnManualSearch()->isVisible(), kWaitMs);
        QTest::mouseClick(download->cvsBtnManualSearch(), Qt::LeftButton, {},
                          download->cvsBtnManualSearch()->rect().center());
      };
      toSearch();
      auto *search = qobject_cast<cntSearch *>(window->FindPage(PageId::Search));
      QVERIFY(search);
      QTRY_VERIFY_WITH_TIMEOUT(search->isVisible(), kWaitMs);
      title = search->txtIMDbSearch();
      id = search->txtIMDb();
      suggestions = search->Suggestions();
      comeBack = toSearch;
    } else {
      Press(Qt::Key_4);
      auto *tv = qobject_cast<cntAddToTV *>(window->FindPage(PageId::AddToTV));
      QVERIFY(tv);
      QTRY_VERIFY_WITH_TIMEOUT(tv->isVisible(), kWaitMs);
      // A video whose answers are in, known by another title.
      const QString video = m_dir.filePath(QStringLiteral("video.mkv"));
      QFile file(video);
      QVERIFY(file.open(QIODevice::WriteOnly));
      QVERIFY(file.resize(12000000));
      file.close();
      tv->FillFileDropVid(video);
      const int row = tv->QueueRows()->Find(video);
      QVERIFY(row >= 0);
      tv->QueueRows()->SetStatus(row, AddToTvQueueModel::kLoaded);
      tv->QueueRows()->SetImdb(row, QStringLiteral("0111161"));
      tv->UpdMetaData();
      ListBox *list = tv->lbxFileDrop();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualRect(tv->QueueRows()->index(row, 0)).center());
      QCOMPARE(list->ListIndex(), row);
      title = tv->cntDetails()->txtIMDbSearch();
      id = tv->cntDetails()->txtIMDb();
      suggestions = tv->Suggestions();
      QTRY_COMPARE_WITH_TIMEOUT(id->text(), QStringLiteral("0111161"), kWaitMs);
      comeBack = [] { Press(Qt::Key_4); };
    }

    QTRY_VERIFY_WITH_TIMEOUT(title->isEnabled() && title->isVisible(), kWaitMs);
    QTest::mouseClick(title, Qt::LeftButton, {}, title->rect().center());
    QTRY_VERIFY_WITH_TIMEOUT(title->hasFocus(), kWaitMs);
    const QString idBefore = id->text();
    const int asked = m_site.requests().size();
    QTest::keyClicks(title, QStringLiteral("The Ma"));
    Press(Qt::Key_3);
    QVERIFY(!title->isVisible());
    QCOMPARE(suggestions->Rows()->Count(), 0);

    QTRY_VERIFY_WITH_TIMEOUT(m_site.requests().size() > asked, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(suggestions->Rows()->Count(), 2, kWaitMs);
    comeBack();
    QTRY_VERIFY_WITH_TIMEOUT(title->isVisible(), kWaitMs);
    QVERIFY(idBefore != QStringLiteral("0133093"));
    QCOMPARE(id->text(), QStringLiteral("0133093"));
  }
};

QUOR_TEST_MAIN(tst_SuggestionsOnAnotherPage)
#include "tst_SuggestionsOnAnotherPage.moc"
