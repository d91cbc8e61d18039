/*
 * Runs one ConversionJob::Run on the global thread pool: Start hands the worker a moved snapshot
 * and the shared cancel flag, and the watcher's finished signal relays the job's result as Done on
 * this object's thread. Cancel only sets the flag the job reads.
 */
#include "addtotv/clsMyThreadProcConversion.h"

#include <QtConcurrent/QtConcurrentRun>

clsMyThreadProcConversion::clsMyThreadProcConversion(QObject *parent) : QObject(parent)
{
  connect(&m_watcher, &QFutureWatcher<ConversionJobResult>::finished, this,
          [this] { emit Done(m_watcher.result()); });
}

clsMyThreadProcConversion::~clsMyThreadProcConversion()
{
  // The worker holds its own copies; it only needs to stop soon.
  Cancel();
  // Disconnected after cancelling, so no Done is emitted for a job whose owner is being destroyed.
  m_watcher.disconnect();
}

void clsMyThreadProcConversion::Start(ConversionSnapshot snapshot, const TvLibrary &library)
{
  // Copied into the worker's lambda, so the flag lives as long as the worker does, even after this
  // object is gone.
  const std::shared_ptr<std::atomic<bool>> cancelled = m_cancelled;
  m_watcher.setFuture(QtConcurrent::run([snapshot = std::move(snapshot), &library, cancelled] {
    return ConversionJob::Run(snapshot, library, *cancelled);
  }));
}

void clsMyThreadProcConversion::Cancel()
{
  *m_cancelled = true;
}

void clsMyThreadProcConversion::Wait()
{
  m_watcher.waitForFinished();
}

bool clsMyThreadProcConversion::IsRunning() const
{
  return m_watcher.isRunning();
}
