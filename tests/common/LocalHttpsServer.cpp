/*
 * Serves the same routes over TLS. The certificate and EC key are read from tests/data/tls under
 * QUOR_SOURCE_DIR. The acceptSocket override wraps each connection in a QSslSocket and starts the
 * server handshake, and the base class then reads the decrypted bytes.
 */
#include "LocalHttpsServer.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslSocket>

namespace {

QByteArray readTestFile(const char *name)
{
  // A missing file yields empty bytes, and so a null certificate or key.
  QFile file(qEnvironmentVariable("QUOR_SOURCE_DIR") + QStringLiteral("/tests/data/tls/") + QLatin1String(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

LocalHttpsServer::LocalHttpsServer(QObject *parent)
  : LocalHttpServer(parent), m_certificate(Certificate()),
    m_key(readTestFile("localhost.key"), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey)
{
}

QUrl LocalHttpsServer::httpsUrl(const QString &path) const
{
  return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port()).arg(path));
}

QString LocalHttpsServer::hostAndPort() const
{
  return QStringLiteral("127.0.0.1:%1").arg(port());
}

QSslCertificate LocalHttpsServer::Certificate()
{
  return QSslCertificate(readTestFile("localhost.crt"), QSsl::Pem);
}

void LocalHttpsServer::TrustTestCertificate()
{
  QSslConfiguration config = QSslConfiguration::defaultConfiguration();
  config.addCaCertificate(Certificate());
  QSslConfiguration::setDefaultConfiguration(config);
}

QTcpSocket *LocalHttpsServer::acceptSocket(qintptr descriptor)
{
  auto *socket = new QSslSocket(this);
  // On failure the socket is freed and null returned, which makes the base class ignore the
  // connection.
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    return nullptr;
  }
  socket->setLocalCertificate(m_certificate);
  socket->setPrivateKey(m_key);
  // Clients are not asked for a certificate.
  socket->setPeerVerifyMode(QSslSocket::VerifyNone);
  socket->startServerEncryption();
  return socket;
}
