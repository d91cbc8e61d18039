// Working-folder functions of MethodsTools: the temporary and cache folders
// of this build, their deletion and the purge of old cache files.
#include "util/MethodsTools.h"

#include "state/AppInfo.h"
#include "state/Globals.h"
#include "util/FolderTree.h"
#include "platform/PrivateFolder.h"

#include <QFileInfo>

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
// folder that is ours alone.
void folderCreate(QString &global, const char *suffix)
{
  if (!global.isEmpty() && QFileInfo(global).isDir() && !QFileInfo(global).isSymLink())
    return;
  const QString folder = folderItem(suffix);
  if (folder.isEmpty())
    return;
  global = folder;
  PrivateFolder::ensure(folder);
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

void TempFolderCreate()
{
  folderCreate(Globals::fiGlbTempFolder, "temp");
}

void CacheFolderCreate()
{
  folderCreate(Globals::fiGlbCacheFolder, "cache");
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
