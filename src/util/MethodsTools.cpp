#include "util/MethodsTools.h"

#include "app/App.h"
#include "app/Globals.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace MethodsTools {
namespace {

// ~/.cache/quorlight, private to the user; empty when it is not ours.
QString privateBase()
{
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/quorlight");
  QDir().mkpath(base);
  const QFileInfo info(base);
  if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid())
    return QString();
  if (!QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
    return QString();
  return base;
}

QString folderItem(const char *suffix)
{
  const QString base = privateBase();
  if (base.isEmpty())
    return QString();
  return base + QStringLiteral("/com.quorlight.quorlight.%1.").arg(App::NonReleaseVersion) + QLatin1String(suffix);
}

void folderCreate(QString &global, const char *suffix)
{
  if (!global.isEmpty() && QFileInfo(global).isDir())
    return;
  const QString folder = folderItem(suffix);
  if (folder.isEmpty())
    return;
  global = folder;
  const QFileInfo info(folder);
  if (info.isSymLink())
    return;  // never work in a folder that a link points to
  if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
    qWarning("Cannot create the folder %s", qPrintable(folder));
}

qint64 errorOf(int result)
{
  return result == 0 ? 0 : (errno != 0 ? errno : -1);
}

// Age of the entry itself (a link is not followed) in seconds; none when unknown.
std::optional<qint64> ageSeconds(const QString &path)
{
  struct stat st{};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
    return std::nullopt;
  return QDateTime::currentSecsSinceEpoch() - qint64(st.st_mtime);
}

// Deletes files (all, or those at least maxAgeHours old), then subfolders, then
// the folder itself when no error was met.
qint64 deleteTree(const QString &folder, bool goOn, std::optional<qint64> maxAgeHours)
{
  const QFileInfo root(folder);
  if (folder.isEmpty() || !root.exists() || root.isSymLink() || !root.isDir())
    return 0;
  const QFileInfoList entries = QDir(folder).entryInfoList(
    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
  QStringList files, folders;
  for (const QFileInfo &e : entries)
    (e.isDir() && !e.isSymLink() ? folders : files).append(e.absoluteFilePath());

  qint64 firstError = 0;
  auto note = [&](qint64 code) {
    if (code != 0 && firstError == 0)
      firstError = code;
    return code == 0 || goOn;
  };
  for (const QString &file : files) {
    if (maxAgeHours) {
      const auto age = ageSeconds(file);
      if (!age || *age < *maxAgeHours * 3600)
        continue;
    }
    errno = 0;
    if (!note(errorOf(::unlink(QFile::encodeName(file).constData()))))
      return firstError;
  }
  for (const QString &sub : folders) {
    if (!note(deleteTree(sub, goOn, maxAgeHours)))
      return firstError;
  }
  if (firstError != 0)
    return firstError;
  errno = 0;
  return errorOf(::rmdir(QFile::encodeName(folder).constData()));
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
  return deleteTree(folder, goOnAfterErrors, std::nullopt);
}

qint64 CacheFolderDelete(const QString &folder, bool goOnAfterErrors, qint64 ageHours)
{
  return deleteTree(folder, goOnAfterErrors, ageHours);
}

} // namespace MethodsTools
