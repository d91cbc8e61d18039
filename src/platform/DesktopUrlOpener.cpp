/*
 * Hands each address to Qt's desktop services and answers their result.
 */
#include "platform/DesktopUrlOpener.h"

#include <QDesktopServices>

bool DesktopUrlOpener::open(const QUrl &address)
{
  return QDesktopServices::openUrl(address);
}
