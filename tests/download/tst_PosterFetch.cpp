// Fetching posters from outside web servers, against local HTTP and HTTPS
// servers: the request as the image servers see it, what a failed fetch
// leaves, and the scheme, size and time limits of every fetch.
#include "common/CoverArtTestKit.h"
#include "common/LocalHttpsServer.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "state/Globals.h"
#include "services/WebFetch.h"
#include "title/clsMyGetHttpArt.h"
#include "util/structCoverArt.h"

using namespace CoverArtTestKit;

class tst_PosterFetch : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase()
  {
    Globals::InitColors();
    LocalHttpsServer::TrustTestCertificate();
    Globals::sGlbUserAgentFake = QStringLiteral("Mozilla/5.0 (Test)");
  }

  void init()
  {
    Globals::dicGlbCoverArt.clear();
    server = std::make_unique<LocalHttpsServer>();
    QVERIFY(server->listen());
  }

  // A poster fetched over HTTPS is cached under the address as it was asked
  // for; the image server sees the browser's headers.
  void posterOverHttps()
  {
    server->route("/p/matrix_V1_SX500.jpg", imageAnswer(poster(QColor(30, 60, 90))));
    const QString address = server->httpsUrl("/p/matrix_V1_SX500.jpg").toString();
    QVERIFY(clsMyGetHttpArt::Send(address));
    QTRY_VERIFY_WITH_TIMEOUT(Globals::dicGlbCoverArt.contains(address), TestSupport::kWaitMs);
    QCOMPARE(Globals::dicGlbCoverArt.value(address)->oPosterImage.size(), QSize(500, 750));
    const LocalHttpServer::Request request = server->requests().first();
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.headers.value("user-agent"), QByteArray("Mozilla/5.0 (Test)"));
    QCOMPARE(request.headers.value("accept-language"), QByteArray("en-US"));
    QCOMPARE(request.headers.value("connection").toLower(), QByteArray("keep-alive"));
  }

  void postersThatFail_data()
  {
    QTest::addColumn<QString>("path");
    QTest::newRow("not found") << "/missing.jpg";
    QTest::newRow("not a picture") << "/page.jpg";
    QTest::newRow("refused connection") << "closed";
    QTest::newRow("no TLS at the address") << "plain-http";
  }
  // A poster that does not load leaves no cover art and disturbs nothing.
  void postersThatFail()
  {
    QFETCH(QString, path);
    LocalHttpServer::Response page;
    page.body = "<html>Moved</html>";
    server->route("/page.jpg", page);
    QString address = server->httpsUrl(path).toString();
    if (path == "closed")
      address = QStringLiteral("https://127.0.0.1:9/poster.jpg");
    if (path == "plain-http") {
      // A plain HTTP server answering an https address.
      plain = std::make_unique<LocalHttpServer>();
      QVERIFY(plain->listen());
      plain->route("/poster.jpg", imageAnswer(poster(Qt::red)));
      address = QStringLiteral("https://127.0.0.1:%1/poster.jpg").arg(plain->port());
    }
    QVERIFY(clsMyGetHttpArt::Send(address));
    settlePosters();
    QCOMPARE(server->requests().size(), path.startsWith('/') ? 1 : 0);
    QVERIFY(Globals::dicGlbCoverArt.isEmpty());
  }

  void limits_data()
  {
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("answered");
    // Only the slow answer meets a short time-out: the others have time to
    // spare on a busy machine.
    const int ample = TestSupport::kWaitMs;
    QTest::newRow("within the limits") << "/small" << ample << true << true;
    QTest::newRow("larger than allowed") << "/large" << ample << true << false;
    QTest::newRow("slower than allowed") << "/slow" << 500 << true << false;
    QTest::newRow("a file") << "file:///etc/hostname" << ample << false << false;
    QTest::newRow("another scheme") << "ftp://127.0.0.1/poster.jpg" << ample << false << false;
    QTest::newRow("no address") << "" << ample << false << false;
  }
  // Only http and https are fetched, and a fetch that grows past its size
  // limit or takes longer than its time-out ends without an answer.
  void limits()
  {
    QFETCH(QString, address);
    QFETCH(int, timeoutMs);
    QFETCH(bool, sent);
    QFETCH(bool, answered);
    server->route("/small", imageAnswer(QByteArray(500, 'x')));
    server->route("/large", imageAnswer(QByteArray(50000, 'x')));
    server->route("/slow", imageAnswer(QByteArray(10, 'x'), 3000));
    const QString url = address.startsWith('/') ? server->httpsUrl(address).toString() : address;
    int answers = 0;
    const WebFetch::Limits limits{10000, timeoutMs};
    const auto count = [&](const QUrl &, int, const QByteArray &) { ++answers; };
    QCOMPARE(WebFetch::Get(QNetworkRequest(QUrl(url)), limits, count), sent);
    QCOMPARE(WebFetch::Underway(), sent ? 1 : 0);
    QTRY_COMPARE_WITH_TIMEOUT(WebFetch::Underway(), 0, TestSupport::kWaitMs);
    QCOMPARE(answers, answered ? 1 : 0);
  }

private:
  std::unique_ptr<LocalHttpsServer> server;
  std::unique_ptr<LocalHttpServer> plain;
};

QUOR_TEST_MAIN(tst_PosterFetch)
#include "tst_PosterFetch.moc"
