/*
 * Wraps each accepted descriptor in a plain-mode QSslSocket; a descriptor that fails is dropped.
 */
#include "SiteListener.h"

#include <QSslSocket>

void SiteListener::incomingConnection(qintptr descriptor)
{
  auto *socket = new QSslSocket(this);
  if (!socket->setSocketDescriptor(descriptor)) {
    delete socket;
    return;
  }
  addPendingConnection(socket);
}
