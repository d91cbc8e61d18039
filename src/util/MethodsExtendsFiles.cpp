#include "util/MethodsExtendsFiles.h"

#include "platform/DefaultApplication.h"
#include "platform/DesktopServices.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace MethodsExtends {
namespace {

QString canonicalOrSelf(const QString &path)
{
  const QString canonical = QFileInfo(path).canonicalFilePath();
  return canonical.isEmpty() ? path : canonical;
}

} // namespace

bool fiFileHasDefaultApp(const QString &file, bool excludeSelf)
{
  if (file.isEmpty())
    return false;
  const QString application = Platform::defaultApplication().applicationFor(file);
  if (application.isEmpty())
    return false;
  if (!excludeSelf)
    return true;
  // This program counts as none: its executable lies at or below the path
  // of the application found (a plain prefix test, ignoring case).
  const QString self = canonicalOrSelf(QCoreApplication::applicationFilePath());
  return !self.startsWith(canonicalOrSelf(application), Qt::CaseInsensitive);
}

} // namespace MethodsExtends
