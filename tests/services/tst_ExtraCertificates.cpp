// The certificate authorities added for a run: an https server whose
// certificate no system authority signed is refused until the variable names
// its certificate, and a variable that names nothing usable adds nothing.
#include "common/LocalHttpsServer.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "services/ExtraCertificates.h"
#include "services/WebFetch.h"

#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <memory>

class tst_ExtraCertificates : public QObject
{
  Q_OBJECT

  const QList<QSslCertificate> m_systemAuthorities = QSslConfiguration::defaultConfiguration().caCertificates();

  // The status of an https fetch from the server (0 when refused).
  static int fetchStatus(const LocalHttpsServer &server)
  {
    auto status = std::make_shared<int>(-1);
    WebFetch::Get(QNetworkRequest(server.httpsUrl(QStringLiteral("/"))), WebFetch::kJsonLimits,
                  [status](const QUrl &, int answered, const QByteArray &) { *status = answered; });
    // A refused fetch calls back nothing: its end is the fetch's end.
    if (!QTest::qWaitFor([&] { return *status >= 0 || WebFetch::Underway() == 0; }, TestSupport::kWaitMs))
      return -2;
    return qMax(*status, 0);
  }

private slots:
  void cleanup()
  {
    qunsetenv(ExtraCertificates::kVariable);
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setCaCertificates(m_systemAuthorities);
    QSslConfiguration::setDefaultConfiguration(config);
  }

  void variableThatNamesNothingUsable_data()
  {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::newRow("unset") << QByteArray() << false;
    QTest::newRow("missing file") << QByteArray("x") << false;
    QTest::newRow("not PEM") << QByteArray("not a certificate\n") << true;
    QTest::newRow("empty file") << QByteArray() << true;
  }

  void variableThatNamesNothingUsable()
  {
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("authorities.pem"));
    if (exists) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(content);
    }
    if (exists || !content.isEmpty())
      qputenv(ExtraCertificates::kVariable, path.toUtf8());
    if (exists || !content.isEmpty())
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("names no readable PEM certificate")));
    QCOMPARE(ExtraCertificates::TrustFromEnvironment(), 0);
    QCOMPARE(QSslConfiguration::defaultConfiguration().caCertificates(), m_systemAuthorities);
  }

  void namedAuthorityIsTrusted()
  {
    // The network keeps a connection's configuration, so the fetches before
    // and after go to different servers, as an application run trusts once
    // at its start.
    LocalHttpsServer before;
    QVERIFY(before.listen());
    before.route(QStringLiteral("/"), LocalHttpServer::Response{200, "ok", "text/plain", {}, 0});
    QCOMPARE(fetchStatus(before), 0);

    LocalHttpsServer server;
    QVERIFY(server.listen());
    server.route(QStringLiteral("/"), LocalHttpServer::Response{200, "ok", "text/plain", {}, 0});

    qputenv(ExtraCertificates::kVariable,
            (qEnvironmentVariable("QUOR_SOURCE_DIR") + QStringLiteral("/tests/data/tls/localhost.crt")).toUtf8());
    QCOMPARE(ExtraCertificates::TrustFromEnvironment(), 1);
    QCOMPARE(fetchStatus(server), 200);
  }
};

QUOR_TEST_MAIN(tst_ExtraCertificates)
#include "tst_ExtraCertificates.moc"
