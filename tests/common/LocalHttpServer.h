// A small HTTP/1.1 server on 127.0.0.1 for tests: the application's web
// requests (posters, episode lists, preview pages, version checks) are
// answered from routes that a test sets, so no test reaches the internet.
// It runs in the test's own thread; answers go out while the test waits
// with QTRY_* or QSignalSpy::wait. Bytes that are no HTTP request are
// answered with 400 and the connection closed.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

class QTcpSocket;

class LocalHttpServer : public QObject
{
  Q_OBJECT
public:
  struct Request
  {
    QByteArray method;
    QString path;       // without the query
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
  };

  struct Response
  {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/html; charset=utf-8";
    QList<QPair<QByteArray, QByteArray>> headers;
    int delayMs = 0;  // wait this long before answering
    // When set, the body goes out one byte at a time, this many milliseconds
    // apart, after the headers (which announce the whole length): a server
    // that keeps a connection busy without ever going quiet.
    int dripMs = 0;
  };

  using Handler = std::function<Response(const Request &)>;

  explicit LocalHttpServer(QObject *parent = nullptr);

  // Starts listening on a free port of 127.0.0.1.
  bool listen();
  quint16 port() const;
  // http://127.0.0.1:<port><path>
  QUrl url(const QString &path) const;

  // Answers requests for exactly this path (query ignored).
  void route(const QString &path, const Response &response);
  void route(const QString &path, Handler handler);
  // Answers every path that has no route; the default is 404.
  void setFallback(Handler handler);

  // Every request received so far, in arrival order.
  QList<Request> requests() const { return m_requests; }
  int requestCount(const QString &path) const;

signals:
  void requestReceived(const QString &path);

protected:
  // Subclasses (a TLS variant) may wrap the socket before it is read.
  virtual QTcpSocket *acceptSocket(qintptr descriptor);

private:
  class Listener;
  void onConnection(qintptr descriptor);
  void onReadyRead(QTcpSocket *socket);
  bool parseRequest(QByteArray &buffer, Request &request) const;
  void answer(QTcpSocket *socket, const Request &request);
  static QByteArray serialize(const Response &response);
  static QByteArray headersOf(const Response &response);
  void drip(QTcpSocket *socket, const QByteArray &body, int intervalMs);

  Listener *m_listener;
  QHash<QString, Handler> m_routes;
  Handler m_fallback;
  QList<Request> m_requests;
  QHash<QTcpSocket *, QByteArray> m_buffers;
};
