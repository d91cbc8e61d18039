#include "util/FolderTree.h"

#include <QFile>

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

struct FolderTree::Walk
{
  bool goOn;
  std::optional<qint64> minAgeHours;
  time_t now;

  bool oldEnough(const struct stat &st) const
  {
    if (!minAgeHours)
      return true;
    return static_cast<qint64>(now) >= static_cast<qint64>(st.st_mtime) + *minAgeHours * 3600;
  }

  // Walks the open folder fd (which this takes over) and then removes the
  // folder itself, named name inside parentFd.
  int run(int fd, int parentFd, const char *name) const
  {
    std::vector<std::string> files, folders;
    const int listError = list(fd, files, folders);
    if (listError != 0) {
      ::close(fd);
      return listError;
    }

    int first = 0;
    auto note = [&](int code) {
      if (code != 0 && first == 0)
        first = code;
      return code != 0 && !goOn;
    };

    for (const std::string &f : files) {
      struct stat st;
      if (::fstatat(fd, f.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (note(errno == ENOENT ? 0 : errno))
          break;
        continue;
      }
      if (!oldEnough(st))
        continue;
      // A file that vanished meanwhile is as good as deleted.
      if (note(::unlinkat(fd, f.c_str(), 0) == 0 || errno == ENOENT ? 0 : errno))
        break;
    }
    if (first == 0 || goOn) {
      for (const std::string &d : folders) {
        const int sub = ::openat(fd, d.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (note(sub < 0 ? errno : run(sub, fd, d.c_str())))
          break;
      }
    }
    ::close(fd);
    if (first != 0)
      return first;
    return ::unlinkat(parentFd, name, AT_REMOVEDIR) == 0 ? 0 : errno;
  }

  // Sorts the entries into files (links, sockets and the like included) and
  // real folders, each in listing order.
  static int list(int fd, std::vector<std::string> &files, std::vector<std::string> &folders)
  {
    const int dupFd = ::dup(fd);
    if (dupFd < 0)
      return errno;
    DIR *dir = ::fdopendir(dupFd);
    if (!dir) {
      const int e = errno;
      ::close(dupFd);
      return e;
    }
    errno = 0;
    while (struct dirent *ent = ::readdir(dir)) {
      const char *n = ent->d_name;
      if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
        continue;
      unsigned char type = ent->d_type;
      if (type == DT_UNKNOWN) {
        struct stat st;
        if (::fstatat(fd, n, &st, AT_SYMLINK_NOFOLLOW) == 0)
          type = S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
      }
      (type == DT_DIR ? folders : files).emplace_back(n);
      errno = 0;
    }
    const int e = errno;
    ::closedir(dir);
    return e;
  }
};

int FolderTree::remove(const QString &folder, bool goOnAfterErrors, std::optional<qint64> minAgeHours)
{
  if (folder.isEmpty())
    return 0;
  const QByteArray path = QFile::encodeName(folder);
  struct stat st;
  if (::lstat(path.constData(), &st) != 0)
    return errno == ENOENT ? 0 : errno;
  if (S_ISLNK(st.st_mode))
    return ELOOP;
  if (!S_ISDIR(st.st_mode))
    return ENOTDIR;

  const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    return errno;
  // The folder itself is removed by its path, relative to the current folder
  // when the path is relative.
  const Walk walk{goOnAfterErrors, minAgeHours, ::time(nullptr)};
  return walk.run(fd, AT_FDCWD, path.constData());
}
