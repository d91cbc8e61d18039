// A run of the shell launcher is a ShellProcess on the launcher's process
// thread; what it reports is posted to the launching thread, where the run's
// state and callbacks are kept. Reports of one run arrive in the order they
// were posted: its start before its output and its end. A run leaves the
// launcher's list when its end is heard, before the answer is handed on; an
// aborted run leaves the list at once, so a report of it that was already on
// its way finds nothing and is dropped.
#include "jobs/ShellLauncher.h"

#include "helpers/DebugLog.h"
#include "helpers/ShellProcess.h"
#include "util/MethodsTools.h"

#include <QPointer>

#include <utility>

namespace {

// Runs fn on the thread of target, later (never inside the caller).
template <typename Fn>
void post(QObject *target, Fn &&fn)
{
  QMetaObject::invokeMethod(target, std::forward<Fn>(fn), Qt::QueuedConnection);
}

} // namespace

// The owner of the processes, on the process thread.
class ShellLauncher::Processes : public QObject
{
public:
  QHash<quint64, QPointer<Run>> dicRuns;
};

class ShellLauncher::Run : public ShellProcess
{
public:
  using Report = std::function<void(const QByteArray &output, const QByteArray &written, qint64 pid)>;

  Run(Processes *owner, quint64 run, bool answerIfSilent, Report onDone)
    : oOwner(owner), iRun(run), bAnswerIfSilent(answerIfSilent), fnDone(std::move(onDone))
  {
    setParent(owner);
    owner->dicRuns.insert(run, this);
  }

  // A run that goes with its launcher ends its process without reporting:
  // nothing of it may reach the owner or the launcher, both on their way out.
  ~Run() override
  {
    disconnect();
    fnDone = nullptr;
    if (IsRunning()) {
      kill();
      waitForFinished();
    }
  }

  void Start(const QString &helperName, const QString &helperPath, const QStringList &args,
             std::function<void(const QByteArray &chunk)> onChunk)
  {
    if (onChunk)
      StreamOutput(std::move(onChunk));
    Launch(helperName, helperPath, args);
  }

  // Ends the process without a word to anyone.
  void Abort()
  {
    fnDone = nullptr;
    Close();
  }

protected:
  void Event_Completed(const QByteArray &output) override
  {
    if (fnDone)
      fnDone(output, Written(), IDPid);
  }

  bool AnswersForSilentHelper() const override { return bAnswerIfSilent; }

  void Leave() override { oOwner->dicRuns.remove(iRun); }

private:
  Processes *oOwner;
  quint64 iRun;
  bool bAnswerIfSilent;
  Report fnDone;
};

ShellLauncher::ShellLauncher() : m_front(std::make_unique<QObject>()), m_processes(new Processes)
{
  m_thread.setObjectName(QStringLiteral("helper processes"));
  m_processes->moveToThread(&m_thread);
  m_thread.start();
}

ShellLauncher::~ShellLauncher()
{
  // Deleting the processes on their thread ends those still running (a
  // process that goes is killed and waited for) before the thread stops.
  Processes *processes = m_processes;
  QMetaObject::invokeMethod(
    processes, [processes] { delete processes; }, Qt::BlockingQueuedConnection);
  m_thread.quit();
  m_thread.wait();
}

quint64 ShellLauncher::Launch(const JobRequest &request, Callbacks callbacks)
{
  const QString &helperName = request.sHelper;
  const QStringList &args = request.oArgs;
  const bool streamOutput = request.bStreamOutput;
  const bool answerIfSilent = request.bAnswerIfSilent;
  const QString helper = MethodsTools::GetHelperApp(helperName);
  const quint64 run = ++iLastRun;
  dicRuns.insert(run, RunState{std::move(callbacks), 0});
  QObject *front = m_front.get();
  Processes *processes = m_processes;
  post(processes, [this, front, processes, run, helperName, helper, args, streamOutput, answerIfSilent] {
    auto *process = new Run(processes, run, answerIfSilent,
                            [this, front, run](const QByteArray &output, const QByteArray &written, qint64 pid) {
      post(front, [this, run, output, written, pid] { Done(run, output, written, pid); });
    });
    std::function<void(const QByteArray &)> onChunk;
    if (streamOutput)
      onChunk = [this, front, run](const QByteArray &chunk) { post(front, [this, run, chunk] { Output(run, chunk); }); };
    process->Start(helperName, helper, args, std::move(onChunk));
    const qint64 pid = process->IDPid;
    // Written here, right after the start, so that a run stopped before the
    // launching thread hears of the start still has its entry.
    DebugLog::RequestEntry(helperName, args, pid);
    post(front, [this, run, pid] { Started(run, pid); });
  });
  return run;
}

void ShellLauncher::Started(quint64 run, qint64 pid)
{
  const auto it = dicRuns.find(run);
  if (it == dicRuns.end())
    return;
  it->iPid = pid;
}

void ShellLauncher::Output(quint64 run, const QByteArray &chunk)
{
  const auto it = dicRuns.constFind(run);
  if (it != dicRuns.cend() && it->oCallbacks.fnOutput)
    it->oCallbacks.fnOutput(chunk);
}

void ShellLauncher::Done(quint64 run, const QByteArray &output, const QByteArray &written, qint64 pid)
{
  const auto it = dicRuns.find(run);
  if (it == dicRuns.end())
    return;
  const Callbacks callbacks = std::move(dicRuns.take(run).oCallbacks);
  if (callbacks.fnDone)
    callbacks.fnDone(output, written, pid);
}

void ShellLauncher::Abort(quint64 run)
{
  if (!dicRuns.remove(run))
    return;
  Processes *processes = m_processes;
  post(processes, [processes, run] {
    if (Run *process = processes->dicRuns.take(run))
      process->Abort();
  });
}

bool ShellLauncher::IsRunning(quint64 run) const
{
  return dicRuns.contains(run);
}

qint64 ShellLauncher::Pid(quint64 run) const
{
  return dicRuns.value(run).iPid;
}
