// A page's work given in turns and done in the order given: a piece of work
// that runs on the shared pool (a folder walk) and the steps that must come
// after it (the files given later, a caller's closing steps). One piece of
// work runs at a time; what its result does runs back on this thread, in
// its turn, and a step waits behind every piece given before it. What a
// turn gives while it runs comes right after it, before the turns given
// earlier from outside, as a call made inside a synchronous walk would.
//
//   turns->Start([items] { auto found = Walk(items); return [found] { ...queue them... }; });
//   turns->InTurn([this] { ...headings, queue driver... });
#pragma once

#include <QObject>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>

class TurnQueue : public QObject
{
  Q_OBJECT
public:
  using Step = std::function<void()>;
  // Runs on the pool; the step it gives back runs on this thread in turn.
  using Work = std::function<Step()>;

  explicit TurnQueue(QObject *parent = nullptr);
  ~TurnQueue() override;

  // The work runs once everything given before it is done.
  void Start(Work work);
  // The step runs once everything given before it is done: at once, inside
  // this call, when nothing is still to come.
  void InTurn(Step step);
  // Drops every turn still to come and the result of the work under way.
  void Cancel();
  // Turns given and not yet done or dropped, the work under way included.
  int Running() const;
  // Whether a turn given now would come right away.
  bool NothingAhead() const;

private:
  struct Turn
  {
    Work fnWork;  // empty for a step
    Step fnStep;
  };

  void Queue(Turn turn);
  void RunTurn(const Step &step);
  void Next();
  void Worked(const Step &result);

  std::shared_ptr<std::atomic<bool>> m_cancelled;
  std::deque<Turn> m_turns;
  bool m_working = false;
  bool m_pumping = false;
  // While a turn runs, where the turns it gives go: right after it, in the
  // order given; -1 outside a turn (they go last).
  int m_insertAt = -1;
};
