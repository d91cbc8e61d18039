// The converter process of one conversion run: it starts "quorconv convert"
// with an argument vector, reads its progress chunk by chunk into the run's
// progress, ends it at once on Stop (asked to end, killed after a short
// grace) while still reading what it writes, and once the process is gone
// gathers the facts its outcome is chosen from: how it exited and the last
// chunk it wrote. Every signal carries the run's own identity; nothing is
// reported after Ended.
#pragma once
#include "addtotv/ConversionOutcome.h"
#include "addtotv/ConverterProgress.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QProcess>
#include <QStringList>

class clsMyShellAddToTVConversion : public QObject
{
  Q_OBJECT

public:
  // How long a converter asked to end may take before it is killed.
  static constexpr int kStopGraceMs = 2000;

  clsMyShellAddToTVConversion(quint64 runId, QString inputFile, QObject *parent = nullptr);
  ~clsMyShellAddToTVConversion() override;

  // Starts the converter with these arguments (after the request word);
  // false, starting nothing, while the application is closing.
  bool Launch(const QStringList &args);
  void Stop();
  // Quitting: the converter is asked to end and, if it has not ended by the
  // deadline, killed; it is gone when this returns.
  void EndBy(const QDeadlineTimer &deadline);

  bool IsRunning() const;
  qint64 Pid() const { return m_pid; }
  quint64 RunId() const { return m_runId; }
  const QString &InputFile() const { return m_inputFile; }
  const ConverterProgress &Progress() const { return m_progress; }
  void SetTicksStart(qint64 ticks) { m_progress.iTicksStart = ticks; }

  // The tick counter (1/60 s since the first call).
  static qint64 Ticks();

signals:
  void ProgressChanged(quint64 runId);
  void AddingToTv(quint64 runId);
  void InputVanished(quint64 runId);
  void Ended(quint64 runId, const ConverterRunEnd &end);

private:
  void ReadChunk();
  void Finished(bool normalExit, int exitCode);

  quint64 m_runId;
  QString m_inputFile;
  QProcess m_process;
  qint64 m_pid = 0;
  QByteArray m_lastChunk;
  ConverterProgress m_progress;
  bool m_ended = false;
  bool m_spokeProgress = false;   // a chunk the progress table knows came
  bool m_reportedAdding = false;  // the adding step came
};
