// A small HTTP/1.1 server on 127.0.0.1 for the site stand-in: one request per
// connection (GET or HEAD), answered by SitePages and closed. A request head
// that is too long, malformed or does not arrive in time is refused.
#pragma once
#include <QString>
#include <QTcpServer>

class QTcpSocket;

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
  quint16 port() const { return m_server.serverPort(); }
  QString errorString() const { return m_server.errorString(); }

private:
  void accept(QTcpSocket *socket);

  QTcpServer m_server;
};
