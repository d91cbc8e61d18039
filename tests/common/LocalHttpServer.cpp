/*
 * Runs a loopback HTTP server for tests. The Listener hands each new descriptor to onConnection,
 * which gets a socket from the virtual acceptSocket and reads through onReadyRead. Bytes gather in
 * a per-socket buffer until parseRequest can cut a whole request off it. answer then records the
 * request, picks the exact-path route or the fallback, and writes the response at once, after
 * delayMs, or byte by byte when dripMs is set. Every response closes its connection.
 */
#include "LocalHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>

// QTcpServer that hands the raw descriptor back, so a subclass of the
// server can choose the kind of socket.
class LocalHttpServer::Listener : public QTcpServer
{
public:
  // Parented to the owner, so the listener goes away with the server.
  explicit Listener(LocalHttpServer *owner) : QTcpServer(owner), m_owner(owner) {}

protected:
  void incomingConnection(qintptr descriptor) override { m_owner->onConnection(descriptor); }

private:
  LocalHttpServer *m_owner;
};

LocalHttpServer::LocalHttpServer(QObject *parent)
  : QObject(parent), m_listener(new Listener(this))
{
  // Default answer for paths without a route, until setFallback replaces it.
  m_fallback = [](const Request &) {
    Response r;
    r.status = 404;
    r.body = "not found";
    return r;
  };
}

bool LocalHttpServer::listen()
{
  // Port 0 lets the system pick a free port; port() reads back the one it chose.
  return m_listener->listen(QHostAddress::LocalHost, 0);
}

quint16 LocalHttpServer::port() const
{
  return m_listener->serverPort();
}

QUrl LocalHttpServer::url(const QString &path) const
{
  return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

void LocalHttpServer::route(const QString &path, const Response &response)
{
  // The response is captured by value, so every request on this path gets the same copy.
  route(path, [response](const Request &) { return response; });
}

void LocalHttpServer::route(const QString &path, Handler handler)
{
  // A second route for the same path replaces the first.
  m_routes.insert(path, std::move(handler));
}

void LocalHttpServer::setFallback(Handler handler)
{
  m_fallback = std::move(handler);
}

int LocalHttpServer::requestCount(const QString &path) const
{
  int n = 0;
  for (const Request &r : m_requests)
    n += r.path == path ? 1 : 0;
  return n;
}

QTcpSocket *LocalHttpServer::acceptSocket(qintptr descriptor)
{
  auto *socket = new QTcpSocket(this);
  socket->setSocketDescriptor(descriptor);
  return socket;
}

void LocalHttpServer::onConnection(qintptr descriptor)
{
  // acceptSocket may return null (the TLS variant does when it cannot take the descriptor);
  // nothing is connected then.
  QTcpSocket *socket = acceptSocket(descriptor);
  if (!socket)
    return;
  connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
  // On disconnect the socket's unfinished bytes are dropped and the socket is deleted later.
  connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
    m_buffers.remove(socket);
    socket->deleteLater();
  });
}

void LocalHttpServer::onReadyRead(QTcpSocket *socket)
{
  // The buffer outlives this call, so a request split over several reads is joined here.
  QByteArray &buffer = m_buffers[socket];
  buffer += socket->readAll();
  // Bytes that cannot start a request (a TLS greeting to this plain server)
  // get a 400 and the end of the connection at once, as from a real server,
  // so that the client's attempt ends instead of waiting for its time-out.
  if (!buffer.isEmpty() && !(buffer.at(0) >= 'A' && buffer.at(0) <= 'Z')) {
    buffer.clear();
    socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket->disconnectFromHost();
    return;
  }
  Request request;
  // Takes every complete request in the buffer, so several requests that arrive in one read are
  // each answered.
  while (parseRequest(buffer, request))
    answer(socket, request);
}

// Takes one complete request off the front of the buffer.
bool LocalHttpServer::parseRequest(QByteArray &buffer, Request &request) const
{
  // Without the blank line the headers are incomplete; the bytes stay for the next read.
  const int headerEnd = buffer.indexOf("\r\n\r\n");
  if (headerEnd < 0)
    return false;
  const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
  // For "GET /a?b=1 HTTP/1.1" the method is "GET", the target "/a?b=1", the path "/a" and the
  // query b=1.
  const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
  request = Request();
  request.method = first.value(0);
  const QUrl target(QString::fromUtf8(first.value(1)));
  request.path = target.path();
  request.query = QUrlQuery(target);
  for (int i = 1; i < lines.size(); ++i) {
    const int colon = lines[i].indexOf(':');
    // colon > 0 skips lines without a name; a repeated header keeps its last value.
    if (colon > 0)
      request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
  }
  // A missing or non-numeric Content-Length counts as 0.
  const int length = request.headers.value("content-length", "0").toInt();
  // With headerEnd 40 and length 10, 54 bytes must be buffered; until then the headers are parsed
  // again on the next read.
  if (buffer.size() < headerEnd + 4 + length)
    return false;
  request.body = buffer.mid(headerEnd + 4, length);
  // Drops the consumed bytes so the next request starts at the front.
  buffer.remove(0, headerEnd + 4 + length);
  return true;
}

void LocalHttpServer::answer(QTcpSocket *socket, const Request &request)
{
  // Recorded before the handler runs, so requests() and requestCount see it even while a delayed
  // answer waits.
  m_requests.append(request);
  emit requestReceived(request.path);
  const Handler handler = m_routes.value(request.path, m_fallback);
  const Response response = handler(request);
  const QByteArray bytes = serialize(response);
  // The socket can disconnect and be deleted before a delayed send runs; the guard turns that send
  // into nothing.
  QPointer<QTcpSocket> guard(socket);
  auto send = [this, guard, bytes, response] {
    if (!guard)
      return;
    // Headers go out first, then the body byte by byte; the connection stays open until drip ends
    // it.
    if (response.dripMs > 0) {
      guard->write(headersOf(response));
      drip(guard, response.body, response.dripMs);
      return;
    }
    guard->write(bytes);
    guard->disconnectFromHost();
  };
  // The timer's context is the server, so a delayed send is dropped if the server is destroyed
  // first.
  if (response.delayMs > 0)
    QTimer::singleShot(response.delayMs, this, send);
  else
    send();
}

// Sends the body's bytes one by one; the timer goes with the socket.
void LocalHttpServer::drip(QTcpSocket *socket, const QByteArray &body, int intervalMs)
{
  // Parented to the socket, so the timer dies with it; the counter is shared because the lambda is
  // copied.
  auto *timer = new QTimer(socket);
  auto sent = std::make_shared<qsizetype>(0);
  connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent] {
    // Disconnects once the whole body is out: 3 bytes at 10 ms go out at 10, 20 and 30 ms, and the
    // disconnect comes at 40 ms.
    if (*sent >= body.size()) {
      timer->stop();
      socket->disconnectFromHost();
      return;
    }
    socket->write(body.mid((*sent)++, 1));
  });
  timer->start(intervalMs);
}

QByteArray LocalHttpServer::serialize(const Response &response)
{
  return headersOf(response) + response.body;
}

QByteArray LocalHttpServer::headersOf(const Response &response)
{
  // The reason phrase is always "Status", whatever the code.
  QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
  out += "Content-Type: " + response.contentType + "\r\n";
  // The length counts the whole body, even when it is dripped.
  out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
  out += "Connection: close\r\n";
  for (const auto &h : response.headers)
    out += h.first + ": " + h.second + "\r\n";
  out += "\r\n";
  return out;
}
