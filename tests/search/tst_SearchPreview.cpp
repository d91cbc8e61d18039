// Quick Look opened from the Search page's result list, against the
// stand-in service helper and a local web site for the preview pages.
#include "common/LocalHttpServer.h"
#include "common/QuorosFixture.h"
#include "common/TestMain.h"
#include "common/TestWait.h"
#include "download/PreviewTestSupport.h"
#include "tools/QuorosHarness.h"

#include "found/SubsFoundModel.h"
#include "search/cntSearch.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "state/records/structSubList.h"
#include "title/frmSubsPreview.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMainWindow>
#include <QScopeGuard>

using TestSupport::kWaitMs;

// Opens Quick Look from the Search page's result list through the menu, with the preview pages
// served by a local site.
class tst_SearchPreview : public QObject
{
  Q_OBJECT

  std::unique_ptr<QuorosFixture> m_quoros;
  // Holds the catalogue file and the state file path, which are handed to the service through
  // environment variables in init.
  QuorosHarness::Fixture m_harness;

private slots:
  void init()
  {
    DropTypes::Initialize();
    Globals::InitColors();
    // These two languages are the languages of the catalogue's two subtitles, and the search below
    // expects both of them as rows.
    Globals::sGlbSearchLangs = {QStringLiteral("eng"), QStringLiteral("ger")};
    // A new fixture is made before each test and dropped in cleanup, so no test sees another's.
    m_quoros = std::make_unique<QuorosFixture>();
    // Two subtitles of The Matrix.
    const QJsonObject matrix{{"imdb", "0133093"}, {"kind", "movie"}, {"title", "The Matrix"}, {"year", "1999"}};
    // One title with two subtitles, 9001 in English and 9002 in German, both filed under the
    // title's IMDb id 0133093.
    m_harness.writeCatalogue(QJsonObject{
      {"anonymousQuota", 5000},
      {"titles", QJsonArray{matrix}},
      {"subtitles",
       QJsonArray{QuorosHarness::subtitle("9001", "0133093", "eng", {}, QuorosHarness::srt({"Hello there."}), 900),
                  QuorosHarness::subtitle("9002", "0133093", "ger", {}, QuorosHarness::srt({"Guten Tag."}), 40)}}});
    qputenv("QUOROS_CATALOGUE", m_harness.cataloguePath().toUtf8());
    qputenv("QUOROS_STATE", m_harness.path(QStringLiteral("state.json")).toUtf8());
  }

  // Only the fixture is reset; the environment variables set in init stay until the next init
  // overwrites them.
  void cleanup() { m_quoros.reset(); }

  // Quick Look chosen from the result list's menu while the preview is
  // open on another result shows the clicked one.
  void quickLookFromTheMenuWhileOpen()
  {
    LocalHttpServer site;
    QVERIFY(site.listen());
    site.route(QStringLiteral("/en/preview"), [](const LocalHttpServer::Request &request) {
      LocalHttpServer::Response page;
      page.body = "<p>Text of " + request.query.queryItemValue(QStringLiteral("file")).toUtf8() + "</p>";
      return page;
    });
    qputenv("QUORLIGHT_SERVICE_SITE", site.url(QStringLiteral("/")).toString().toUtf8());
    QMainWindow window;
    frmSubsPreview::fnMainWindow = [&window] { return &window; };
    // Runs on every exit, including the early return of a failed QVERIFY: it closes an open
    // preview, clears the main-window hook and unsets the site variable.
    const auto restore = qScopeGuard([] {
      if (Globals::bGlbSubsPreviewWindowIsOpen)
        frmSubsPreview::instance()->Close();
      frmSubsPreview::fnMainWindow = {};
      qunsetenv("QUORLIGHT_SERVICE_SITE");
    });
    QVERIFY(QuorosFixture::SignOn());
    auto *search = new cntSearch;
    window.setCentralWidget(search);
    window.resize(1024, 640);
    window.show();
    // Waiting for activation lets the focus and the menu clicks below reach the window.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    search->txtIMDb()->setText(QStringLiteral("0133093"));
    // Results arrive asynchronously after the id is typed, so both checks poll up to kWaitMs; row
    // 0 ends up current, so row 1 is another result.
    QTRY_COMPARE_WITH_TIMEOUT(search->SubsFoundRows()->Count(), 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(search->lbxSubsFound()->ListIndex(), 0, kWaitMs);
    search->lbxSubsFound()->setFocus();
    // The file id of row 1, looked up by that row's iId, is both the file the preview should show
    // and part of its expected text.
    const QString second = search->Result(search->SubsFoundRows()->Row(1).iId)->sIdSubtitleFile;
    PreviewTestSupport::QuickLookFromTheMenu(search->lbxSubsFound(), 1, second,
                                             QStringLiteral("Text of ") + second + QStringLiteral("\n\n..."));
  }
};

QUOR_TEST_MAIN(tst_SearchPreview)
#include "tst_SearchPreview.moc"
