// quorsite: the stand-in of the service's web site. Serves the subtitle
// preview pages that the application fetches, and plain pages for the
// site's other addresses, drawn posters and title suggestions, from the catalogue that QUOROS_CATALOGUE names.
//   quorsite <port> [<certificate.pem> <key.pem>]
//       listens on 127.0.0.1 (0 = any free port) and prints the port it took
//       on standard output; with a certificate and its key the same port
//       answers https as well as http (posters are asked for over https).
#include "CatalogueSource.h"
#include "SiteServer.h"

#include <QFile>
#include <QGuiApplication>
#include <QSslCertificate>
#include <QSslKey>

#include <cstdio>

namespace {

QByteArray readPem(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.read(64 * 1024) : QByteArray();
}

// The certificate and key (elliptic curve or RSA) in the two files; false
// when either cannot be read.
bool loadTls(const QString &certificatePath, const QString &keyPath, SiteServer &server)
{
  const QSslCertificate certificate(readPem(certificatePath), QSsl::Pem);
  const QByteArray keyPem = readPem(keyPath);
  QSslKey key(keyPem, QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
  if (key.isNull())
    key = QSslKey(keyPem, QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey);
  if (certificate.isNull() || key.isNull())
    return false;
  server.useTls(certificate, key);
  return true;
}

} // namespace

int main(int argc, char *argv[])
{
  // The posters are painted with fonts, which need a GUI application; it
  // shows no window, so it runs on the offscreen platform.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  bool ok = false;
  const uint port = args.value(0).toUInt(&ok);
  if ((args.size() != 1 && args.size() != 3) || !ok || port > 65535) {
    std::fprintf(stderr, "usage: quorsite <port> [<certificate.pem> <key.pem>]   (0 = any free port)\n");
    return 2;
  }
  Catalogue catalogue;
  QString error;
  if (!CatalogueSource::load(catalogue, error)) {
    std::fprintf(stderr, "quorsite: %s\n", qPrintable(error));
    return 1;
  }
  SiteServer server;
  if (args.size() == 3 && !loadTls(args[1], args[2], server)) {
    std::fprintf(stderr, "quorsite: cannot read the certificate or its key\n");
    return 1;
  }
  if (!server.listen(quint16(port))) {
    std::fprintf(stderr, "quorsite: cannot listen on 127.0.0.1:%u: %s\n", port, qPrintable(server.errorString()));
    return 1;
  }
  std::printf("%u\n", unsigned(server.port()));
  std::fflush(stdout);
  std::fprintf(stderr, "quorsite: serving %s at http://127.0.0.1:%u/\n", qPrintable(CatalogueSource::path()),
               unsigned(server.port()));
  return app.exec();
}
