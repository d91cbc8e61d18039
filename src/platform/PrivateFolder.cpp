/*
 * Creates and checks per-user folders with POSIX calls, so that a link or a foreign owner is seen
 * rather than followed.
 */
#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFolder {
namespace {

// A real folder of this user, closed to everybody else.
bool isPrivateFolder(const QByteArray &path, bool narrowIfOurs)
{
  struct stat st;
  // lstat rather than stat, so a symbolic link to a folder is refused instead of being checked
  // through.
  if (::lstat(path.constData(), &st) != 0)
    return false;
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    return false;
  // No group or other bits means the folder is already private; a mode such as 0755 is narrowed to
  // 0700.
  if ((st.st_mode & 077) == 0)
    return true;
  return narrowIfOurs && ::chmod(path.constData(), 0700) == 0;
}

} // namespace

bool ensure(const QString &path)
{
  if (path.isEmpty())
    return false;
  const QByteArray native = QFile::encodeName(path);
  // EEXIST goes on to the checks, so an existing folder is judged like a new one.
  if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
    return false;
  return isPrivateFolder(native, true);
}

QString base()
{
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (cache.isEmpty() || !QDir::isAbsolutePath(cache) || !QDir().mkpath(cache))
    return QString();
  const QString candidate = cache + QLatin1String("/quorlight");
  return ensure(candidate) ? candidate : QString();
}

} // namespace PrivateFolder
