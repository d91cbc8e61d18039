// The time limits of a web fetch, against a local server that sends its
// answer a byte at a time: the transfer time-out starts again with every
// byte, the deadline does not, so a steady trickle ends at the deadline as a
// failed fetch (no answer), while one that ends in time is answered whole.
#include "common/LocalHttpServer.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "services/WebFetch.h"

#include <QElapsedTimer>
#include <QNetworkRequest>

#include <memory>

class tst_WebFetch : public QObject
{
  Q_OBJECT

private slots:
  void trickleEndsAtTheDeadline_data()
  {
    QTest::addColumn<int>("dripMs");
    QTest::addColumn<int>("bodyBytes");
    QTest::addColumn<bool>("answered");
    // 200 bytes 50 ms apart take 10 s: far past the deadline, while no gap
    // comes near the transfer time-out.
    QTest::newRow("steady trickle past the deadline") << 50 << 200 << false;
    QTest::newRow("trickle that ends in time") << 10 << 20 << true;
  }

  void trickleEndsAtTheDeadline()
  {
    QFETCH(int, dripMs);
    QFETCH(int, bodyBytes);
    QFETCH(bool, answered);
    const QByteArray body(bodyBytes, 'x');
    LocalHttpServer server;
    QVERIFY(server.listen());
    LocalHttpServer::Response trickle;
    trickle.body = body;
    trickle.dripMs = dripMs;
    server.route(QStringLiteral("/trickle"), trickle);

    const WebFetch::Limits limits{1024 * 1024, 2000, kDeadlineMs};
    int answers = 0;
    QByteArray received;
    // The answer holds the token: the token's end is the fetch's end.
    auto token = std::make_shared<int>();
    const std::weak_ptr<int> fetching = token;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(WebFetch::Get(QNetworkRequest(server.url(QStringLiteral("/trickle"))), limits,
                          [&answers, &received, token](const QUrl &, int, const QByteArray &answer) {
                            ++answers;
                            received = answer;
                          }));
    token.reset();
    QTRY_VERIFY_WITH_TIMEOUT(fetching.expired(), TestSupport::kWaitMs);
    QCOMPARE(answers, answered ? 1 : 0);
    if (answered)
      QCOMPARE(received, body);
    else  // not before its deadline (timers may run a little early)
      QVERIFY2(clock.elapsed() >= kDeadlineMs * 9 / 10, qPrintable(QString::number(clock.elapsed())));
  }

private:
  static constexpr int kDeadlineMs = 1500;
};

QUOR_TEST_MAIN(tst_WebFetch)
#include "tst_WebFetch.moc"
