// The queue's driver and its delivery line. Passes run on the main thread;
// only the page's parser runs on the shared worker pool, with its own copy of
// the answer. The next turn of the event loop is asked for once at a time and
// guarded by flags, so that a pending turn of a stopped queue does nothing.
#include "jobs/JobQueue.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <utility>

JobQueue::JobQueue(HelperLauncher &launcher, QObject *parent)
  : QObject(parent), oLauncher(launcher), fnCap([] { return 1; })
{
  qRegisterMetaType<JobRequest>();
  qRegisterMetaType<JobAnswer>();
}

JobQueue::~JobQueue()
{
  // The runs' callbacks point here: no run may outlive the queue.
  for (const Run &run : std::as_const(dicRuns))
    oLauncher.Abort(run.iRun);
}

void JobQueue::SetCap(std::function<int()> cap)
{
  fnCap = std::move(cap);
}

void JobQueue::SetStartsPerTurn(int starts)
{
  iStartsPerTurn = std::max(1, starts);
}

void JobQueue::SetSource(Source next)
{
  fnSource = std::move(next);
}

void JobQueue::SetParser(Parser parser)
{
  fnParser = std::move(parser);
}

// ---- Driver ------------------------------------------------------------------

void JobQueue::Kick()
{
  bPassDue = false;
  while (Running() < Cap()) {
    if (iTurnStarts >= iStartsPerTurn) {
      SchedulePass();
      return;
    }
    std::optional<JobRequest> next = fnSource ? fnSource() : std::nullopt;
    if (!next) {
      CheckIdle();
      return;
    }
    ++iTurnStarts;
    ArmNextTurn();
    Launch(*next);
  }
}

quint64 JobQueue::Start(const JobRequest &request)
{
  return Launch(request);
}

int JobQueue::Cap() const
{
  return fnCap ? fnCap() : 1;
}

void JobQueue::SchedulePass()
{
  bPassDue = true;
  ArmNextTurn();
}

void JobQueue::ArmNextTurn()
{
  if (bTurnArmed)
    return;
  bTurnArmed = true;
  // A queued call is the zero-time single shot: it runs in the next turn of
  // the event loop, after what is waiting there already.
  QMetaObject::invokeMethod(this, &JobQueue::NextTurn, Qt::QueuedConnection);
}

void JobQueue::NextTurn()
{
  bTurnArmed = false;
  iTurnStarts = 0;
  Flush();
  if (bPassDue)
    Kick();
}

void JobQueue::CheckIdle()
{
  if (bIdleSent || Running() > 0 || !oDeliveries.empty())
    return;
  bIdleSent = true;
  emit Idle();
}

// ---- Runs ----------------------------------------------------------------------

quint64 JobQueue::Launch(const JobRequest &request)
{
  const quint64 id = ++iLastRequest;
  dicRuns.insert(id, Run{0, request.vTag, true});
  bIdleSent = false;
  const QPointer<JobQueue> self(this);
  HelperLauncher::Callbacks callbacks;
  if (request.bStreamOutput)
    callbacks.fnOutput = [self, id](const QByteArray &chunk) {
      if (self)
        self->Chunk(id, chunk);
    };
  callbacks.fnDone = [self, id](const QByteArray &output, const QByteArray &written, qint64 pid) {
    if (self)
      self->RunEnded(id, output, written, pid);
  };
  const quint64 run = oLauncher.Launch(request, std::move(callbacks));
  if (const auto it = dicRuns.find(id); it != dicRuns.end())
    it->iRun = run;
  emit Started(id, request.vTag);
  emit RunningChanged(Running());
  return id;
}

void JobQueue::Chunk(quint64 request, const QByteArray &chunk)
{
  const auto it = dicRuns.constFind(request);
  if (it != dicRuns.cend() && it->bWanted)
    emit Progress(request, chunk);
}

void JobQueue::RunEnded(quint64 request, const QByteArray &output, const QByteArray &written, qint64 pid)
{
  const auto it = dicRuns.constFind(request);
  if (it == dicRuns.cend())
    return;
  const Run run = *it;
  dicRuns.erase(it);
  SchedulePass();
  emit RunningChanged(Running());
  const JobAnswer answer{request, run.vTag, pid, output, written};
  emit Ended(answer);
  if (!run.bWanted)
    return;
  // In line before Answered, so that the answer is still wanted while the
  // page looks at it and keeps its place among the deliveries.
  oDeliveries.push_back({answer, {}, false});
  emit Answered(answer);
  if (IsWanted(request))
    Deliver(answer);
}

void JobQueue::Forget(quint64 request)
{
  Drop(request);
}

void JobQueue::Abort(quint64 request)
{
  Drop(request);
  const auto it = dicRuns.find(request);
  if (it == dicRuns.end())
    return;
  const quint64 run = it->iRun;
  dicRuns.erase(it);
  oLauncher.Abort(run);
  SchedulePass();
  emit RunningChanged(Running());
}

void JobQueue::AbortTagged(const std::function<bool(const QVariant &tag)> &match)
{
  QList<quint64> matched;
  for (auto it = dicRuns.cbegin(); it != dicRuns.cend(); ++it)
    if (match(it->vTag))
      matched << it.key();
  for (const quint64 request : matched)
    Abort(request);
}

void JobQueue::Stop()
{
  const QMap<quint64, Run> runs = std::exchange(dicRuns, {});
  for (const Run &run : runs)
    oLauncher.Abort(run.iRun);
  oDeliveries.clear();
  bPassDue = false;
  bIdleSent = false;
  if (!runs.isEmpty())
    emit RunningChanged(0);
}

void JobQueue::Drop(quint64 request)
{
  if (const auto it = dicRuns.find(request); it != dicRuns.end())
    it->bWanted = false;
  const auto entry = std::find_if(oDeliveries.begin(), oDeliveries.end(),
                                  [request](const Delivery &d) { return d.oAnswer.iRequest == request; });
  if (entry == oDeliveries.end())
    return;
  const bool first = entry == oDeliveries.begin();
  oDeliveries.erase(entry);
  // The answers behind it may be ready, or the queue idle now; both are
  // handed on in the next turn, never inside the page's call.
  if (first)
    SchedulePass();
}

bool JobQueue::IsWanted(quint64 request) const
{
  const auto it = dicRuns.constFind(request);
  if (it != dicRuns.cend())
    return it->bWanted;
  return std::any_of(oDeliveries.cbegin(), oDeliveries.cend(),
                     [request](const Delivery &d) { return d.oAnswer.iRequest == request; });
}

int JobQueue::Running() const
{
  return int(dicRuns.size());
}

QList<qint64> JobQueue::RunningPids() const
{
  QList<qint64> pids;
  for (const Run &run : std::as_const(dicRuns)) {
    // A run whose process has not started yet has no id to give.
    if (oLauncher.IsRunning(run.iRun) && oLauncher.Pid(run.iRun) > 0)
      pids << oLauncher.Pid(run.iRun);
  }
  return pids;
}

// ---- Delivery ------------------------------------------------------------------

void JobQueue::Deliver(const JobAnswer &answer)
{
  if (!fnParser) {
    ParseDone(answer.iRequest, QVariant());
    return;
  }
  auto *watcher = new QFutureWatcher<QVariant>(this);
  const quint64 request = answer.iRequest;
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, request] {
    watcher->deleteLater();
    ParseDone(request, watcher->result());
  });
  watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), fnParser, answer));
}

void JobQueue::ParseDone(quint64 request, const QVariant &result)
{
  const auto entry = std::find_if(oDeliveries.begin(), oDeliveries.end(),
                                  [request](const Delivery &d) { return d.oAnswer.iRequest == request; });
  if (entry == oDeliveries.end())
    return;  // forgotten, aborted or stopped while it was read
  entry->vResult = result;
  entry->bReady = true;
  Flush();
}

void JobQueue::Flush()
{
  bool delivered = false;
  while (!oDeliveries.empty() && oDeliveries.front().bReady) {
    const Delivery delivery = std::move(oDeliveries.front());
    oDeliveries.pop_front();
    delivered = true;
    emit Parsed(delivery.oAnswer, delivery.vResult);
  }
  // The last delivery may leave the queue idle, or the page may have queued
  // more work while applying it.
  if (delivered && oDeliveries.empty())
    SchedulePass();
}
