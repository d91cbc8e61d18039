/*
 * Runs the "start" request on Linux through /proc and POSIX calls. run checks the name, resolves
 * the executable in the parent of the helper's folder, lists this user's other processes of that
 * executable, then forks; the child detaches, polls those processes until they are gone or the
 * limit passes, then replaces itself with the program. The parent returns at once and writes an
 * answer only when the fork fails.
 */
#include "StartRequest.h"

#include "AnswerWriter.h"
#include "Request.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <ctime>
#include <vector>

namespace {

constexpr int kDefaultWaitLimitMs = 30000;
constexpr int kPollMs = 100;

// QUOROS_START_WAIT_MS (a test control) sets how long the relaunch waits at
// most for the running copies.
int waitLimitMs()
{
  bool set = false;
  const int limit = qEnvironmentVariableIntValue("QUOROS_START_WAIT_MS", &set);
  // An unset, unreadable or negative value gives the 30 s default; 0 starts without waiting.
  return set && limit >= 0 ? limit : kDefaultWaitLimitMs;
}

// The real user id of a process, as its status file gives it.
bool realUserOf(pid_t pid, uid_t &uid)
{
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly))
    return false;
  // The "Uid:" line lists the real id first, so only that one is read.
  for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
    if (!line.startsWith("Uid:"))
      continue;
    const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
    bool ok = false;
    uid = uid_t(ids.value(0).toULong(&ok));
    return ok;
  }
  return false;
}

// Processes of this user that run this executable now. The copy that quit
// is the user's own: another user's copy on the same machine is no reason
// to wait.
std::vector<pid_t> runningCopies(const QString &program)
{
  std::vector<pid_t> pids;
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString &entry : entries) {
    bool isPid = false;
    const pid_t pid = pid_t(entry.toInt(&isPid));
    // Non-numeric entries are no processes, and the helper itself is skipped.
    if (!isPid || pid == getpid())
      continue;
    uid_t uid = 0;
    if (!realUserOf(pid, uid) || uid != getuid())
      continue;
    // A link that cannot be read gives an empty target, which never equals the canonical path of
    // an existing file.
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    if (exe == program)
      pids.push_back(pid);
  }
  return pids;
}

[[noreturn]] void waitThenStart(const QByteArray &program, const std::vector<pid_t> &copies, int limitMs)
{
  // A new session and /dev/null for the standard streams keep the child from holding the helper's
  // terminal or output once the helper has returned.
  setsid();
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
  }
  // With the 30000 ms default this checks at most 300 times, 100 ms apart; kill with signal 0 only
  // tests whether the process still exists.
  const timespec pause{0, kPollMs * 1000000L};
  for (int waited = 0; waited < limitMs; waited += kPollMs) {
    bool anyRunning = false;
    for (const pid_t pid : copies)
      anyRunning = anyRunning || kill(pid, 0) == 0;
    if (!anyRunning)
      break;
    nanosleep(&pause, nullptr);
  }
  // The program gets no arguments beyond its own path; if execv fails the child ends with 127.
  char *const argv[] = {const_cast<char *>(program.constData()), nullptr};
  execv(program.constData(), argv);
  _exit(127);
}

} // namespace

void StartRequest::run(const Request &request, AnswerWriter &out)
{
  const QString name = request.operand(0);
  // A slash or a dot name could reach outside the parent folder, so only a plain file name is
  // taken.
  if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".")
      || name == QLatin1String("..")) {
    out.error(QStringLiteral("Error Code 5: the application name must be a plain file name"));
    return;
  }
  const QDir appFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
  const QFileInfo program(appFolder.absoluteFilePath(name));
  if (!program.isFile() || !program.isExecutable()) {
    out.error(QStringLiteral("Error Code 5: the application to start is not there"));
    return;
  }
  const QString path = program.canonicalFilePath();
  // Listed before the fork, so the child waits only for copies that ran when the request came.
  const std::vector<pid_t> copies = runningCopies(path);
  const QByteArray nativePath = QFile::encodeName(path);
  const int limitMs = waitLimitMs();
  const pid_t child = fork();
  // The child never returns from waitThenStart; the parent does not wait for it.
  if (child == 0)
    waitThenStart(nativePath, copies, limitMs);
  if (child < 0)
    out.error(QStringLiteral("Error Code 5: the application cannot be started"));
}
