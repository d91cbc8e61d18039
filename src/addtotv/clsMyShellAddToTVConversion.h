// The converter process of one conversion run: it starts "quorconv convert"
// with an argument vector, reads its progress chunk by chunk into the run's
// progress, ends it at once on Stop (asked to end, killed after a short
// grace) while still reading what it writes, and once the process is gone
// gathers the facts its outcome is chosen from: how it exited, all of its
// output, whether its output file is an MP4 and whether the TV library holds
// a copy of it, at the name the video is imported as and at the file's size. Every signal carries the
// run's own identity; nothing is reported after Ended.
#pragma once
#include "addtotv/ConversionOutcome.h"
#include "addtotv/ConverterProgress.h"
#include "shared/TvLibraryIndex.h"

#include <QDateTime>
#include <QDeadlineTimer>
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
  // Quitting: the converter is asked to end and, if it has not ended by the
  // deadline, killed; it is gone when this returns.
  void EndBy(const QDeadlineTimer &deadline);

  bool IsRunning() const;
  qint64 Pid() const { return m_pid; }
  quint64 RunId() const { return m_runId; }
  const QString &InputFile() const { return m_inputFile; }
  const ConverterProgress &Progress() const { return m_progress; }
  void SetTicksStart(qint64 ticks) { m_progress.iTicksStart = ticks; }
  // The library entry the converter imports the video as.
  void SetExpectedCopy(const TvLibraryEntry &entry) { m_expected = entry; }

  // The tick counter (1/60 s since the first call).
  static qint64 Ticks();

  // Whether the library holds a copy of the output file imported as the
  // entry, made since the converter started.
  static bool Imported(const TvLibrary &library, const TvLibraryEntry &expected, const QString &outputFile,
                       const QDateTime &since);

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
  TvLibraryEntry m_expected;
  QDateTime m_started;
  bool m_ended = false;
};
