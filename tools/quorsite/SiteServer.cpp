/*
 * Serves one HTTP request per connection. accept arms a head timer and a read handler. On each
 * read, readyForPlainRequest decides whether the bytes are a TLS greeting for the handshake or a
 * plain request. Plain bytes are gathered up to kMaxHeadBytes and searched for the end of the
 * head. respond checks the request line and asks SitePages for the answer; message frames it with
 * Content-Length and "Connection: close", and the socket is then closed.
 */
#include "SiteServer.h"

#include "SitePages.h"

#include <QHostAddress>
#include <QList>
#include <QSslSocket>
#include <QTimer>

#include <memory>

namespace {

QByteArray reason(int status)
{
  switch (status) {
  case 200: return "OK";
  case 400: return "Bad Request";
  case 404: return "Not Found";
  case 405: return "Method Not Allowed";
  case 431: return "Request Header Fields Too Large";
  // Any other status, such as 500 from SitePages, is named as an internal error.
  default: return "Internal Server Error";
  }
}

QByteArray message(const SitePages::Answer &answer, bool withBody)
{
  QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) + "\r\n";
  out += "Content-Type: " + answer.contentType + "\r\n";
  out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
  if (answer.status == 405)
    out += "Allow: GET, HEAD\r\n";
  out += "Connection: close\r\n\r\n";
  // HEAD gets the same headers, including the body's length, but no body.
  return withBody ? out + answer.body : out;
}

SitePages::Answer plain(int status)
{
  return {status, "text/plain; charset=UTF-8", reason(status) + '\n'};
}

// Where the head ends (after its empty line), or -1 while it goes on.
qsizetype headEnd(const QByteArray &data)
{
  // Both CRLF and bare LF line ends are taken: "GET / HTTP/1.1\r\n\r\n" ends at 18.
  const qsizetype crlf = data.indexOf("\r\n\r\n");
  if (crlf >= 0)
    return crlf + 4;
  const qsizetype lf = data.indexOf("\n\n");
  return lf >= 0 ? lf + 2 : -1;
}

// The whole answer to a request head (request line and header lines).
QByteArray respond(const QByteArray &head)
{
  // Only the first line counts, and trimmed drops its "\r". A target containing spaces splits into
  // more than three parts and gets a 400.
  const QList<QByteArray> requestLine = head.left(head.indexOf('\n')).trimmed().split(' ');
  if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
    return message(plain(400), true);
  const QByteArray &method = requestLine[0];
  if (method != "GET" && method != "HEAD")
    return message(plain(405), true);
  return message(SitePages::answer(requestLine[1]), method == "GET");
}

} // namespace

bool SiteServer::listen(quint16 port)
{
  QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
    // The cast relies on SiteListener creating every pending connection as a QSslSocket.
    while (QTcpSocket *socket = m_server.nextPendingConnection())
      accept(static_cast<QSslSocket *>(socket));
  });
  return m_server.listen(QHostAddress::LocalHost, port);
}

void SiteServer::useTls(const QSslCertificate &certificate, const QSslKey &key)
{
  m_certificate = certificate;
  m_key = key;
}

bool SiteServer::readyForPlainRequest(QSslSocket *socket) const
{
  // Without a certificate, or once encrypted, bytes are read as they arrive.
  if (socket->isEncrypted() || m_certificate.isNull())
    return true;
  if (socket->mode() != QSslSocket::UnencryptedMode)
    return false;  // the handshake is under way
  // A TLS record of a handshake begins with 22. The peek leaves the
  // greeting in the socket for the handshake to read.
  if (socket->peek(1) != QByteArray(1, char(0x16)))
    return true;
  socket->setLocalCertificate(m_certificate);
  socket->setPrivateKey(m_key);
  socket->setPeerVerifyMode(QSslSocket::VerifyNone);
  socket->startServerEncryption();
  return false;
}

void SiteServer::accept(QSslSocket *socket)
{
  QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  // The timer is a child of the socket, so it goes with it. If no full head arrives within
  // kHeadTimeoutMs, the connection is aborted.
  auto *timer = new QTimer(socket);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, socket, [socket] {
    socket->abort();
    socket->deleteLater();
  });
  timer->start(kHeadTimeoutMs);
  // A failed handshake ends the connection; the head timer stops waiting.
  QObject::connect(socket, &QSslSocket::sslErrors, socket, [socket] { socket->abort(); });
  auto received = std::make_shared<QByteArray>();
  QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, timer, received] {
    if (!timer->isActive() || !readyForPlainRequest(socket))
      return;  // answered already, or encrypted bytes come later
    *received += socket->read(kMaxHeadBytes + 1 - received->size());
    const qsizetype end = headEnd(*received);
    // While the head goes on and still fits, the handler waits for more with the timer running.
    if (end < 0 && received->size() <= kMaxHeadBytes)
      return;
    timer->stop();
    // Bytes past the head are left unread; a head over the limit gets 431.
    socket->write(end < 0 ? message(plain(431), true) : respond(received->left(end)));
    socket->disconnectFromHost();
  });
}
