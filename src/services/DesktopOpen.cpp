#include "services/DesktopOpen.h"

#include "services/WebHosts.h"
#include "util/MethodsExtendsFiles.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace DesktopOpen {

bool OpenWithDefaultApp(const QString &path, bool bringToFront)
{
  if (path.isEmpty() || !QFileInfo::exists(path) || !MethodsExtends::fiFileHasDefaultApp(path, true))
    return false;
  if (fnOpenFile)
    fnOpenFile(path, bringToFront);
  else
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  return true;
}

bool OpenWebAddress(const QUrl &address)
{
  if (!WebHosts::IsWebAddress(address))
    return false;
  if (fnOpenUrl)
    fnOpenUrl(address);
  else
    QDesktopServices::openUrl(address);
  return true;
}

bool IsContextualClick(Qt::MouseButton button)
{
  return button == Qt::RightButton;
}

} // namespace DesktopOpen
