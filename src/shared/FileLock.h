// An exclusive lock on a lock file, shared by every process that takes it
// (the stand-in helpers, and the application's TV library index): held while
// the object lives, and released by the system when a process that holds it
// is killed, so no stale lock is ever left behind.
#pragma once
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <ctime>

class FileLock
{
public:
  // Waits at most timeoutMs for the lock.
  FileLock(const QString &path, int timeoutMs)
  {
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0)
      return;
    QElapsedTimer clock;
    clock.start();
    const timespec pause{0, 2 * 1000 * 1000};
    while (!(m_locked = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0) && clock.elapsed() < timeoutMs)
      nanosleep(&pause, nullptr);
  }
  ~FileLock()
  {
    if (m_fd >= 0)
      ::close(m_fd);
  }
  FileLock(const FileLock &) = delete;
  FileLock &operator=(const FileLock &) = delete;

  bool locked() const { return m_locked; }

private:
  int m_fd = -1;
  bool m_locked = false;
};
