/*
 * Takes an exclusive flock on a lock file, polling without blocking until it succeeds or the wait
 * runs out.
 */
#include "FileLock.h"

#include <QElapsedTimer>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <ctime>

FileLock::FileLock(const QString &path, int timeoutMs)
{
  m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // If the file cannot be opened, locked() stays false.
  if (m_fd < 0)
    return;
  QElapsedTimer clock;
  clock.start();
  const timespec pause{0, 2 * 1000 * 1000};
  // Retries every 2 ms; closing the descriptor in the destructor releases the lock.
  while (!(m_locked = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0) && clock.elapsed() < timeoutMs)
    nanosleep(&pause, nullptr);
}

FileLock::~FileLock()
{
  if (m_fd >= 0)
    ::close(m_fd);
}
