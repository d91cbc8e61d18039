/*
 * Locates ffmpeg and ffprobe on the PATH and runs one of them to its end. run gives the child the
 * null device as standard input and hands its pid to KillSafety only while it runs. It polls
 * standard output, either splitting it into trimmed lines for onLine or keeping it whole. ok needs
 * a normal exit with code 0.
 */
#include "ToolRun.h"

#include "KillSafety.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

namespace ToolRun {

QString missingText(const QString &tool)
{
  return QStringLiteral("Unable to locate helper executable: ") + tool;
}

QString find(const QString &tool)
{
  return QStandardPaths::findExecutable(tool);
}

bool toolsPresent(QString &error)
{
  for (const char *tool : {"ffmpeg", "ffprobe"}) {
    if (find(QLatin1String(tool)).isEmpty()) {
      error = missingText(QLatin1String(tool));
      return false;
    }
  }
  return true;
}

QString fileArgument(const QString &path)
{
  // Relative paths are resolved against the current directory and cleaned, so "a/../b.mp4" becomes
  // "file:" followed by the absolute path of b.mp4.
  return QStringLiteral("file:") + QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

namespace {

// Appends whatever output arrived. With a handler, each complete line is passed on and removed,
// and an unterminated tail waits in pending for the next read.
void readLines(QProcess &process, QByteArray &pending, const std::function<void(const QByteArray &)> &onLine)
{
  pending += process.readAllStandardOutput();
  if (!onLine)
    return;
  for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
    onLine(pending.left(end).trimmed());
    pending.remove(0, end + 1);
  }
}

} // namespace

Result run(const QString &tool, const QStringList &args, const std::function<void(const QByteArray &)> &onLine)
{
  Result result;
  const QString program = find(tool);
  if (program.isEmpty()) {
    result.errorText = missingText(tool);
    return result;
  }
  QProcess process;
  const pid_t parent = ::getpid();
  // The child dies with the thread that started it, which is quorconv's
  // only thread; a parent that died before the request took hold is caught
  // by the second test.
  process.setChildProcessModifier([parent] {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
      ::_exit(127);
  });
  process.setProgram(program);
  process.setArguments(args);
  process.setStandardInputFile(QProcess::nullDevice());
  process.start();
  if (!process.waitForStarted(-1)) {
    result.errorText = process.errorString();
    return result;
  }
  KillSafety::setChild(pid_t(process.processId()));
  QByteArray pending;
  // Each wait lasts at most 200 ms, so the loop also notices the exit of a child that writes
  // nothing.
  while (process.state() != QProcess::NotRunning) {
    process.waitForReadyRead(200);
    readLines(process, pending, onLine);
  }
  KillSafety::setChild(0);
  // Drains output left after the exit, so a last line without LF still reaches onLine.
  readLines(process, pending, onLine);
  if (onLine && !pending.isEmpty())
    onLine(pending.trimmed());
  else if (!onLine)
    result.output = pending;
  const QList<QByteArray> errors = process.readAllStandardError().trimmed().split('\n');
  result.errorText = QString::fromUtf8(errors.last());
  result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  return result;
}

} // namespace ToolRun
