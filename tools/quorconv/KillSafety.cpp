/*
 * Keeps the child pid, up to eight paths and the last-words chunk in fixed static storage, which
 * the signal handler reads without allocating. remember and forget fill and clear path slots,
 * while setChild and setLastWords replace their values. install must run before any of this has an
 * effect on a signal.
 */
#include "KillSafety.h"

#include <QFile>

#include <atomic>
#include <csignal>
#include <cstring>

#include <unistd.h>

namespace KillSafety {
namespace {

// When all eight slots are in use, a further path is silently not tracked.
constexpr int kSlots = 8;
// Paths of 4096 bytes or more are not remembered, and last words longer than 4096 bytes are cut to
// that length.
constexpr int kPathBytes = 4096;

std::atomic<pid_t> g_child{0};
char g_paths[kSlots][kPathBytes];
std::atomic<bool> g_used[kSlots];
char g_lastWords[kPathBytes];
std::atomic<size_t> g_lastWordsSize{0};

void onEnd(int signal)
{
  const pid_t child = g_child.load();
  if (child > 0)
    ::kill(child, SIGKILL);
  for (int i = 0; i < kSlots; ++i) {
    if (g_used[i].load())
      ::unlink(g_paths[i]);
  }
  // After SIGPIPE, standard output is a closed pipe, so no last words are written.
  if (const size_t size = g_lastWordsSize.load(); size > 0 && signal != SIGPIPE) {
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, g_lastWords, size);
  }
  ::_exit(128 + signal);
}

} // namespace

void install()
{
  struct sigaction action{};
  action.sa_handler = onEnd;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE})
    sigaction(signal, &action, nullptr);
}

void setChild(pid_t pid)
{
  g_child.store(pid);
}

void remember(const QString &path)
{
  const QByteArray bytes = QFile::encodeName(path);
  if (bytes.size() >= kPathBytes)
    return;
  for (int i = 0; i < kSlots; ++i) {
    if (!g_used[i].load()) {
      // The +1 also copies the QByteArray's terminating null byte, so the handler can pass the
      // slot to unlink as a C string.
      std::memcpy(g_paths[i], bytes.constData(), size_t(bytes.size()) + 1);
      // The flag is set only after the bytes are in place, so the handler never sees a flagged
      // slot with an incomplete path.
      g_used[i].store(true);
      return;
    }
  }
}

void forget(const QString &path)
{
  const QByteArray bytes = QFile::encodeName(path);
  for (int i = 0; i < kSlots; ++i) {
    // Every slot that holds the path is cleared, so a path remembered twice is forgotten by one
    // call.
    if (g_used[i].load() && bytes == QByteArrayView(g_paths[i]))
      g_used[i].store(false);
  }
}

void setLastWords(const QByteArray &chunk)
{
  const size_t size = size_t(qMin<qsizetype>(chunk.size(), kPathBytes));
  std::memcpy(g_lastWords, chunk.constData(), size);
  g_lastWordsSize.store(size);
}

} // namespace KillSafety
