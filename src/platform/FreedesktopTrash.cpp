#include "platform/FreedesktopTrash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder of this user's, made with mode 0700 when missing. A Trash folder
// that is a link or belongs to somebody else is not used.
bool ensureFolder(const QByteArray &path)
{
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
    return false;
  struct stat st;
  return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

bool ensureTrash(const QByteArray &trash)
{
  return ensureFolder(trash) && ensureFolder(trash + "/files") && ensureFolder(trash + "/info");
}

QByteArray baseName(const QByteArray &item)
{
  QByteArray path = item;
  while (path.size() > 1 && path.endsWith('/'))
    path.chop(1);
  return path.mid(path.lastIndexOf('/') + 1);
}

// Claims a name in info/ that no other item holds, by creating its
// .trashinfo exclusively: two programs trashing the same name at once get
// two names. Answers the name, or empty when none could be claimed.
QByteArray claimName(const QByteArray &trash, const QByteArray &base, int &fd)
{
  for (int attempt = 1; attempt < 10000; ++attempt) {
    QByteArray name = base;
    if (attempt > 1) {
      const int dot = base.lastIndexOf('.');
      const QByteArray suffix = " " + QByteArray::number(attempt);
      name = dot > 0 ? base.left(dot) + suffix + base.mid(dot) : base + suffix;
    }
    const QByteArray info = trash + "/info/" + name + ".trashinfo";
    struct stat st;
    if (::lstat((trash + "/files/" + name).constData(), &st) == 0)
      continue;
    fd = ::open(info.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
      return name;
    if (errno != EEXIST)
      return QByteArray();
  }
  return QByteArray();
}

bool writeAll(int fd, const QByteArray &data)
{
  qsizetype done = 0;
  while (done < data.size()) {
    const ssize_t written = ::write(fd, data.constData() + done, size_t(data.size() - done));
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    done += written;
  }
  return true;
}

} // namespace

FreedesktopTrash::FreedesktopTrash(const QString &dataHome) : m_dataHome(dataHome) {}

QString FreedesktopTrash::homeTrash() const
{
  const QString home = m_dataHome.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                            : m_dataHome;
  if (home.isEmpty() || !QDir::isAbsolutePath(home) || !QDir().mkpath(home))
    return QString();
  return QDir::cleanPath(home) + QLatin1String("/Trash");
}

Trash::Result FreedesktopTrash::trash(const QString &path)
{
  if (path.isEmpty())
    return Result::NotMoved;
  const QString absolute = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
  const QByteArray item = QFile::encodeName(absolute);
  struct stat st;
  if (::lstat(item.constData(), &st) != 0)
    return Result::NotMoved;

  const QString home = homeTrash();
  const QByteArray homeBin = QFile::encodeName(home);
  struct stat trashSt;
  if (home.isEmpty() || !ensureTrash(homeBin) || ::stat(homeBin.constData(), &trashSt) != 0)
    return Result::NoTrash;
  // The home Trash takes what lies on its own volume; an item elsewhere
  // would have to be copied, so it goes to its volume's Trash instead.
  if (trashSt.st_dev == st.st_dev)
    return moveInto(item, homeBin, item);
  const QString root = QStorageInfo(absolute).rootPath();
  if (root.isEmpty() || root == QLatin1String("/"))
    return Result::NoTrash;
  const QByteArray top = QFile::encodeName(QDir::cleanPath(root));
  const QByteArray trash = top + "/.Trash-" + QByteArray::number(::geteuid());
  if (!item.startsWith(top + '/') || !ensureTrash(trash))
    return Result::NoTrash;
  return moveInto(item, trash, item.mid(top.size() + 1));
}

Trash::Result FreedesktopTrash::moveInto(const QByteArray &item, const QByteArray &trash, const QByteArray &infoPath)
{
  int fd = -1;
  const QByteArray name = claimName(trash, baseName(item), fd);
  if (name.isEmpty())
    return Result::NotMoved;
  const QByteArray infoFile = trash + "/info/" + name + ".trashinfo";
  const QByteArray info = "[Trash Info]\nPath=" + infoPath.toPercentEncoding("/")
                          + "\nDeletionDate="
                          + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1()
                          + "\n";
  const bool written = writeAll(fd, info);
  ::close(fd);
  if (!written || std::rename(item.constData(), (trash + "/files/" + name).constData()) != 0) {
    ::unlink(infoFile.constData());
    return Result::NotMoved;
  }
  return Result::Moved;
}
