// A small HTTP/1.1 server on 127.0.0.1 for the site stand-in: one request per
// connection (GET or HEAD), answered by SitePages and closed. A request head
// that is too long, malformed or does not arrive in time is refused.
//
// Given a certificate, the same port also speaks https: a connection that
// opens with a TLS greeting is encrypted, any other is served as plain http.
// The application asks for posters over https and for the rest over http,
// so one address serves both.
#pragma once
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

#include "SiteListener.h"

class QSslSocket;

class SiteServer
{
public:
  // The longest request head taken, and how long a connection may take to
  // send it (milliseconds).
  static constexpr qsizetype kMaxHeadBytes = 16 * 1024;
  static constexpr int kHeadTimeoutMs = 10000;

  // Listens on 127.0.0.1 at the port (0 = any free port); false when the
  // port cannot be taken.
  bool listen(quint16 port);
  // Makes the port speak https too, with this certificate and key.
  void useTls(const QSslCertificate &certificate, const QSslKey &key);
  quint16 port() const { return m_server.serverPort(); }
  QString errorString() const { return m_server.errorString(); }

private:
  void accept(QSslSocket *socket);
  // Starts the encryption when the first bytes are a TLS greeting; true
  // when the plain request can be read now.
  bool readyForPlainRequest(QSslSocket *socket) const;

  SiteListener m_server;
  QSslCertificate m_certificate;
  QSslKey m_key;
};
