// A run of the shell launcher is a ShellProcess whose completion goes to the
// callbacks of the one who launched it. It leaves the launcher's list when
// its process ends, before the answer is handed on; an aborted run forgets
// its callbacks before its process is killed, so nothing of it runs later.
#include "jobs/ShellLauncher.h"

#include "helpers/DebugLog.h"
#include "helpers/ShellProcess.h"
#include "util/MethodsTools.h"

#include <utility>

class ShellLauncher::Run : public ShellProcess
{
public:
  Run(std::function<void()> onLeave, Callbacks callbacks)
    : fnLeave(std::move(onLeave)), oCallbacks(std::move(callbacks))
  {
  }

  void Start(const QString &helperName, const QString &helperPath, const QStringList &args, bool streamOutput)
  {
    if (streamOutput)
      StreamOutput([this](const QByteArray &chunk) {
        if (oCallbacks.fnOutput)
          oCallbacks.fnOutput(chunk);
      });
    Launch(helperName, helperPath, args);
  }

  // Ends the process without a word to anyone.
  void Abort()
  {
    fnLeave = nullptr;
    oCallbacks = {};
    Close();
  }

protected:
  void Event_Completed(const QByteArray &output) override
  {
    if (oCallbacks.fnDone)
      oCallbacks.fnDone(output, IDPid);
  }

  void Leave() override
  {
    if (fnLeave)
      std::exchange(fnLeave, nullptr)();
  }

private:
  std::function<void()> fnLeave;
  Callbacks oCallbacks;
};

ShellLauncher::~ShellLauncher()
{
  const QList<quint64> runs = dicRuns.keys();
  for (quint64 run : runs)
    Abort(run);
}

quint64 ShellLauncher::Launch(const QString &helperName, const QStringList &args, bool streamOutput,
                              Callbacks callbacks)
{
  const QString helper = MethodsTools::GetHelperApp(helperName);
  const quint64 run = ++iLastRun;
  auto *process = new Run([this, run] { dicRuns.remove(run); }, std::move(callbacks));
  dicRuns.insert(run, process);
  process->Start(helperName, helper, args, streamOutput);
  DebugLog::RequestEntry(helperName, args, process->IDPid);
  return run;
}

void ShellLauncher::Abort(quint64 run)
{
  if (Run *process = dicRuns.take(run))
    process->Abort();
}

bool ShellLauncher::IsRunning(quint64 run) const
{
  const Run *process = dicRuns.value(run);
  return process && process->IsRunning();
}

qint64 ShellLauncher::Pid(quint64 run) const
{
  const Run *process = dicRuns.value(run);
  return process ? process->IDPid : 0;
}
