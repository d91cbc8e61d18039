// The fake's runs are kept for the whole test, so that a test can still look
// at what was launched after the run ended or was aborted.
#include "mock/FakeHelperLauncher.h"

#include "helpers/HelperAnswer.h"
#include "helpers/ShellProcess.h"

#include <utility>

namespace {
// Far from real process ids of the test itself, and never 0.
constexpr qint64 kFirstPid = 40000;
} // namespace

quint64 FakeHelperLauncher::Launch(const JobRequest &request, Callbacks callbacks)
{
  const quint64 run = quint64(oRuns.size()) + 1;
  oRuns.append({run, request.sHelper, request.oArgs, request.bStreamOutput, request.bAnswerIfSilent,
                kFirstPid + qint64(run), true, false, std::move(callbacks)});
  return run;
}

void FakeHelperLauncher::Abort(quint64 run)
{
  if (Run *live = Live(run)) {
    live->bRunning = false;
    live->bAborted = true;
    live->oCallbacks = {};
  }
}

bool FakeHelperLauncher::IsRunning(quint64 run) const
{
  return run >= 1 && run <= quint64(oRuns.size()) && oRuns.at(qsizetype(run) - 1).bRunning;
}

qint64 FakeHelperLauncher::Pid(quint64 run) const
{
  return IsRunning(run) ? oRuns.at(qsizetype(run) - 1).iPid : 0;
}

quint64 FakeHelperLauncher::RunWith(const QString &arg) const
{
  for (const Run &run : oRuns) {
    if (run.oArgs.contains(arg))
      return run.iRun;
  }
  return 0;
}

QList<quint64> FakeHelperLauncher::Aborted() const
{
  QList<quint64> aborted;
  for (const Run &run : oRuns) {
    if (run.bAborted)
      aborted << run.iRun;
  }
  return aborted;
}

void FakeHelperLauncher::Finish(quint64 run, const QByteArray &output)
{
  Run *live = Live(run);
  if (!live)
    return;
  const bool silent = output.trimmed().isEmpty() && live->bAnswerIfSilent;
  End(*live, silent ? HelperAnswer::ErrorRecord(ShellProcess::NoAnswerText(live->sHelper)) : output, output);
}

void FakeHelperLauncher::Fail(quint64 run)
{
  Run *live = Live(run);
  if (!live)
    return;
  End(*live,
      live->bAnswerIfSilent ? HelperAnswer::ErrorRecord(ShellProcess::CrashedText(live->sHelper)) : QByteArray(),
      QByteArray());
}

void FakeHelperLauncher::End(Run &run, const QByteArray &answer, const QByteArray &written)
{
  run.bRunning = false;
  // The run may be looked at (or the list grow) while its callback runs.
  const Callbacks callbacks = std::exchange(run.oCallbacks, {});
  const qint64 pid = run.iPid;
  if (callbacks.fnDone)
    callbacks.fnDone(answer, written, pid);
}

void FakeHelperLauncher::Stream(quint64 run, const QByteArray &chunk)
{
  Run *live = Live(run);
  if (!live || !live->bStream || !live->oCallbacks.fnOutput)
    return;
  // A copy: the list of runs may grow while the callback runs.
  const std::function<void(const QByteArray &)> output = live->oCallbacks.fnOutput;
  output(chunk);
}

FakeHelperLauncher::Run *FakeHelperLauncher::Live(quint64 run)
{
  if (!IsRunning(run))
    return nullptr;
  return &oRuns[qsizetype(run) - 1];
}
