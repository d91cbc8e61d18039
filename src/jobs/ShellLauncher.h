// The launcher of real helper processes: each run is a ShellProcess started
// with an argument vector (never through a shell) from the helpers' folder,
// logged in the debug log like every other helper request. A helper that
// cannot start still ends with an error record; so does one that crashes or
// stays silent, when something waits on its run.
//
// The processes live on a thread of the launcher's own. Starting a process
// blocks the starting thread until the child has replaced itself with the
// helper, which on a busy machine takes tens of milliseconds each: on the
// main thread a queue starting 32 helpers would freeze the window for
// seconds. Everything the launcher reports still arrives on the thread that
// launched (the main thread); a run's process id is known once it started.
//
// The launcher must outlive the queues that use it; when it goes, it ends
// the runs it still has.
#pragma once

#include "jobs/HelperLauncher.h"

#include <QHash>
#include <QObject>
#include <QThread>

#include <memory>

class ShellLauncher : public HelperLauncher
{
public:
  ShellLauncher();
  ShellLauncher(const ShellLauncher &) = delete;
  ShellLauncher &operator=(const ShellLauncher &) = delete;
  ~ShellLauncher() override;

  quint64 Launch(const JobRequest &request, Callbacks callbacks) override;
  void Abort(quint64 run) override;
  bool IsRunning(quint64 run) const override;
  qint64 Pid(quint64 run) const override;

private:
  class Run;
  class Processes;

  // What the launching thread knows of a run whose end it has not heard.
  struct RunState
  {
    Callbacks oCallbacks;
    qint64 iPid = 0;
  };

  void Started(quint64 run, qint64 pid);
  void Output(quint64 run, const QByteArray &chunk);
  void Done(quint64 run, const QByteArray &output, const QByteArray &written, qint64 pid);

  QHash<quint64, RunState> dicRuns;
  quint64 iLastRun = 0;
  // Receives the reports of the process thread on the launching thread.
  std::unique_ptr<QObject> m_front;
  QThread m_thread;
  // Lives on m_thread and owns the processes.
  Processes *m_processes = nullptr;
};
