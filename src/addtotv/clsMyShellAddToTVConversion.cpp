/*
 * Runs one converter process and turns its output into progress and a single end report. Launch
 * starts it at lowered priority with no standard input. Each chunk of standard output goes through
 * ReadChunk, which folds it into m_progress and raises the progress signals, or stops the
 * converter when the input file has gone. Finished is reached from the process's finished signal
 * or from a failed start; it reads what output is left, sets m_ended and emits Ended once, and
 * m_ended then silences ReadChunk. Stop, EndBy and the destructor each end a running process: Stop
 * without blocking, EndBy by a deadline, the destructor at once.
 */
#include "addtotv/clsMyShellAddToTVConversion.h"

#include "helpers/DebugLog.h"
#include "helpers/HelperArgs.h"
#include "helpers/ShellProcess.h"
#include "state/Globals.h"
#include "util/MethodsTools.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

#include <sys/resource.h>

clsMyShellAddToTVConversion::clsMyShellAddToTVConversion(quint64 runId, QString inputFile, QObject *parent)
  : QObject(parent), m_runId(runId), m_inputFile(std::move(inputFile))
{
  connect(&m_process, &QProcess::readyReadStandardOutput, this, &clsMyShellAddToTVConversion::ReadChunk);
  // Connected before any start, so a crashed converter also reaches Finished, with normalExit
  // false.
  connect(&m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
    Finished(status == QProcess::NormalExit, code);
  });
  connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    // Only a failed start is handled here: the process never ran, so Finished is queued to the
    // event loop and runs after Launch has returned, with exit code -1.
    if (error == QProcess::FailedToStart)
      QTimer::singleShot(0, this, [this] { Finished(false, -1); });
  });
}

clsMyShellAddToTVConversion::~clsMyShellAddToTVConversion()
{
  // m_ended is set and the signals are cut first, so the kill below reports nothing through
  // ReadChunk or Finished.
  m_ended = true;
  m_process.disconnect();
  if (m_process.state() != QProcess::NotRunning) {
    m_process.kill();
    m_process.waitForFinished(kStopGraceMs);
  }
}

qint64 clsMyShellAddToTVConversion::Ticks()
{
  static QElapsedTimer clock = [] { QElapsedTimer timer; timer.start(); return timer; }();
  // Milliseconds since the first call, scaled to sixtieths: 1500 ms gives 1500 * 60 / 1000 = 90
  // ticks.
  return clock.elapsed() * 60 / 1000;
}

bool clsMyShellAddToTVConversion::Launch(const QStringList &args)
{
  if (Globals::bGlbIsClosing)
    return false;
  const QString name = QLatin1String(HelperArgs::kQuorconv);
  m_process.setProgram(MethodsTools::GetHelperApp(name));
  m_process.setArguments(args);
  m_process.setStandardInputFile(QProcess::nullDevice());
  // The modifier runs in the child before the converter's program replaces it, so setpriority with
  // 0 lowers the converter's priority, not the page's.
  m_process.setChildProcessModifier([] { ::setpriority(PRIO_PROCESS, 0, ShellProcess::kHelperNiceness); });
  m_process.start();
  // processId is 0 when the start failed; Finished uses that to count such a run as no normal
  // exit.
  m_pid = m_process.processId();
  DebugLog::RequestEntry(name, args, m_pid);
  return true;
}

void clsMyShellAddToTVConversion::Stop()
{
  if (!IsRunning())
    return;
  // Stop returns at once; the timer kills the converter only if it is still running after
  // kStopGraceMs, and Finished reports the end either way.
  m_process.terminate();  // the converter removes its half-written files
  QTimer::singleShot(kStopGraceMs, this, [this] {
    if (IsRunning())
      m_process.kill();
  });
}

void clsMyShellAddToTVConversion::EndBy(const QDeadlineTimer &deadline)
{
  if (!IsRunning())
    return;
  m_process.terminate();
  // A deadline already past gives a wait of 0, so the converter is killed at once and then given
  // up to kStopGraceMs to be gone.
  if (!m_process.waitForFinished(int(qMax<qint64>(0, deadline.remainingTime())))) {
    m_process.kill();
    m_process.waitForFinished(kStopGraceMs);
  }
}

bool clsMyShellAddToTVConversion::IsRunning() const
{
  return m_process.state() != QProcess::NotRunning;
}

void clsMyShellAddToTVConversion::ReadChunk()
{
  const QByteArray bytes = m_process.readAllStandardOutput();
  // Nothing read, or a read after the run ended, is dropped, so nothing is reported after Ended.
  if (bytes.isEmpty() || m_ended)
    return;
  m_lastChunk = bytes;  // each chunk replaces the one before
  const QString chunk = QString::fromUtf8(bytes);
  DebugLog::ConverterOutput(chunk);
  // Checked on every chunk: a vanished input stops the converter and this chunk's progress is not
  // applied.
  if (!QFileInfo::exists(m_inputFile)) {
    Stop();
    emit InputVanished(m_runId);
    return;
  }
  const ConverterChunk::Kind kind = ConverterChunk::Apply(chunk, m_progress, Ticks());
  // Stays true for the rest of the run once any chunk matched a progress kind.
  m_spokeProgress = m_spokeProgress || kind != ConverterChunk::Kind::None;
  // The row shows the step only for a chunk that begins with it; the
  // sources' move to the Trash needs only to know that it came.
  m_reportedAdding = m_reportedAdding || ConverterChunk::TellsOfAdding(chunk);
  if (kind == ConverterChunk::Kind::AddingToTv)
    emit AddingToTv(m_runId);
  emit ProgressChanged(m_runId);
}

void clsMyShellAddToTVConversion::Finished(bool normalExit, int exitCode)
{
  if (m_ended)
    return;
  // Must come before m_ended is set, since ReadChunk drops everything once the run has ended.
  ReadChunk();  // output still unread when the process ended belongs to the run
  m_ended = true;
  const QByteArray errors = m_process.readAllStandardError();
  if (!errors.isEmpty() && DebugLog::IsOn())
    DebugLog::Append(QLatin1String(DebugLog::kRule) + QLatin1Char('\n') + QString::number(m_pid)
                     + QStringLiteral(" (standard error):\n") + QString::fromUtf8(errors) + QLatin1Char('\n'));
  ConverterRunEnd end;
  end.bClosing = Globals::bGlbIsClosing;
  // A pid of 0 means the converter never started, so that run never counts as a normal exit,
  // whatever Qt reported.
  end.bNormalExit = normalExit && m_pid != 0;
  end.iExitCode = exitCode;
  end.oLastChunk = m_lastChunk;
  end.bSpokeProgress = m_spokeProgress;
  end.bReportedAdding = m_reportedAdding;
  emit Ended(m_runId, end);
}
