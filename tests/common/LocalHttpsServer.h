// The local test server over TLS, for requests that the application makes
// with https (posters, OMDb). It presents the test certificate of
// tests/data/tls; a test trusts that certificate for its own process only:
//
//   LocalHttpsServer::TrustTestCertificate();
//   LocalHttpsServer server;
//   QVERIFY(server.listen());
//   server.route("/poster.jpg", response);
//   fetch(server.httpsUrl("/poster.jpg"));
#pragma once

#include "LocalHttpServer.h"

#include <QSslCertificate>
#include <QSslKey>

class LocalHttpsServer : public LocalHttpServer
{
  Q_OBJECT
public:
  explicit LocalHttpsServer(QObject *parent = nullptr);

  // https://127.0.0.1:<port><path>
  QUrl httpsUrl(const QString &path) const;
  // 127.0.0.1:<port>, for host settings.
  QString hostAndPort() const;

  // Adds the test certificate to the trusted ones of this process's default
  // TLS configuration.
  static void TrustTestCertificate();
  static QSslCertificate Certificate();

protected:
  QTcpSocket *acceptSocket(qintptr descriptor) override;

private:
  QSslCertificate m_certificate;
  QSslKey m_key;
};
