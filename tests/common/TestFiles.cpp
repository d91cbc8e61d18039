/*
 * Gives test files a chosen age: writeFile makes the file and its folders, then setAge moves its
 * access and modification times back by the hours asked.
 */
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace TestSupport {

void setAge(const QString &path, qint64 ageHours)
{
  // For example, ageHours 48 gives the current time minus 172800 seconds, used for both times.
  const time_t when = time(nullptr) - time_t(ageHours * 3600);
  const timespec times[2] = {{when, 0}, {when, 0}};
  if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) != 0)
    qFatal("cannot set the time of %s", qPrintable(path));
}

void writeFile(const QString &path, qint64 ageHours)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write("x") != 1)
    qFatal("cannot write %s", qPrintable(path));
  f.close();
  setAge(path, ageHours);
}

} // namespace TestSupport
