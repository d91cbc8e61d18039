// The conversion job of one video, run on the shared thread pool: it is
// handed a snapshot on the main thread, computes and writes its files on a
// worker (ConversionJob) and hands its result back on the main thread, once,
// through Done. Cancel makes the worker stop at its next check; the result
// of a cancelled job still arrives, marked Cancelled, so that whoever waits
// for it learns that the job is over.
#pragma once
#include "addtotv/ConversionJob.h"

#include <QFutureWatcher>
#include <QObject>

#include <atomic>
#include <memory>

class clsMyThreadProcConversion : public QObject
{
  Q_OBJECT

public:
  explicit clsMyThreadProcConversion(QObject *parent = nullptr);
  ~clsMyThreadProcConversion() override;

  // Starts the job on the pool with the library it asks about.
  void Start(ConversionSnapshot snapshot, const TvLibrary &library);
  void Cancel();
  // Blocks until the worker has returned (quitting: nothing writes after).
  void Wait();
  bool IsRunning() const;

signals:
  void Done(const ConversionJobResult &result);

private:
  std::shared_ptr<std::atomic<bool>> m_cancelled = std::make_shared<std::atomic<bool>>(false);
  QFutureWatcher<ConversionJobResult> m_watcher;
};
