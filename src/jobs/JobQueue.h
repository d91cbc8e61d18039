// The queue of helper requests of one page. The page says what to start next
// (its source), how many helpers may run at once (its cap) and how to read an
// answer (its parser); the queue starts, counts, stops and forgets the runs,
// reads the answers on the shared worker pool and hands them back on the main
// thread.
//
//   JobQueue queue(launcher);
//   queue.SetCap([] { return int(Globals::iGlbMaxWorkers); });
//   queue.SetSource([this]() -> std::optional<JobRequest> { ... next queued row, or none ... });
//   queue.SetParser([](const JobAnswer &answer) { return QVariant::fromValue(Parse(answer)); });
//   connect(&queue, &JobQueue::Started, ...);   // the id of the request just started, for its row
//   connect(&queue, &JobQueue::Parsed, ...);    // applied on the main thread in one piece
//   queue.Kick();
//
// Rules the pages rely on:
// - Request ids grow from 1 and are never used twice in a queue.
// - A pass fills the free places under the cap from the source, but starts at
//   most StartsPerTurn helpers in one turn of the event loop, so that starting
//   processes never holds the window up for long; the next turn goes on by
//   itself. The end of a run schedules a pass of its own.
// - A request is wanted from its start until its Parsed is emitted. Forget,
//   Abort and Stop make it unwanted: nothing of it is emitted afterwards, not
//   even a parse that is already under way.
// - Answered and Parsed come in the order the processes ended, even when the
//   parses finish in another order: an answer never overtakes one that ended
//   before it, since a page's later answer may build on an earlier one.
// - A forgotten request's process goes on and still counts as running (it
//   still holds a place under the cap); an aborted one ends at once.
// - Every run that ends by itself gives Ended as it ends, forgotten ones
//   too: a page logs there each answer its helpers wrote, whatever became
//   of the row it was for. Aborted and stopped runs give none.
// - Idle comes when nothing runs, no answer waits for its parse or delivery,
//   and a pass found nothing to start; once, until something starts again.
//
// Everything is called on the main thread. The launcher must outlive the
// queue; the queue ends its runs when it goes.
#pragma once

#include "jobs/HelperLauncher.h"
#include "jobs/JobRequest.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QVariant>

#include <deque>
#include <functional>
#include <optional>

class JobQueue : public QObject
{
  Q_OBJECT

public:
  // Reads one answer; runs on the shared worker pool and must read no state
  // shared with the main thread (only its answer and what it owns).
  using Parser = std::function<QVariant(const JobAnswer &answer)>;
  // The page's next request to start, or none (the page decides: nothing
  // queued, not signed on, ...).
  using Source = std::function<std::optional<JobRequest>()>;

  explicit JobQueue(HelperLauncher &launcher, QObject *parent = nullptr);
  ~JobQueue() override;

  // How many helpers may run at most; read at every pass (default: 1).
  void SetCap(std::function<int()> cap);
  // Starts in one turn of the event loop (default: 8, at least 1).
  void SetStartsPerTurn(int starts);
  void SetSource(Source next);
  // Without a parser, Parsed carries a null QVariant.
  void SetParser(Parser parser);

  // A driver pass: fills the free places from the source.
  void Kick();
  // Starts one request now (a user's action), outside the source and the
  // turn's limit; it still counts as running. Returns its id.
  quint64 Start(const JobRequest &request);
  // Its answer will be dropped; the process goes on.
  void Forget(quint64 request);
  // Ends its process; its answer is dropped.
  void Abort(quint64 request);
  // Ends every process whose request's tag matches; their answers are dropped.
  void AbortTagged(const std::function<bool(const QVariant &tag)> &match);
  // Ends every run and drops every answer, including parses under way; a
  // pass that was due is dropped too (the next Kick starts afresh).
  void Stop();

  // Whether the request's answer is still to come.
  bool IsWanted(quint64 request) const;
  // Processes started and not ended yet, forgotten ones included.
  int Running() const;
  // The process ids of those whose process is alive, in start order.
  QList<qint64> RunningPids() const;

signals:
  // A request has just started (from the source or from Start).
  void Started(quint64 request, const QVariant &tag);
  // The raw answer of every run that ended by itself, wanted or forgotten,
  // on the main thread, before Answered.
  void Ended(const JobAnswer &answer);
  // The raw answer, on the main thread, only while wanted.
  void Answered(const JobAnswer &answer);
  // The parser's result, only if the request is still wanted at delivery.
  void Parsed(const JobAnswer &answer, const QVariant &result);
  // A piece of output of a request that asked for streaming, while wanted.
  void Progress(quint64 request, const QByteArray &chunk);
  // The number of running processes changed.
  void RunningChanged(int running);
  // Nothing runs, nothing waits for delivery and the source had nothing.
  void Idle();

private:
  struct Run
  {
    quint64 iRun = 0;  // the launcher's handle
    QVariant vTag;
    bool bWanted = true;
  };
  // An answer on its way to Parsed, in the order the processes ended.
  struct Delivery
  {
    JobAnswer oAnswer;
    QVariant vResult;
    bool bReady = false;
  };

  quint64 Launch(const JobRequest &request);
  void RunEnded(quint64 request, const QByteArray &output, const QByteArray &written, qint64 pid);
  void Chunk(quint64 request, const QByteArray &chunk);
  void Deliver(const JobAnswer &answer);
  void ParseDone(quint64 request, const QVariant &result);
  void Flush();
  void Drop(quint64 request);
  void SchedulePass();
  void ArmNextTurn();
  void NextTurn();
  void CheckIdle();
  int Cap() const;

  HelperLauncher &oLauncher;
  std::function<int()> fnCap;
  int iStartsPerTurn = 8;
  Source fnSource;
  Parser fnParser;

  quint64 iLastRequest = 0;
  QMap<quint64, Run> dicRuns;        // by request (so in start order): runs whose process has not ended
  std::deque<Delivery> oDeliveries;  // wanted answers not yet handed on as Parsed

  int iTurnStarts = 0;       // starts by passes in this turn of the event loop
  bool bTurnArmed = false;   // the next turn is already asked for
  bool bPassDue = false;     // the next turn runs a pass
  bool bIdleSent = false;    // Idle was emitted and nothing started since
};
