// The listening socket of the site stand-in: every connection it accepts is
// a QSslSocket in plain mode, so that the server can start encryption on it
// when the client greets with TLS.
#pragma once
#include <QTcpServer>

class SiteListener : public QTcpServer
{
protected:
  void incomingConnection(qintptr descriptor) override;
};
