// Working-folder functions of MethodsTools: the temporary and cache folders
// of this build, their deletion and the purge of old cache files.
#include "util/MethodsTools.h"

#include "state/AppInfo.h"
#include "state/Globals.h"
#include "util/FolderTree.h"
#include "platform/PrivateFolder.h"


namespace MethodsTools {
namespace {

QString folderItem(const char *suffix)
{
  const QString base = PrivateFolder::base();
  if (base.isEmpty())
    return QString();
  return base + QStringLiteral("/com.quorlight.quorlight.%1.").arg(AppInfo::Version.NonReleaseVersion)
         + QLatin1String(suffix);
}

// The global is only ever set to the complete folder path, and only to a
// folder that is ours alone; when that cannot be had it is left empty, and
// every caller that would write there fails instead of writing to a shared
// place.
bool folderCreate(QString &global, const char *suffix)
{
  const QString folder = folderItem(suffix);
  if (!PrivateFolder::ensure(folder)) {
    global.clear();
    qWarning("The %s folder %s cannot be made private to this user; the work that needs it is not done.", suffix,
             qPrintable(folder.isEmpty() ? QStringLiteral("(no private base)") : folder));
    return false;
  }
  global = folder;
  return true;
}

} // namespace

QString TempFolderItem()
{
  return folderItem("temp");
}

QString CacheFolderItem()
{
  return folderItem("cache");
}

bool TempFolderCreate()
{
  return folderCreate(Globals::fiGlbTempFolder, "temp");
}

bool CacheFolderCreate()
{
  return folderCreate(Globals::fiGlbCacheFolder, "cache");
}

qint64 TempFolderDelete(const QString &folder, bool goOnAfterErrors)
{
  return FolderTree::remove(folder, goOnAfterErrors);
}

qint64 CacheFolderDelete(const QString &folder, bool goOnAfterErrors, qint64 ageHours)
{
  return FolderTree::remove(folder, goOnAfterErrors, ageHours);
}

} // namespace MethodsTools
