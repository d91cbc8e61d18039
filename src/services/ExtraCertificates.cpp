/*
 * Reads the PEM file named by the environment variable and adds its certificates to the
 * process-wide default TLS configuration, so connections made afterwards trust them alongside the
 * system's.
 */
#include "services/ExtraCertificates.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace ExtraCertificates {

namespace {
// A bundle of a few certificates; anything much larger is not one.
constexpr qint64 kMaxFileBytes = 1024 * 1024;
}

int TrustFromEnvironment()
{
  const QString path = qEnvironmentVariable(kVariable);
  if (path.isEmpty())
    return 0;
  QFile file(path);
  QList<QSslCertificate> certificates;
  // An unopenable file or one over 1 MiB leaves the list empty, which is then reported the same
  // way as a file holding no PEM certificate.
  if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxFileBytes)
    certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
  if (certificates.isEmpty()) {
    qWarning("%s names no readable PEM certificate; only the system's authorities are trusted", kVariable);
    return 0;
  }
  QSslConfiguration config = QSslConfiguration::defaultConfiguration();
  config.addCaCertificates(certificates);
  QSslConfiguration::setDefaultConfiguration(config);
  return int(certificates.size());
}

} // namespace ExtraCertificates
