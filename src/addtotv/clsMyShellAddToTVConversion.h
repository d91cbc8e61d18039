// The converter process of one conversion run: it starts "quorconv convert"
// with an argument vector, reads its progress chunk by chunk into the run's
// progress, ends it at once on Stop (asked to end, killed after a short
// grace) while still reading what it writes, and once the process is gone
// gathers the facts its outcome is chosen from: how it exited, all of its
// output, whether its output file is an MP4 and whether the TV library holds
// the copy imported from it at the file's size. Every signal carries the
// run's own identity; nothing is reported after Ended.
#pragma once
#include "addtotv/ConversionOutcome.h"
#include "addtotv/ConverterProgress.h"

#include <QObject>
#include <QProcess>
#include <QStringList>

class TvLibrary;

class clsMyShellAddToTVConversion : public QObject
{
  Q_OBJECT

public:
  // How long a converter asked to end may take before it is killed.
  static constexpr int kStopGraceMs = 2000;

  clsMyShellAddToTVConversion(quint64 runId, QString inputFile, QString outputFile, const TvLibrary &library,
                              QObject *parent = nullptr);
  ~clsMyShellAddToTVConversion() override;

  // Starts the converter with these arguments (after the request word);
  // false, starting nothing, while the application is closing.
  bool Launch(const QStringList &args);
  void Stop();

  bool IsRunning() const;
  qint64 Pid() const { return m_pid; }
  quint64 RunId() const { return m_runId; }
  const QString &InputFile() const { return m_inputFile; }
  const ConverterProgress &Progress() const { return m_progress; }
  void SetTicksStart(qint64 ticks) { m_progress.iTicksStart = ticks; }

  // The tick counter (1/60 s since the first call).
  static qint64 Ticks();

  // Whether the library lists the copy imported from the output file, at
  // the output file's size.
  static bool Imported(const TvLibrary &library, const QString &outputFile);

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
  QString m_outputFile;
  const TvLibrary &m_library;
  QProcess m_process;
  qint64 m_pid = 0;
  QByteArray m_output;
  ConverterProgress m_progress;
  bool m_ended = false;
};
