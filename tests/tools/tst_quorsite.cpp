// The stand-in of the service's web site, run as a child process over a copy
// of the demo catalogue: its preview pages carry the subtitle's bytes in the
// subtitle's own character set, and the application's own preview fetch,
// pointed at it by QUORLIGHT_SERVICE_SITE, turns them into the subtitle's
// text; its other pages answer the addresses that users open.
#include "QuorosHarness.h"
#include "common/LocalHttpsServer.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "state/records/structSubsPreview.h"
#include "title/SubsPreviewCache.h"
#include "title/clsMyGetSubsPreview.h"
#include "services/TitleSuggestions.h"
#include "services/WebFetch.h"
#include "services/WebHosts.h"
#include "helpers/MetaParser.h"
#include "mock/PreferencesStoreFake.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace QuorosHarness;

namespace {

const char kSiteVariable[] = "QUORLIGHT_SERVICE_SITE";

// A subtitle whose text needs escaping in a page, and what the preview of
// it shows: its markup gone, its last cue dropped.
const QString kMarkupText = QStringLiteral(
  "1\n00:00:01,000 --> 00:00:02,000\n<i>Tom & Jerry</i> say \"hi\"\n\n"
  "2\n00:00:03,000 --> 00:00:04,000\n{\\an8}Up   there -> now\n\n"
  "3\n00:00:05,000 --> 00:00:06,000\nThe end\n");
// The preview drops the tags, collapses the run of spaces in cue 2 to one ("Up   there" becomes
// "Up there"), keeps "->" unchanged, and leaves out cue 3.
const QString kMarkupPreview = QStringLiteral(
  "1\n00:00:01,000 --> 00:00:02,000\nTom & Jerry say \"hi\"\n\n"
  "2\n00:00:03,000 --> 00:00:04,000\nUp there -> now");

// Stays at status 0 with empty header and body when fetch gets no answer within the wait.
struct Fetched
{
  int status = 0;
  QByteArray contentType;
  QByteArray body;
};

// A subtitle file's text as the preview shows it: every cue but the last.
QString allButLastCue(const QString &text)
{
  // Carriage returns are removed first, so CRLF files split at the same blank lines as LF files.
  QString plain = text;
  plain.remove(QLatin1Char('\r'));
  plain = plain.trimmed();
  // For "a\n\nb\n\nc" this keeps "a\n\nb". With no blank line, lastIndexOf gives -1, and
  // QString::left(-1) returns the whole text.
  return plain.left(plain.lastIndexOf(QLatin1String("\n\n")));
}

} // namespace

// One Fixture, one site process and one fake preference store serve all test functions. init
// resets the site variable and the stored settings before each one.
class TestQuorsite : public QObject
{
  Q_OBJECT

  Fixture m_fixture;
  // Started once in initTestCase and killed in cleanupTestCase. Every page fetch and preview
  // request talks to this one process.
  QProcess m_site;
  QString m_siteUrl;
  // Backs the application's global preferences. init empties it, so a setting inserted by one row
  // of serviceSiteComesFromTheEnvironment never reaches the next.
  PreferencesStoreFake m_store;

  QString demoFolder() const { return qEnvironmentVariable("QUOR_SOURCE_DIR") + QStringLiteral("/data/catalogue"); }

  // The demo catalogue with its subtitle files, and one subtitle more.
  void copyDemoCatalogue()
  {
    // Reads the demo catalogue, appends subtitle 1960001 with the markup text for title 0900101,
    // and writes the result through the fixture. It then copies every demo subtitle file beside
    // it.
    QFile demo(demoFolder() + QStringLiteral("/catalogue.json"));
    QVERIFY(demo.open(QIODevice::ReadOnly));
    QJsonObject catalogue = QJsonDocument::fromJson(demo.readAll()).object();
    QJsonArray subtitles = catalogue.value(QStringLiteral("subtitles")).toArray();
    subtitles.append(subtitle(QStringLiteral("1960001"), QStringLiteral("0900101"), QStringLiteral("eng"),
                              {QStringLiteral("fd4d8beb9c231e82")}, kMarkupText));
    catalogue.insert(QStringLiteral("subtitles"), subtitles);
    m_fixture.writeCatalogue(catalogue);
    const QDir files(demoFolder() + QStringLiteral("/subtitles"));
    for (const QString &name : files.entryList(QDir::Files))
      m_fixture.writeFile(m_fixture.path(QStringLiteral("catalogue/subtitles/") + name), readFile(files.filePath(name)));
  }

  // Uses its own QNetworkAccessManager and blocks on the finished signal up to the shared wait
  // time.
  Fetched fetch(const QString &address) const
  {
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(address)));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    Fetched fetched;
    // A reply that finished before the spy was attached will never emit again, so waiting is
    // skipped in that case.
    if (!reply->isFinished() && !finished.wait(TestSupport::kWaitMs))
      return fetched;
    // Converts to 0 when the reply carries no HTTP status.
    fetched.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    fetched.contentType = reply->rawHeader("Content-Type");
    fetched.body = reply->readAll();
    delete reply;
    return fetched;
  }

  // Asks the application's own preview fetch for the subtitle; its cache
  // entry gets the cleaned text when the answer has been handled.
  static std::shared_ptr<structSubsPreview> requestPreview(const QString &id, const QString &lang)
  {
    // The cache entry is created before the fetch is started. Callers wait for PendingCount to
    // reach zero before reading sContent.
    const std::shared_ptr<structSubsPreview> entry = SubsPreviewCache::Append(id, lang);
    clsMyGetSubsPreview::GetSubsPreview(id);
    return entry;
  }

private slots:
  void initTestCase()
  {
    // The preferences sit over m_store, so a service site setting inserted there is what WebHosts
    // reads.
    Globals::oGlbPrefs = std::make_shared<KxPrefs>(true, &m_store);
    // The catalogue copy is written before the site process is started.
    copyDemoCatalogue();
    m_site.setProcessEnvironment(m_fixture.env());
    // With a certificate, as the run command starts it: posters are asked
    // for over https on the same port.
    LocalHttpsServer::TrustTestCertificate();
    const QString tls = qEnvironmentVariable("QUOR_SOURCE_DIR") + QStringLiteral("/tests/data/tls/");
    // Port "0" is passed, and the port actually used is read from the first line the child prints.
    // The certificate and key let posters be served over https.
    m_site.start(qEnvironmentVariable("QUORLIGHT_HELPERS") + QStringLiteral("/quorsite"),
                 {QStringLiteral("0"), tls + QStringLiteral("localhost.crt"), tls + QStringLiteral("localhost.key")});
    QVERIFY(m_site.waitForStarted(TestSupport::kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(m_site.canReadLine(), TestSupport::kWaitMs);
    // A first line that is not a number gives 0, which the check below rejects.
    const int port = m_site.readLine().trimmed().toInt();
    QVERIFY(port > 0);
    m_siteUrl = QStringLiteral("http://127.0.0.1:%1").arg(port);
  }

  void init()
  {
    // Restored every time because serviceSiteComesFromTheEnvironment sets other values.
    qputenv(kSiteVariable, m_siteUrl.toUtf8());
    m_store.values = QJsonObject();
  }

  void cleanupTestCase()
  {
    // Kills the child and waits for it to end within the shared wait time.
    m_site.kill();
    m_site.waitForFinished(TestSupport::kWaitMs);
  }

  void previewPages_data()
  {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QByteArray>("charset");
    QTest::addColumn<QByteArray>("pageLine");
    QTest::addColumn<QString>("preview");

    // Reads from the copies in the fixture, which are the files the site serves.
    const QString dir = m_fixture.path(QStringLiteral("catalogue/subtitles/"));
    const QByteArray german = readFile(dir + QStringLiteral("lantern-keeper.webdl.ger.srt"));
    // The German file must have CRLF line ends, or this row would not exercise their removal. The
    // page is then checked to contain no '\r'.
    QVERIFY(german.contains("\r\n"));
    QTest::newRow("UTF-8 with CRLF line ends")
      << QStringLiteral("1954007") << QStringLiteral("de") << QByteArray("UTF-8")
      << QByteArray("00:00:59,700 --&gt; 00:01:03,100<br>\n") << allButLastCue(QString::fromUtf8(german));

    const QByteArray french = readFile(dir + QStringLiteral("copper-sky.fre.srt"));
    // The page declares ISO-8859-1 and carries the file's byte unconverted. The preview is
    // compared against a Latin-1 decode of the file.
    QTest::newRow("Latin-1, as stored")
      << QStringLiteral("1954017") << QStringLiteral("fr") << QByteArray("ISO-8859-1")
      << QByteArray("\xC7" "a fait beaucoup de cuivre pour un homme sans mine.<br>\n")
      << allButLastCue(QString::fromLatin1(french));

    // Angle brackets, the ampersand and double quotes each appear escaped on the page.
    QTest::newRow("text that needs escaping")
      << QStringLiteral("1960001") << QStringLiteral("en") << QByteArray("UTF-8")
      << QByteArray("&lt;i&gt;Tom &amp; Jerry&lt;/i&gt; say &quot;hi&quot;<br>\n") << kMarkupPreview;
  }

  void previewPages()
  {
    QFETCH(QString, id);
    QFETCH(QString, lang);
    QFETCH(QByteArray, charset);
    QFETCH(QByteArray, pageLine);
    QFETCH(QString, preview);

    const Fetched page = fetch(m_siteUrl + QStringLiteral("/en/preview?file=") + id);
    QCOMPARE(page.status, 200);
    QCOMPARE(page.contentType, "text/html; charset=" + charset);
    QVERIFY2(page.body.contains(pageLine), page.body.constData());
    QVERIFY(!page.body.contains('\r'));

    // Requires at least two cues left in the expected preview, so the comparison below checks more
    // than a single line.
    QVERIFY(preview.count(QLatin1Char('\n')) >= 3);
    const auto entry = requestPreview(id, lang);
    // Waits until no preview request is outstanding, which is when the entry has been filled.
    QTRY_COMPARE_WITH_TIMEOUT(clsMyGetSubsPreview::PendingCount(), 0, TestSupport::kWaitMs);
    QCOMPARE(entry->sContent, preview);
  }

  // Subtitle pages answer both by plain id and by the "file-" form. Unknown ids, a missing id,
  // other paths and unknown posters get 404.
  void otherPages_data()
  {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contains");

    QTest::newRow("home lists the subtitles")
      << QStringLiteral("/") << 200 << QByteArray("<a href=\"/en/subtitles/1954017\">Copper.Sky.2005.DVDRip.XviD-OLDIE</a>");
    QTest::newRow("subtitle page links its preview")
      << QStringLiteral("/en/subtitles/1954017") << 200 << QByteArray("<a href=\"/en/preview?file=1954017\">");
    QTest::newRow("subtitle page by its file id")
      << QStringLiteral("/en/subtitles/file-1954017") << 200 << QByteArray("<a href=\"/en/preview?file=1954017\">");
    QTest::newRow("unknown subtitle page") << QStringLiteral("/en/subtitles/1") << 404 << QByteArray("Not found");
    QTest::newRow("unknown file id") << QStringLiteral("/en/subtitles/file-1") << 404 << QByteArray("Not found");
    QTest::newRow("preview of an unknown id") << QStringLiteral("/en/preview?file=1") << 404 << QByteArray("Not found");
    QTest::newRow("preview without an id") << QStringLiteral("/en/preview") << 404 << QByteArray("Not found");
    QTest::newRow("unknown address") << QStringLiteral("/en/search") << 404 << QByteArray("Not found");
    QTest::newRow("poster of an unknown title") << QStringLiteral("/posters/1.png") << 404 << QByteArray("Not found");
  }

  void otherPages()
  {
    QFETCH(QString, target);
    QFETCH(int, status);
    QFETCH(QByteArray, contains);
    const Fetched page = fetch(m_siteUrl + target);
    QCOMPARE(page.status, status);
    // Every page here, including the 404s, is sent as UTF-8 HTML.
    QCOMPARE(page.contentType, QByteArray("text/html; charset=UTF-8"));
    QVERIFY2(page.body.contains(contains), page.body.constData());
  }

  // The demo catalogue's poster addresses, on the site as quoros's "meta"
  // answer makes them absolute and the application asks for them (over
  // https), answer drawn pictures of a cover's shape.
  void demoPosters_data()
  {
    QTest::addColumn<QString>("imdb");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QSize>("size");
    QTest::newRow("movie") << QStringLiteral("0900101") << QStringLiteral("poster") << QSize(300, 444);
    QTest::newRow("series") << QStringLiteral("0900200") << QStringLiteral("poster") << QSize(300, 444);
    QTest::newRow("series, square") << QStringLiteral("0900200") << QStringLiteral("posterSquared") << QSize(300, 300);
  }

  void demoPosters()
  {
    QFETCH(QString, imdb);
    QFETCH(QString, field);
    QFETCH(QSize, size);
    QFile demo(demoFolder() + QStringLiteral("/catalogue.json"));
    QVERIFY(demo.open(QIODevice::ReadOnly));
    QString address;
    // Keeps the field of the last title with this id. If none matches, the address stays empty and
    // fails the check below.
    for (const QJsonValue &title : QJsonDocument::fromJson(demo.readAll()).object().value(QStringLiteral("titles")).toArray()) {
      if (title[QStringLiteral("imdb")].toString() == imdb)
        address = title[field].toString();
    }
    QVERIFY2(address.startsWith(QLatin1String("/posters/")), qPrintable(address));
    // PosterAddress turns the site's http address into an https one on the same host, which the
    // site also answers.
    const QString asked = MetaParser::PosterAddress(m_siteUrl + address);
    QVERIFY2(asked.startsWith(QLatin1String("https://127.0.0.1:")), qPrintable(asked));
    const Fetched poster = fetch(asked);
    QCOMPARE(poster.status, 200);
    QCOMPARE(poster.contentType, QByteArray("image/png"));
    const QImage picture = QImage::fromData(poster.body);
    QCOMPARE(picture.size(), size);
    // Drawn, not a flat placeholder: the top and the bottom differ.
    QVERIFY(picture.pixelColor(size.width() / 2, 2) != picture.pixelColor(size.width() / 2, size.height() - 3));
  }

  // The address that an upload reports opens the upload's page, and its
  // preview shows its text, without restarting the site.
  void uploadedSubtitleHasPages()
  {
    QProcessEnvironment env = m_fixture.env();
    env.insert(QStringLiteral("QUOROS_SITE"), m_siteUrl);
    const QString video = m_fixture.makeVideo(QStringLiteral("upload/The.Lantern.Keeper.2011.DVDRip.avi"));
    const QString sub = m_fixture.path(QStringLiteral("upload/The.Lantern.Keeper.2011.DVDRip.srt"));
    const QString text = srt({QStringLiteral("We came back for the lamp."), QStringLiteral("And for the keeper."),
                              QStringLiteral("Too late.")});
    m_fixture.writeFile(sub, text.toUtf8());
    const Answer upload = run({QStringLiteral("upload"), video, sub, QStringLiteral("-i"), QStringLiteral("0900101"),
                               QStringLiteral("-l"), QStringLiteral("eng"), QStringLiteral("-d"), D, check(sub),
                               QStringLiteral("-s"), QStringLiteral("-u"),
                               QStringLiteral("demo"), QStringLiteral("-p"), md5Upper("demo")},
                              env);
    // Field 3 of the upload record is the page address.
    const QString address = upload.first().value(3);
    QVERIFY2(address.startsWith(m_siteUrl + QStringLiteral("/en/subtitles/")), upload.out.constData());
    // The new subtitle's id is the last path section of that address.
    const QString id = address.section(QLatin1Char('/'), -1);

    const Fetched page = fetch(address);
    QCOMPARE(page.status, 200);
    QVERIFY(page.body.contains("/en/preview?file=" + id.toUtf8()));
    const auto entry = requestPreview(id, QStringLiteral("en"));
    QTRY_COMPARE_WITH_TIMEOUT(clsMyGetSubsPreview::PendingCount(), 0, TestSupport::kWaitMs);
    // Three cues were uploaded, so the preview must hold the first two.
    QCOMPARE(entry->sContent, allButLastCue(text));
  }

  // The rows cover these cases: an http environment value beats the setting; https is taken as is,
  // trailing slash kept; a non-web scheme falls back to the setting; a host-less value with no
  // setting gives the default; an empty value gives the setting.
  void serviceSiteComesFromTheEnvironment_data()
  {
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("site");

    const QString set = QStringLiteral("https://set.example");
    QTest::newRow("environment before the setting") << QByteArray("http://127.0.0.1:8123") << set
                                                    << QStringLiteral("http://127.0.0.1:8123");
    QTest::newRow("https in the environment") << QByteArray("https://site.test/") << QString()
                                              << QStringLiteral("https://site.test/");
    QTest::newRow("no web address in the environment") << QByteArray("ftp://127.0.0.1/") << set << set;
    QTest::newRow("environment without a host") << QByteArray("http://") << QString()
                                                << QString::fromLatin1(WebHosts::kServiceSiteDefault);
    QTest::newRow("nothing in the environment") << QByteArray() << set << set;
  }

  void serviceSiteComesFromTheEnvironment()
  {
    QFETCH(QByteArray, environment);
    QFETCH(QString, setting);
    QFETCH(QString, site);
    qputenv(kSiteVariable, environment);
    // Rows with an empty setting leave the store empty, as init left it.
    if (!setting.isEmpty())
      m_store.values.insert(QString::fromLatin1(WebHosts::kServiceSiteKey), setting);
    QCOMPARE(WebHosts::ServiceSiteUrl(), QUrl(site));
    // The preview address must follow the chosen site's host and port.
    const QUrl preview = clsMyGetSubsPreview::PreviewUrl(QStringLiteral("5"));
    QCOMPARE(preview.host(), QUrl(site).host());
    QCOMPARE(preview.port(), QUrl(site).port());
  }

  // The application's suggestion client, pointed at the stand-in, gets the
  // demo catalogue's movies and series for a typed title, and a refused
  // stem for a key that no title begins with.
  void titleSuggestions_data()
  {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("rows");  // "title=digits"
    QTest::addColumn<QString>("stemPath");
    QTest::newRow("a series") << QStringLiteral("North") << QStringList{"Northwind Station=0900200"} << QString();
    QTest::newRow("a movie, blanks and case ignored")
      << QStringLiteral("the LANTERN k") << QStringList{"The Lantern Keeper=0900101"} << QString();
    // A key that matches no title yields no rows. The refused stem is the first letter, then the
    // full key.
    QTest::newRow("no title begins so") << QStringLiteral("qqqz") << QStringList() << QStringLiteral("/suggests/q/qqqz");
  }

  void titleSuggestions()
  {
    QFETCH(QString, typed);
    QFETCH(QStringList, rows);
    QFETCH(QString, stemPath);
    // Set before the client exists and unset after all fetches end, so no other test sees it.
    qputenv("QUORLIGHT_SUGGEST_SITE", m_siteUrl.toUtf8());
    TitleSuggestions client;
    QList<QStringList> shown;
    // Each Suggested signal appends one list. Comparing against a one-element list therefore also
    // checks that exactly one signal came.
    connect(&client, &TitleSuggestions::Suggested, this, [&shown](const QList<TitleSuggestions::Suggestion> &got) {
      QStringList texts;
      for (const auto &row : got)
        texts << row.sTitle + QLatin1Char('=') + row.sImdb;
      shown << texts;
    });
    QVERIFY(client.Consider(typed, QString(), true));
    // Waits until no web fetch is outstanding before reading the results.
    QTRY_COMPARE_WITH_TIMEOUT(WebFetch::Underway(), 0, TestSupport::kWaitMs);
    qunsetenv("QUORLIGHT_SUGGEST_SITE");
    if (stemPath.isEmpty()) {
      QCOMPARE(shown, QList<QStringList>{rows});
      QVERIFY(client.RefusedStem().isEmpty());
    } else {
      // A refused key emits no Suggested signal at all.
      QVERIFY(shown.isEmpty());
      QCOMPARE(client.RefusedStem(), m_siteUrl + stemPath);
    }
  }
};

QUOR_TEST_MAIN(TestQuorsite)
#include "tst_quorsite.moc"
