// A limit on the size of every file the test process writes, while the
// object lives: a write past it fails with "File too large" (EFBIG), as a
// write on a full disk fails with "No space left on device", without root or
// a small file system. SIGXFSZ, which the limit would otherwise send, is
// ignored meanwhile. The limit holds for every file (logs and preferences
// too) and children started meanwhile inherit it: keep the window short,
// after any helper has answered and before the write under test.
#pragma once
#include <QtGlobal>

#include <csignal>
#include <sys/resource.h>

class FileSizeLimit
{
public:
  explicit FileSizeLimit(qint64 bytes)
  {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    m_ignoring = ::sigaction(SIGXFSZ, &ignore, &m_oldAction) == 0;
    m_limited = m_ignoring && ::getrlimit(RLIMIT_FSIZE, &m_old) == 0;
    rlimit lower = m_old;
    lower.rlim_cur = rlim_t(bytes);
    m_limited = m_limited && ::setrlimit(RLIMIT_FSIZE, &lower) == 0;
  }
  ~FileSizeLimit()
  {
    // Only what was changed is put back.
    if (m_limited)
      ::setrlimit(RLIMIT_FSIZE, &m_old);
    if (m_ignoring)
      ::sigaction(SIGXFSZ, &m_oldAction, nullptr);
  }
  FileSizeLimit(const FileSizeLimit &) = delete;
  FileSizeLimit &operator=(const FileSizeLimit &) = delete;

  bool isSet() const { return m_limited; }

private:
  rlimit m_old = {};
  struct sigaction m_oldAction = {};
  bool m_ignoring = false;
  bool m_limited = false;
};
