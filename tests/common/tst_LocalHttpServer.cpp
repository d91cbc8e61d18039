// The test server itself: the other web tests rely on its routes, delays
// and request log.
#include "common/LocalHttpServer.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>

// Each case builds its own server and has it listen before anything else, so no route, delay or
// log passes from one case to the next.
class TestLocalHttpServer : public QObject
{
  Q_OBJECT
private slots:
  void routesAnswersAndLogsRequests();
  void unknownPathGives404();
  void delayedAnswerArrivesLater();
  void bytesThatAreNoRequestGet400AndTheEnd();
  void drippedAnswerArrivesWhole();
};

// Every probe request carries the User-Agent "probe", which routesAnswersAndLogsRequests then
// reads back from the server's request log.
static QNetworkReply *get(QNetworkAccessManager &nam, const QUrl &url)
{
  QNetworkRequest req(url);
  req.setRawHeader("User-Agent", "probe");
  return nam.get(req);
}

void TestLocalHttpServer::routesAnswersAndLogsRequests()
{
  LocalHttpServer server;
  QVERIFY(server.listen());
  server.route("/a", LocalHttpServer::Response{200, "hello", "text/plain", {}, 0});
  QNetworkAccessManager nam;
  // The query goes out with the request, but the count below asks for the bare path "/a", so the
  // log keeps a request's path apart from its query.
  QNetworkReply *reply = get(nam, server.url("/a?x=1"));
  QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), TestSupport::kWaitMs);
  QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
  QCOMPARE(reply->readAll(), QByteArray("hello"));
  QCOMPARE(server.requestCount("/a"), 1);
  QCOMPARE(server.requests().first().query.queryItemValue("x"), QString("1"));
  // The header was sent as User-Agent and is looked up here as user-agent, so this check relies on
  // the log keeping header names in lower case.
  QCOMPARE(server.requests().first().headers.value("user-agent"), QByteArray("probe"));
}

void TestLocalHttpServer::unknownPathGives404()
{
  LocalHttpServer server;
  QVERIFY(server.listen());
  QNetworkAccessManager nam;
  QNetworkReply *reply = get(nam, server.url("/missing"));
  QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), TestSupport::kWaitMs);
  QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
}

void TestLocalHttpServer::delayedAnswerArrivesLater()
{
  LocalHttpServer server;
  QVERIFY(server.listen());
  // The last field, 300 here, is what makes this answer late; the check below asks only for 250,
  // so a timer that fires a little early still passes.
  server.route("/slow", LocalHttpServer::Response{200, "late", "text/plain", {}, 300});
  QNetworkAccessManager nam;
  QElapsedTimer clock;
  clock.start();
  QNetworkReply *reply = get(nam, server.url("/slow"));
  QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), TestSupport::kWaitMs);
  QVERIFY(clock.elapsed() >= 250);
  QCOMPARE(reply->readAll(), QByteArray("late"));
}

// A TLS greeting, say, is answered at once instead of being waited on.
void TestLocalHttpServer::bytesThatAreNoRequestGet400AndTheEnd()
{
  LocalHttpServer server;
  QVERIFY(server.listen());
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, server.port());
  QVERIFY(socket.waitForConnected(TestSupport::kWaitMs));
  // Six bytes that do not form an HTTP request line.
  socket.write(QByteArray::fromHex("160301020001"));
  // Only the server closing the connection brings the socket to UnconnectedState; the 400 answer
  // must already be in the socket's buffer by then.
  QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, TestSupport::kWaitMs);
  QVERIFY(socket.readAll().startsWith("HTTP/1.1 400 "));
  // Bytes that are no request leave no entry in the request log.
  QVERIFY(server.requests().isEmpty());
}

void TestLocalHttpServer::drippedAnswerArrivesWhole()
{
  LocalHttpServer server;
  QVERIFY(server.listen());
  LocalHttpServer::Response drip{200, "abcde", "text/plain", {}, 0};
  drip.dripMs = 40;
  server.route("/drip", drip);
  QNetworkAccessManager nam;
  QElapsedTimer clock;
  clock.start();
  QNetworkReply *reply = get(nam, server.url("/drip"));
  // One count per readyRead: more than one shows the body came in separate pieces rather than all
  // at once.
  int reads = 0;
  QByteArray body;
  connect(reply, &QNetworkReply::readyRead, reply, [&] {
    ++reads;
    body += reply->readAll();
  });
  QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), TestSupport::kWaitMs);
  // Bytes still unread when the reply finishes are taken here, so the compare sees the whole body.
  body += reply->readAll();
  QCOMPARE(body, QByteArray("abcde"));
  QVERIFY(reads > 1);  // the bytes came apart
  // If one byte goes out every 40 ms, five bytes leave four gaps, 160 ms in all; the bound of 150
  // leaves a little slack.
  QVERIFY(clock.elapsed() >= 150);
}

QUOR_TEST_MAIN(TestLocalHttpServer)
#include "tst_LocalHttpServer.moc"
