// The conversions of the Add-to-TV page, as one object the page owns and
// drives: it holds the conversion slots, gives every run its own identity,
// runs each video's job on the pool and its converter as a child process, and
// ends every run in one outcome. The page keeps its rows and records and
// follows the signals; ARCHITECTURE.md tells how the page drives it.
//
// Rules it keeps: a video never has two runs alive at once (a Start while an
// earlier run of it is still ending is refused, and the scheduler leaves the
// row at 45 until CanStart allows it); every end of a run gives back its slot
// and removes the run's temporary files; Stop ends the converter at once;
// the sources go to the Trash only after a finished run, and never a file
// inside the temporary folder.
#pragma once
#include "addtotv/ConversionJob.h"
#include "addtotv/ConversionOutcome.h"
#include "addtotv/ConverterProgress.h"

#include <QHash>
#include <QStringList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class TvLibrary;
class clsMyShellAddToTVConversion;
class clsMyThreadProcConversion;

class AddToTvConversions : public QObject
{
  Q_OBJECT

public:
  // Row statuses of the page that the conversions report.
  enum Status : qint64 {
    kLoaded = 40, kQueuedForConversion = 45, kPreparing = 48, kConverting = 50,
    kAddingToTv = 55, kConversionDone = 65, kConversionError = 85
  };

  // Uses the platform's TV library unless one is given.
  explicit AddToTvConversions(QObject *parent = nullptr, const TvLibrary *library = nullptr);
  ~AddToTvConversions() override;

  // What an ended run needs of the page, read when the run ends: whether
  // the video still has its conversion record (all a failed run asks), the
  // title's cached metadata, the pane's Trash choice and the video's
  // subtitle files (of which only those the job carried go to the Trash).
  struct FinishFacts
  {
    bool bHasRecord = true;
    std::optional<structMetaData> oMetaData;
    bool bMoveToTrash = false;
    QStringList oSubFiles;
  };
  using FinishFactsSource = std::function<FinishFacts(const QString &video)>;

  // iMetaMaxConcurrentConvs of the details pane.
  void SetMaxConcurrent(int count) { m_maxConcurrent = count; }
  // Without a source, a finished run uses what its job saw and this choice.
  void SetMoveToTrash(bool on) { m_moveToTrash = on; }
  void SetFinishFacts(FinishFactsSource source) { m_finishFacts = std::move(source); }

  // Whether a job for the video may start now: a slot is free and no run of
  // the video is alive.
  bool CanStart(const QString &video) const;
  // Takes a slot and starts the job of the snapshot's video; its run id, or
  // 0 when CanStart refuses. Reports 48 at once.
  quint64 Start(ConversionSnapshot snapshot);
  // The user's Stop (and the removal of the video): ends the video's run.
  void Stop(const QString &video);
  // The page's stop: ends every run, which then ends page-stopped.
  void StopAll();
  // Quitting: every converter ends (killed after the runner's grace), every
  // job has returned and every run's temporary files are gone on return.
  void EndOnClose();
  // The process ids of the converters still running.
  QStringList ActivePids() const;

  int SlotsHeld() const { return int(m_runs.size()); }
  // The ids of the runs not ended yet.
  QList<quint64> RunIds() const { return m_runs.keys(); }
  // The converter processes still running.
  int RunningConverters() const;
  bool IsAlive(const QString &video) const;
  // The id of the video's run; 0 when it has none.
  quint64 RunOf(const QString &video) const;
  // The progress of the video's converter; null while it has none.
  const ConverterProgress *Progress(const QString &video) const;

signals:
  // The row of the video takes this status (48, 50, 55, 65, 85, or 40 after
  // a stop); with 85 the message is the row's tip and the record's progress
  // text.
  void StatusChanged(const QString &video, quint64 run, qint64 status, const QString &message);
  void ProgressChanged(const QString &video, quint64 run, const ConverterProgress &progress);
  // The encodings the job read the video's subtitles in, for their records.
  void SubtitleEncodings(const QString &video, quint64 run, const QList<ConversionJobResult::SubtitleEncoding> &list);
  // The video leaves the page's queue (its file went, or it goes to the Trash).
  void VideoLeaves(const QString &video);
  void Ended(const QString &video, quint64 run, ConversionOutcome::Outcome outcome);
  // The number of running converters may have changed (the status bar).
  void RunningChanged();

private:
  struct Run
  {
    quint64 iId = 0;
    ConversionSnapshot oSnapshot;
    QPointer<clsMyThreadProcConversion> oJob;
    QPointer<clsMyShellAddToTVConversion> oRunner;
    QStringList oTempFiles;
    QStringList oCarried;  // the subtitles the job gave the copy
    bool bStopped = false;
    bool bPageStopped = false;
  };

  Run *Find(const QString &video);
  const Run *Find(const QString &video) const;
  void JobDone(quint64 id, const ConversionJobResult &result);
  void Launch(Run &run, const ConversionJobResult &result);
  void RunnerEnded(quint64 id, const ConverterRunEnd &end);
  void Finish(const Run &run, const ConverterRunEnd &end);
  void NotifyStopped();
  void NotifyFailed(const Run &run, const ConverterRunEnd &end);
  FinishFacts FactsAtFinish(const Run &run) const;
  void MoveSourcesToTrash(const Run &run, const QStringList &subtitles);
  // Ends the run: its temporary files go, its slot is given back.
  void Release(quint64 id, ConversionOutcome::Outcome outcome);

  const TvLibrary &m_library;
  QHash<quint64, Run> m_runs;
  quint64 m_lastId = 0;
  int m_maxConcurrent = 1;
  bool m_moveToTrash = false;
  FinishFactsSource m_finishFacts;
  bool m_pageStopNotice = false;  // the one notice of a page stop is still to be given
};
