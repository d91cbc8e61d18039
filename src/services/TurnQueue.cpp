/*
 * Runs a page's work in turns on the main thread: a Work runs on the global pool, and the Step it
 * returns comes back through Worked in its turn. Queue places each turn last from outside a turn,
 * or right after the running turn through m_insertAt, and Next runs steps at once and stops while
 * m_working. Cancel replaces the shared flag, so the queued result of an older work is dropped.
 */
#include "services/TurnQueue.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>

TurnQueue::TurnQueue(QObject *parent) : QObject(parent), m_cancelled(std::make_shared<std::atomic<bool>>(false))
{
}

TurnQueue::~TurnQueue()
{
  Cancel();
}

void TurnQueue::Start(Work work)
{
  Queue({std::move(work), {}});
}

void TurnQueue::InTurn(Step step)
{
  if (NothingAhead())
    step();
  else
    Queue({{}, std::move(step)});
}

void TurnQueue::Cancel()
{
  m_cancelled->store(true);
  m_cancelled = std::make_shared<std::atomic<bool>>(false);
  m_turns.clear();
  m_working = false;
  // Inside a turn it becomes 0, so turns given after the cancel come first; outside a turn it
  // stays -1.
  m_insertAt = std::min(m_insertAt, 0);
}

int TurnQueue::Running() const
{
  return int(m_turns.size()) + (m_working ? 1 : 0);
}

bool TurnQueue::NothingAhead() const
{
  return m_insertAt >= 0 ? m_insertAt == 0 : Running() == 0;
}

void TurnQueue::Queue(Turn turn)
{
  if (m_insertAt < 0) {
    m_turns.push_back(std::move(turn));
  } else {
    // Gifts of one turn keep their order: [A, B] with X then Y given becomes [X, Y, A, B].
    const auto at = std::min<std::size_t>(std::size_t(m_insertAt++), m_turns.size());
    m_turns.insert(m_turns.begin() + std::ptrdiff_t(at), std::move(turn));
  }
  Next();
}

void TurnQueue::RunTurn(const Step &step)
{
  const int outer = m_insertAt;
  m_insertAt = 0;
  step();
  m_insertAt = outer;
}

void TurnQueue::Next()
{
  // A turn that gives more while it runs leaves them to this loop.
  if (m_pumping)
    return;
  m_pumping = true;
  while (!m_working && !m_turns.empty()) {
    Turn turn = std::move(m_turns.front());
    m_turns.pop_front();
    if (turn.fnStep) {
      RunTurn(turn.fnStep);
      continue;
    }
    m_working = true;
    // The result comes back through a queued call that checks, on this
    // thread, that the queue still exists and the work was not dropped.
    const std::shared_ptr<std::atomic<bool>> cancelled = m_cancelled;
    QPointer<TurnQueue> self(this);
    (void)QtConcurrent::run(QThreadPool::globalInstance(), [work = std::move(turn.fnWork), cancelled, self] {
      // The work runs on the pool; its step waits for the main thread.
      Step result = work();
      QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, cancelled, result = std::move(result)] {
          if (self && !*cancelled)
            self->Worked(result);
        },
        Qt::QueuedConnection);
    });
  }
  m_pumping = false;
}

void TurnQueue::Worked(const Step &result)
{
  m_working = false;
  // An empty step is allowed, and the queue simply moves on.
  if (result)
    RunTurn(result);
  Next();
}
