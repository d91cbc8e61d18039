#include "util/SingleActionTimer.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <limits>

namespace {

// Pending calls by method identity, each list in the order of scheduling.
// Worker threads schedule and cancel while the main thread runs calls, so
// every access holds the lock; no method is ever called while it is held.
struct TimerTable
{
  QMutex lock;
  QHash<QByteArray, QList<SingleActionTimer *>> TimerDictionary;
};

TimerTable &table()
{
  static TimerTable t;
  return t;
}

bool onMainThread()
{
  const QCoreApplication *app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

int boundedInterval(qint64 ms)
{
  return int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max()));
}

} // namespace

SingleActionTimer::SingleActionTimer()
{
  setSingleShot(true);
  // Precise timers keep calls of equal delay in the order they were made.
  setTimerType(Qt::PreciseTimer);
  connect(this, &QTimer::timeout, this, &SingleActionTimer::Event_Action);
}

void SingleActionTimer::Schedule(qint64 ms, QObject *target, const QByteArray &method,
                                 std::function<void()> call)
{
  auto *timer = new SingleActionTimer;
  timer->oTarget = target;
  timer->pTargetKey = target;
  timer->sMethodKey = method;
  timer->ActionHandler = std::move(call);
  timer->setInterval(boundedInterval(ms));

  const bool mainThread = onMainThread();
  if (!mainThread && QCoreApplication::instance())
    timer->moveToThread(QCoreApplication::instance()->thread());

  TimerTable &t = table();
  {
    QMutexLocker locker(&t.lock);
    t.TimerDictionary[method].append(timer);
    // The timer starts counting only once it is registered; a call made on
    // a worker thread starts on the main thread's next turn of its loop.
    if (!mainThread)
      QMetaObject::invokeMethod(timer, &SingleActionTimer::Start, Qt::QueuedConnection);
  }
  if (mainThread)
    timer->Start();
}

void SingleActionTimer::Start()
{
  {
    QMutexLocker locker(&table().lock);
    if (bCancelled)
      return;
  }
  start();
}

void SingleActionTimer::Event_Action()
{
  std::function<void()> call;
  {
    TimerTable &t = table();
    QMutexLocker locker(&t.lock);
    if (!bCancelled) {
      // Leaving the list before the call lets the method cancel or schedule
      // its own method again without touching this timer.
      auto it = t.TimerDictionary.find(sMethodKey);
      if (it != t.TimerDictionary.end()) {
        it->removeOne(this);
        if (it->isEmpty())
          t.TimerDictionary.erase(it);
      }
      call = std::move(ActionHandler);
      ActionHandler = nullptr;
      bCancelled = true;
    }
  }
  // Released once the call is over, also when the method throws.
  const auto release = qScopeGuard([this] { deleteLater(); });
  if (call && oTarget)
    call();
}

void SingleActionTimer::Discard()
{
  stop();
  deleteLater();
}

void SingleActionTimer::Cancel(const QObject *target, const QByteArray &method)
{
  TimerTable &t = table();
  QList<SingleActionTimer *> dropped;
  {
    QMutexLocker locker(&t.lock);
    auto it = t.TimerDictionary.find(method);
    if (it == t.TimerDictionary.end())
      return;
    QList<SingleActionTimer *> &pending = *it;
    for (qsizetype i = 0; i < pending.size();) {
      SingleActionTimer *timer = pending.at(i);
      if (target && timer->pTargetKey != target) {
        ++i;
        continue;
      }
      timer->bCancelled = true;
      timer->ActionHandler = nullptr;
      pending.removeAt(i);
      dropped.append(timer);
    }
    if (pending.isEmpty())
      t.TimerDictionary.erase(it);
    // Off the main thread the timers may only be stopped by their own
    // thread: ask it while the lock still keeps them from being released.
    if (!onMainThread()) {
      for (SingleActionTimer *timer : std::as_const(dropped))
        QMetaObject::invokeMethod(timer, &SingleActionTimer::Discard, Qt::QueuedConnection);
      return;
    }
  }
  for (SingleActionTimer *timer : std::as_const(dropped))
    timer->Discard();
}

int SingleActionTimer::Pending(const QObject *target, const QByteArray &method)
{
  TimerTable &t = table();
  QMutexLocker locker(&t.lock);
  const auto it = t.TimerDictionary.constFind(method);
  if (it == t.TimerDictionary.constEnd())
    return 0;
  if (!target)
    return int(it->size());
  return int(std::count_if(it->cbegin(), it->cend(), [target](const SingleActionTimer *timer) {
    return timer->pTargetKey == target;
  }));
}

int SingleActionTimer::PendingMethods()
{
  TimerTable &t = table();
  QMutexLocker locker(&t.lock);
  return int(t.TimerDictionary.size());
}
