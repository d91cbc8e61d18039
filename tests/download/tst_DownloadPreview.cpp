// Previews opened from the Download page's list of subtitles found: the key,
// the menu's way in (ShowSubsPreview) and the selection while the window is
// open, against a local web site.
#include "common/LocalHttpServer.h"
#include "common/TestMain.h"
#include "common/TestWait.h"
#include "download/PreviewTestSupport.h"

#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "state/records/structSubList.h"
#include "state/records/structSubsPreview.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "found/SubsFoundModel.h"
#include "title/clsMyGetSubsPreview.h"
#include "download/cntDownload.h"
#include "title/frmSubsPreview.h"
#include "services/WebHosts.h"
#include "mock/PreferencesStoreFake.h"

#include <QMainWindow>
#include <QPlainTextEdit>

namespace {

// Builds a subtitle record with only the fields the preview reads: the file id, which the preview
// sends as the server's "file" query item, the release name shown in the window's title field, and
// the language code.
std::shared_ptr<structSubList> record(qint64 iId, const QString &fileId, const QString &release,
                                      const QString &iso)
{
  auto sub = std::make_shared<structSubList>();
  sub->iId = iId;
  sub->sIdSubtitleFile = fileId;
  sub->sMovieReleaseName = release;
  sub->sIso639 = iso;
  return sub;
}

using PreviewTestSupport::previewText;

// Reads the release name from the preview window's title field, or returns an empty string while
// no window is open, so tests can compare it without touching a closed window.
QString releaseShown()
{
  return Globals::bGlbSubsPreviewWindowIsOpen ? frmSubsPreview::instance()->txtSubName()->kxText()
                                              : QString();
}

} // namespace

class TestDownloadPreview : public QObject
{
  Q_OBJECT

  PreferencesStoreFake m_store;
  LocalHttpServer *m_server = nullptr;
  QMainWindow *m_main = nullptr;
  cntDownload *m_page = nullptr;

  ListBox *list() const { return m_page->lbxSubsFound(); }

private slots:
  // The server must be listening before its address is stored as the service site, and the
  // preferences must be built on the fake store before that address is inserted.
  void initTestCase()
  {
    Globals::InitColors();
    Globals::oGlbPrefs = std::make_shared<KxPrefs>(true, &m_store);
    m_server = new LocalHttpServer(this);
    QVERIFY(m_server->listen());
    m_store.values.insert(WebHosts::kServiceSiteKey, m_server->url(QStringLiteral("/")).toString());
    // Echoes the requested file id in the body, so each test can tell which subtitle was fetched;
    // file "300" is held back for 60000 ms, so its preview stays on "Loading..." for the whole
    // test.
    m_server->route(QStringLiteral("/en/preview"), [](const LocalHttpServer::Request &request) {
      LocalHttpServer::Response response;
      const QString id = request.query.queryItemValue(QStringLiteral("file"));
      response.body = QStringLiteral("<p>Text of %1</p>").arg(id).toUtf8();
      response.delayMs = id == QStringLiteral("300") ? 60000 : 0;
      return response;
    });

    m_main = new QMainWindow;
    m_page = new cntDownload;
    m_main->setCentralWidget(m_page);
    m_main->show();
    frmSubsPreview::fnMainWindow = [this] { return m_main; };

    // Rows in another order than the records, and one row whose record is gone.
    m_page->oSubList = {record(1, QStringLiteral("100"), QStringLiteral("First.Release"), QStringLiteral("cs")),
                        record(2, QStringLiteral("200"), QStringLiteral("Second.Release"), QStringLiteral("de")),
                        record(3, QStringLiteral("300"), QStringLiteral("Slow.Release"), QStringLiteral("en"))};
    // Prepending reverses the records, so the rows are record 3, 2, 1 at indexes 0, 1, 2, and the
    // orphan with id 99 lands at index 3.
    QList<SubsFoundRow> rows;
    for (const auto &sub : m_page->oSubList)
      rows.prepend(SubsFoundModel::RowOf(*sub));
    SubsFoundRow orphan;
    orphan.iId = 99;
    orphan.sIso = QStringLiteral("fr");
    orphan.sRelease = QStringLiteral("Gone");
    rows.append(orphan);
    m_page->SubsFoundRows()->SetRows(rows);
  }

  // An open preview window is closed before the main window and the page it shows are deleted.
  void cleanupTestCase()
  {
    if (Globals::bGlbSubsPreviewWindowIsOpen)
      frmSubsPreview::instance()->Close();
    delete m_main;
  }

  // Each test starts with no selection and no cached previews; as selectionFollowsWhileOpen shows,
  // clearing the selection also closes an open window.
  void init()
  {
    list()->SetListIndex(-1);
    Globals::oGlbSubPreviews.clear();
  }

  // Space toggles the window while keyboard focus stays on the list; the page body "<p>Text of
  // 100</p>" is shown as "Text of 100" followed by "\n\n...".
  void spaceOpensTheSelectedRowAndClosesAgain()
  {
    list()->SetListIndex(2);  // record 1
    QVERIFY(!Globals::bGlbSubsPreviewWindowIsOpen);
    QTest::keyClick(list(), Qt::Key_Space);
    QVERIFY(Globals::bGlbSubsPreviewWindowIsOpen);
    QCOMPARE(frmSubsPreview::instance()->sCurrentSubtitleID, QStringLiteral("100"));
    QCOMPARE(releaseShown(), QStringLiteral("First.Release"));
    QCOMPARE(Globals::oGlbSubPreviews.last()->sLang639_1, QStringLiteral("cs"));
    QCOMPARE(m_main->focusWidget(), list());
    QTRY_COMPARE_WITH_TIMEOUT(previewText(), QStringLiteral("Text of 100\n\n..."), TestSupport::kWaitMs);

    QTest::keyClick(list(), Qt::Key_Space);
    QVERIFY(!Globals::bGlbSubsPreviewWindowIsOpen);
  }

  void selectionFollowsWhileOpen()
  {
    list()->SetListIndex(1);  // record 2
    m_page->ShowSubsPreview(1);
    QTRY_COMPARE_WITH_TIMEOUT(previewText(), QStringLiteral("Text of 200\n\n..."), TestSupport::kWaitMs);
    // The request count is taken only once record 2 has loaded, so the later checks count only the
    // requests made after it.
    const int requests = m_server->requestCount(QStringLiteral("/en/preview"));

    // Record 3's reply is delayed, so the window shows "Loading..." at once, and its request is
    // counted when it reaches the server.
    list()->SetListIndex(0);  // record 3, whose page is slow
    QCOMPARE(releaseShown(), QStringLiteral("Slow.Release"));
    QCOMPARE(previewText(), QStringLiteral("Loading..."));
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requestCount(QStringLiteral("/en/preview")), requests + 1,
                              TestSupport::kWaitMs);

    // Going back to record 2 shows its text at once, and the count stays at requests + 1, so no
    // new request was made.
    list()->SetListIndex(1);  // back to record 2: from the cache
    QCOMPARE(previewText(), QStringLiteral("Text of 200\n\n..."));
    QCOMPARE(m_server->requestCount(QStringLiteral("/en/preview")), requests + 1);

    list()->SetListIndex(-1);
    QVERIFY(!Globals::bGlbSubsPreviewWindowIsOpen);
  }

  // Quick Look chosen from the list's menu while the preview is open on
  // another row shows the clicked row.
  void quickLookFromTheMenuWhileOpen()
  {
    m_main->resize(1024, 640);
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    // A real click needs the window exposed and large enough for row 2, record 1, to be visible at
    // its centre.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(list()->model()->index(2, 0)).center());
    QCOMPARE(list()->ListIndex(), 2);  // record 1
    PreviewTestSupport::QuickLookFromTheMenu(list(), 1, QStringLiteral("200"), QStringLiteral("Text of 200\n\n..."));
  }

  // The orphan row has no record, so the window opens with only the row's language, an empty
  // subtitle id and no release name, and the pending count shows that no download was started.
  void rowWithoutRecordShowsTheLoadingTextOnly()
  {
    const int pending = clsMyGetSubsPreview::PendingCount();
    list()->SetListIndex(3);
    QTest::keyClick(list(), Qt::Key_Space);
    QVERIFY(Globals::bGlbSubsPreviewWindowIsOpen);
    QCOMPARE(previewText(), QStringLiteral("Loading..."));
    QCOMPARE(releaseShown(), QString());
    QCOMPARE(Globals::oGlbSubPreviews.size(), 1);
    QCOMPARE(Globals::oGlbSubPreviews[0]->sSubtitleID, QString());
    QCOMPARE(Globals::oGlbSubPreviews[0]->sLang639_1, QStringLiteral("fr"));
    QCOMPARE(clsMyGetSubsPreview::PendingCount(), pending);
    QTest::keyClick(list(), Qt::Key_Escape);
    QVERIFY(!Globals::bGlbSubsPreviewWindowIsOpen);
  }
};

QUOR_TEST_MAIN(TestDownloadPreview)
#include "tst_DownloadPreview.moc"
