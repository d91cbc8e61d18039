// An exclusive lock on a lock file, shared by every helper process: held
// while the object lives, and released by the system when a process that
// holds it is killed, so no stale lock is ever left behind.
#pragma once
#include <QString>

class FileLock
{
public:
  // Waits at most timeoutMs for the lock.
  FileLock(const QString &path, int timeoutMs);
  ~FileLock();
  FileLock(const FileLock &) = delete;
  FileLock &operator=(const FileLock &) = delete;

  bool locked() const { return m_locked; }

private:
  int m_fd = -1;
  bool m_locked = false;
};
