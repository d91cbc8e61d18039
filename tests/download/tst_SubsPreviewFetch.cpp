// Opening subtitle previews against a local web site: the request, pages in
// several character sets, error answers, slow answers and failures, and the
// cache that lets a second opening show the text without a request.
#include "common/LocalHttpServer.h"
#include "common/TestMain.h"
#include "common/TestWait.h"
#include "download/MainLoopWatch.h"
#include "download/PreviewTestSupport.h"

#include "i18n/LangCatalogue.h"
#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "state/records/structSubsPreview.h"
#include "controls/KxLabel.h"
#include "title/SubsPreviewOpener.h"
#include "title/clsMyGetSubsPreview.h"
#include "title/frmSubsPreview.h"
#include "services/WebHosts.h"
#include "mock/PreferencesStoreFake.h"
#include "util/IcuCodec.h"

#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTcpServer>
#include <QVBoxLayout>

namespace {

// Text the preview shows from opening until the page's text arrives; the tests also expect it to
// stay when a fetch ends without any answer or when no request is sent.
const QString kLoading = QStringLiteral("Loading...");

using PreviewTestSupport::previewText;

// Every page declares utf-8 in its meta tag, even when pagesInCharsets encodes it in another
// charset; those rows still expect the right text back, so the declaration alone cannot decide the
// decoding.
QString page(const QString &line)
{
  return QStringLiteral(u"<html><head><meta charset=\"utf-8\"></head><body><pre>\n"
                        u"1\n00:00:01,000 --> 00:00:02,000\n<i>%1</i> &amp; &quot;more&quot;\n\n"
                        u"2\n00:00:03,000 --> 00:00:04,000\n&lt;b&gt;last&lt;/b&gt;\n</pre></body></html>")
    .arg(line);
}

// Expected stored text for page(line): the pre and i tags are gone, the entities have become an
// ampersand and quotes, and the page's second cue is not kept, so the result ends after the first
// cue's text line.
QString cleaned(const QString &line)
{
  return QStringLiteral(u"1\n00:00:01,000 --> 00:00:02,000\n%1 & \"more\"").arg(line);
}

// A zero delay answers at once; a non-200 status with any body is what failedAnswersCloseTheWindow
// uses to make the preview give up.
LocalHttpServer::Response answer(const QByteArray &body, int delayMs = 0, int status = 200)
{
  LocalHttpServer::Response response;
  response.status = status;
  response.body = body;
  response.delayMs = delayMs;
  return response;
}

} // namespace

class TestSubsPreviewFetch : public QObject
{
  Q_OBJECT

  QMainWindow m_main;
  QListWidget *m_list = nullptr;
  // Backing store for KxPrefs, so writing the service site key here changes where the preview's
  // request goes.
  PreferencesStoreFake m_store;
  LocalHttpServer *m_server = nullptr;

  // Defaults stand in for an ordinary English release; only pagesInCharsets passes another
  // language.
  void open(const QString &id, const QString &name = QStringLiteral("Release.Name"),
            const QString &lang = QStringLiteral("en"))
  {
    SubsPreviewOpener::Open(m_list, id, name, lang);
  }

  // Stores the whole URL, path included; requestGoesToThePreviewAddress shows that only the host
  // part reaches the preview address.
  void useSite(const QUrl &site) { m_store.values.insert(WebHosts::kServiceSiteKey, site.toString()); }

private slots:
  void initTestCase()
  {
    Globals::InitColors();
    LangCatalogue::InitLanguages();  // the languages' usual encodings
    // The user agent is set here so requestGoesToThePreviewAddress can check that the request
    // carries it.
    Globals::sGlbUserAgent = QStringLiteral("Quorlight 9.8.7");
    Globals::oGlbPrefs = std::make_shared<KxPrefs>(true, &m_store);
    auto *centre = new QWidget;
    m_list = new QListWidget(centre);
    // The result list gets the name the preview code uses for it.
    m_list->setObjectName(QStringLiteral("lbxSubsFound"));
    auto *layout = new QVBoxLayout(centre);
    layout->addWidget(m_list);
    m_main.setCentralWidget(centre);
    m_main.setGeometry(100, 50, 1024, 560);
    m_main.show();
    // The preview takes its parent from this hook, so it opens over this test's main window.
    frmSubsPreview::fnMainWindow = [this] { return &m_main; };
  }

  void init()
  {
    // A new server for each test keeps request counts and routes from carrying over between tests.
    m_server = new LocalHttpServer(this);
    QVERIFY(m_server->listen());
    useSite(m_server->url(QStringLiteral("/")));
    // Emptying the cache means index 0 always names the entry made by the current test's first
    // opening.
    Globals::oGlbSubPreviews.clear();
  }

  void cleanup()
  {
    if (Globals::bGlbSubsPreviewWindowIsOpen)
      frmSubsPreview::instance()->Close();
    // Waiting for pending fetches to end keeps a late answer from landing in the next test's cache
    // or window.
    QTRY_COMPARE_WITH_TIMEOUT(clsMyGetSubsPreview::PendingCount(), 0, TestSupport::kWaitMs);
    QTRY_VERIFY(!frmSubsPreview::hasInstance());
    delete m_server;
    // answersWhileClosingAreIgnored sets this flag; without the reset, every later test would
    // ignore its answers too.
    Globals::bGlbIsClosing = false;
  }

  void requestGoesToThePreviewAddress()
  {
    useSite(QUrl(QStringLiteral("https://www.vellumcatalog.example/some/where")));
    // The site is given as https with a path, yet the expected address is plain http on the same
    // host with the path replaced by /en/preview and the id as the file item.
    QCOMPARE(clsMyGetSubsPreview::PreviewUrl(QStringLiteral("1954001")),
             QUrl(QStringLiteral("http://www.vellumcatalog.example/en/preview?file=1954001")));
    m_store.values.remove(WebHosts::kServiceSiteKey);
    QCOMPARE(clsMyGetSubsPreview::PreviewUrl(QStringLiteral("7")).host(),
             QStringLiteral("www.vellumcatalog.example"));

    useSite(m_server->url(QStringLiteral("/")));
    m_server->route(QStringLiteral("/en/preview"), answer(page(QStringLiteral("Hi")).toUtf8()));
    open(QStringLiteral("1954001"));
    // The route is /en/preview in every test, even for Russian or French pages, so the language
    // does not change the request path.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requestCount(QStringLiteral("/en/preview")), 1, TestSupport::kWaitMs);
    const LocalHttpServer::Request request = m_server->requests().first();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.query.queryItemValue(QStringLiteral("file")), QStringLiteral("1954001"));
    QCOMPARE(request.headers.value("user-agent"), QByteArray("Quorlight 9.8.7"));
  }

  void pagesInCharsets_data()
  {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("line");

    const QString russian = QStringLiteral(u"Привет, как дела? Это тестовый текст на русском языке.");
    const QString french = QStringLiteral(u"Café crème brûlée, naïve façade, à la française.");
    QTest::newRow("UTF-8") << page(russian).toUtf8() << "ru" << russian;
    // The same Russian text in a single-byte charset; the ru language's usual encodings have to
    // pick it out although the page claims utf-8.
    QTest::newRow("Windows-1251") << IcuCodec("windows-1251").encode(page(russian)) << "ru" << russian;
    QTest::newRow("ISO-8859-1") << IcuCodec("ISO-8859-1").encode(page(french)) << "fr" << french;
    // The language's usual encodings are found whatever the letter case of
    // its code.
    const QString czech = QStringLiteral(u"Já vím, že to není pravda.");
    QTest::newRow("Windows-1250") << IcuCodec("windows-1250").encode(page(czech)) << "cs" << czech;
    // Identical bytes to the row above; only the capitalised code differs, and the stored language
    // code is expected as passed, capitals and all.
    QTest::newRow("Windows-1250, code in capitals") << IcuCodec("windows-1250").encode(page(czech)) << "CS" << czech;
  }

  void pagesInCharsets()
  {
    QFETCH(QByteArray, body);
    QFETCH(QString, lang);
    QFETCH(QString, line);
    m_server->route(QStringLiteral("/en/preview"), answer(body, 200));
    open(QStringLiteral("42"), QStringLiteral("Movie.2011.1080p"), lang);

    QVERIFY(Globals::bGlbSubsPreviewWindowIsOpen);
    frmSubsPreview *window = frmSubsPreview::instance();
    QCOMPARE(window->sCurrentSubtitleID, QStringLiteral("42"));
    QCOMPARE(window->txtSubName()->kxText(), QStringLiteral("Movie.2011.1080p"));
    // Right after opening, before the server has answered, the window shows the loading text and
    // one cache entry already exists.
    QCOMPARE(previewText(), kLoading);
    QCOMPARE(Globals::oGlbSubPreviews.size(), 1);
    QCOMPARE(Globals::oGlbSubPreviews[0]->sLang639_1, lang);

    // The window shows the stored text followed by a blank line and an ellipsis, while the cache
    // keeps the text without that suffix.
    QTRY_COMPARE_WITH_TIMEOUT(previewText(), cleaned(line) + QStringLiteral("\n\n..."), TestSupport::kWaitMs);
    QCOMPARE(Globals::oGlbSubPreviews[0]->sContent, cleaned(line));
    // A new text is shown scrolled to its top.
    QCOMPARE(window->txtPreview()->verticalScrollBar()->value(), 0);
  }

  void failedAnswersCloseTheWindow_data()
  {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not found") << 404 << QByteArray("<html>Not here</html>");
    QTest::newRow("server error") << 500 << QByteArray("oops");
    // A 200 answer with no body counts as a failure just like the error codes.
    QTest::newRow("empty page") << 200 << QByteArray();
  }

  void failedAnswersCloseTheWindow()
  {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    m_server->route(QStringLiteral("/en/preview"), answer(body, 0, status));
    open(QStringLiteral("77"));
    QVERIFY(Globals::bGlbSubsPreviewWindowIsOpen);
    QTRY_VERIFY_WITH_TIMEOUT(!Globals::bGlbSubsPreviewWindowIsOpen, TestSupport::kWaitMs);
    QCOMPARE(Globals::oGlbSubPreviews.size(), 1);
    // The failed fetch leaves its entry in the cache with empty content.
    QVERIFY(Globals::oGlbSubPreviews[0]->sContent.isEmpty());

    // Opening it again asks again, with an entry of its own.
    open(QStringLiteral("77"));
    // An entry without text is not reused: the second opening appends another entry and sends a
    // second request.
    QCOMPARE(Globals::oGlbSubPreviews.size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requestCount(QStringLiteral("/en/preview")), 2, TestSupport::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!Globals::bGlbSubsPreviewWindowIsOpen, TestSupport::kWaitMs);
  }

  void pageLeftEmptyByTheCleaningClosesTheWindow()
  {
    // A page with a single cue cleans down to nothing, since the cleaning does not keep the page's
    // final cue, and an empty result closes the window as a failure would.
    m_server->route(QStringLiteral("/en/preview"), answer("<p>1</p>\n<p>only cue</p>"));
    open(QStringLiteral("78"));
    QTRY_VERIFY_WITH_TIMEOUT(!Globals::bGlbSubsPreviewWindowIsOpen, TestSupport::kWaitMs);
    QCOMPARE(Globals::oGlbSubPreviews[0]->sContent, QString());
  }

  void slowAnswerAfterThePreviewWasClosed()
  {
    // The 400 ms delay keeps the answer pending while the window is closed below.
    m_server->route(QStringLiteral("/en/preview"), answer(page(QStringLiteral("Slow")).toUtf8(), 400));
    open(QStringLiteral("5"));
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requestCount(QStringLiteral("/en/preview")), 1, TestSupport::kWaitMs);
    frmSubsPreview::instance()->Close();
    QVERIFY(!Globals::bGlbSubsPreviewWindowIsOpen);

    QTRY_COMPARE_WITH_TIMEOUT(clsMyGetSubsPreview::PendingCount(), 0, TestSupport::kWaitMs);
    // The answer is still cleaned and stored although no window was there to show it.
    QCOMPARE(Globals::oGlbSubPreviews[0]->sContent, cleaned(QStringLiteral("Slow")));
    QVERIFY(!Globals::bGlbSubsPreviewWindowIsOpen);
    QTRY_VERIFY(!frmSubsPreview::hasInstance());

    // The stored text comes back at once, without a request.
    open(QStringLiteral("5"));
    // A plain QCOMPARE rather than a wait: the cached text must be shown during the open call
    // itself.
    QCOMPARE(previewText(), cleaned(QStringLiteral("Slow")) + QStringLiteral("\n\n..."));
    QCOMPARE(Globals::oGlbSubPreviews.size(), 1);
    QCOMPARE(m_server->requestCount(QStringLiteral("/en/preview")), 1);
  }

  void answerForAnotherSubtitleLeavesTheWindow()
  {
    m_server->route(QStringLiteral("/en/preview"), [](const LocalHttpServer::Request &request) {
      const QString id = request.query.queryItemValue(QStringLiteral("file"));
      // Subtitle 1 answers 500 ms late and subtitle 2 at once, so 1's answer comes back while the
      // window already shows 2.
      return answer(page(QStringLiteral("Text ") + id).toUtf8(), id == QStringLiteral("1") ? 500 : 0);
    });
    open(QStringLiteral("1"), QStringLiteral("First"));
    open(QStringLiteral("2"), QStringLiteral("Second"));
    QTRY_COMPARE_WITH_TIMEOUT(previewText(), cleaned(QStringLiteral("Text 2")) + QStringLiteral("\n\n..."),
                              TestSupport::kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(clsMyGetSubsPreview::PendingCount(), 0, TestSupport::kWaitMs);
    // The late answer for subtitle 1 is cached but leaves the text and name of subtitle 2 on
    // screen.
    QCOMPARE(Globals::oGlbSubPreviews[0]->sContent, cleaned(QStringLiteral("Text 1")));
    QCOMPARE(previewText(), cleaned(QStringLiteral("Text 2")) + QStringLiteral("\n\n..."));
    QCOMPARE(frmSubsPreview::instance()->txtSubName()->kxText(), QStringLiteral("Second"));

    open(QStringLiteral("1"), QStringLiteral("First"));
    QCOMPARE(previewText(), cleaned(QStringLiteral("Text 1")) + QStringLiteral("\n\n..."));
    QCOMPARE(frmSubsPreview::instance()->txtSubName()->kxText(), QStringLiteral("First"));
    // Reopening subtitle 1 is served from the cache: still only the two original requests.
    QCOMPARE(m_server->requestCount(QStringLiteral("/en/preview")), 2);
  }

  void openingTheShownSubtitleAgainDoesNothing()
  {
    m_server->route(QStringLiteral("/en/preview"), answer(page(QStringLiteral("x")).toUtf8(), 300));
    open(QStringLiteral("9"), QStringLiteral("Name one"));
    // Same id while it is still loading: the new name is ignored, no entry is added and no second
    // request is sent.
    open(QStringLiteral("9"), QStringLiteral("Name two"));
    QCOMPARE(previewText(), kLoading);
    QCOMPARE(frmSubsPreview::instance()->txtSubName()->kxText(), QStringLiteral("Name one"));
    QCOMPARE(Globals::oGlbSubPreviews.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(clsMyGetSubsPreview::PendingCount(), 0, TestSupport::kWaitMs);
    QCOMPARE(m_server->requestCount(QStringLiteral("/en/preview")), 1);
  }

  void idThatIsNoNumberSendsNothing_data()
  {
    QTest::addColumn<QString>("id");
    QTest::newRow("empty") << QString();
    QTest::newRow("letters") << QStringLiteral("12ab");
    // This id would add a second file item to the query if it were sent as it is.
    QTest::newRow("query text") << QStringLiteral("1&file=2");
  }

  void idThatIsNoNumberSendsNothing()
  {
    QFETCH(QString, id);
    open(id, QString());
    QCOMPARE(previewText(), kLoading);
    // An entry is still appended for an id that is not a number, but nothing is fetched and the
    // loading text remains.
    QCOMPARE(Globals::oGlbSubPreviews.size(), 1);
    QCOMPARE(clsMyGetSubsPreview::PendingCount(), 0);
    QCOMPARE(m_server->requests().size(), 0);
  }

  void failuresWithoutAnAnswerKeepTheLoadingText_data()
  {
    QTest::addColumn<QString>("failure");
    QTest::newRow("connection refused") << "refused";
    QTest::newRow("time-out") << "silent";
    // A byte every 50 ms never lets the transfer time-out run out, but the
    // page would take a minute: the fetch ends at its deadline.
    QTest::newRow("trickle past the deadline") << "trickle";
  }

  void failuresWithoutAnAnswerKeepTheLoadingText()
  {
    QFETCH(QString, failure);
    const int timeout = clsMyGetSubsPreview::iTransferTimeoutMs;
    const int deadline = clsMyGetSubsPreview::iDeadlineMs;
    if (failure == QLatin1String("refused")) {
      // The port is taken by a listening server that is destroyed at the end of this block, so a
      // connection to it afterwards is expected to be refused.
      QTcpServer closed;
      QVERIFY(closed.listen(QHostAddress::LocalHost));
      useSite(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort())));
    } else if (failure == QLatin1String("silent")) {
      // The answer is held back for 15 s, far beyond a 300 ms transfer time-out.
      clsMyGetSubsPreview::iTransferTimeoutMs = 300;
      m_server->route(QStringLiteral("/en/preview"), answer(page(QStringLiteral("late")).toUtf8(), 15000));
    } else {
      clsMyGetSubsPreview::iDeadlineMs = 1000;
      // Padding to 1200 bytes at one byte every 50 ms takes about 60 s against a 1 s deadline.
      LocalHttpServer::Response trickle = answer(page(QStringLiteral("slow")).toUtf8().leftJustified(1200, ' '));
      trickle.dripMs = 50;
      m_server->route(QStringLiteral("/en/preview"), trickle);
    }
    open(QStringLiteral("11"));
    QTRY_COMPARE_WITH_TIMEOUT(clsMyGetSubsPreview::PendingCount(), 0, TestSupport::kWaitMs);
    // The shortened limits are put back before the checks below, so a failing check cannot leave
    // them set for later tests.
    clsMyGetSubsPreview::iTransferTimeoutMs = timeout;
    clsMyGetSubsPreview::iDeadlineMs = deadline;
    // A fetch with no answer leaves the window open and showing the loading text, unlike an error
    // answer, which closes it.
    QVERIFY(Globals::bGlbSubsPreviewWindowIsOpen);
    QCOMPARE(previewText(), kLoading);
    QVERIFY(Globals::oGlbSubPreviews[0]->sContent.isEmpty());
  }

  void hugePageIsCut()
  {
    QByteArray body = "<pre>\n";
    const QByteArray cue = "\n00:00:01,000 --> 00:00:02,000\nA line of text\n\n";
    // Numbered cues are appended until the page is at least four times the largest page the
    // preview accepts.
    for (int n = 1; body.size() < 4 * clsMyGetSubsPreview::kMaxPageBytes; ++n)
      body += QByteArray::number(n) + cue;
    m_server->route(QStringLiteral("/en/preview"), answer(body));
    open(QStringLiteral("12"));
    QTRY_VERIFY_WITH_TIMEOUT(previewText().endsWith(QStringLiteral("\n\n...")), TestSupport::kWaitMs);
    const QString text = Globals::oGlbSubPreviews[0]->sContent;
    // The page is cut rather than rejected: the stored text starts with the first cues and its
    // length lies between half of kMaxPageBytes and kMaxPageBytes.
    QVERIFY(text.startsWith(QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nA line of text\n\n2\n")));
    QVERIFY(text.size() < clsMyGetSubsPreview::kMaxPageBytes);
    QVERIFY(text.size() > clsMyGetSubsPreview::kMaxPageBytes / 2);
  }

  // Pages whose cleaning once took minutes on the main thread, at the
  // largest size a page may have: the text arrives while the main loop keeps
  // turning.
  void hostilePagesLeaveTheWindowResponsive_data()
  {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    // Sixteen bytes of room leave space for the pre tag and the trailing characters, so each row
    // stays within kMaxPageBytes, as the check in the test confirms.
    const qsizetype size = clsMyGetSubsPreview::kMaxPageBytes - 16;
    QTest::newRow("long line of digits") << QByteArray("<pre>\n") + QByteArray(size, '1') + "x\n"
                                         << QString(size, u'1') + u'x';
    QByteArray nested;
    // About a fifth of kMaxPageBytes in nested div tags with no closing tags, followed by a single
    // word of text.
    while (nested.size() < size)
      nested += "<div>";
    QTest::newRow("deeply nested tags") << nested + "deep\n" << QStringLiteral("deep");
  }

  void hostilePagesLeaveTheWindowResponsive()
  {
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QVERIFY(body.size() <= clsMyGetSubsPreview::kMaxPageBytes);
    m_server->route(QStringLiteral("/en/preview"), answer(body));
    MainLoopWatch watch;
    open(QStringLiteral("21"));
    // Allows up to 60 s for the text itself, while the watch below requires the main loop never to
    // stall for 3 s or more.
    QTRY_VERIFY_WITH_TIMEOUT(!Globals::oGlbSubPreviews[0]->sContent.isEmpty(), 60000);
    QCOMPARE(Globals::oGlbSubPreviews[0]->sContent, text);
    QVERIFY2(watch.LongestStallMs() < 3000, qPrintable(QString::number(watch.LongestStallMs())));
    QVERIFY(watch.Turns() > 0);
  }

  void answersWhileClosingAreIgnored()
  {
    m_server->route(QStringLiteral("/en/preview"), answer(page(QStringLiteral("x")).toUtf8(), 200));
    open(QStringLiteral("13"));
    // The closing flag is raised after the request has gone out, so its 200 ms answer arrives
    // during closing.
    Globals::bGlbIsClosing = true;
    QTRY_COMPARE_WITH_TIMEOUT(clsMyGetSubsPreview::PendingCount(), 0, TestSupport::kWaitMs);
    QCOMPARE(previewText(), kLoading);
    // The answer is dropped entirely: it is neither shown nor stored.
    QVERIFY(Globals::oGlbSubPreviews[0]->sContent.isEmpty());
  }
};

QUOR_TEST_MAIN(TestSubsPreviewFetch)
#include "tst_SubsPreviewFetch.moc"
