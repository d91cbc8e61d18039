/*
 * Keeps each conversion as a Run in m_runs, keyed by an id that only grows. Start creates the Run
 * and its preparation job. JobDone either ends the run or hands it to Launch, which starts the
 * converter process, and RunnerEnded picks the final outcome. Runs leave m_runs only through
 * Release, which deletes their temporary files and schedules the job and runner for deletion. The
 * job and runner signals carry the run id and are mostly looked up again in m_runs, so a signal
 * from a run already released is ignored. The bStopped and bPageStopped flags, set by Stop,
 * StopAll or a vanished input, choose which notice and status a run ends with.
 */
#include "addtotv/AddToTvConversions.h"

#include "addtotv/ConversionJobFile.h"
#include "addtotv/clsMyShellAddToTVConversion.h"
#include "addtotv/clsMyThreadProcConversion.h"
#include "helpers/DebugLog.h"
#include "helpers/HelperArgs.h"
#include "i18n/Loc.h"
#include "platform/DesktopServices.h"
#include "platform/Trash.h"
#include "platform/TvLibrary.h"
#include "state/AppInfo.h"
#include "state/DockTile.h"
#include "state/Globals.h"
#include "util/KxNotification.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using Outcome = ConversionOutcome::Outcome;

namespace {

// With no notification object set, the notice is dropped without a trace.
void Notify(const QString &title, const QString &subtitle, const QString &message, const QString &sound)
{
  if (AppInfo::oNotification)
    AppInfo::oNotification->Show(title, subtitle, message, sound);
}

// Whether the file lies inside the folder (links resolved where they exist).
bool Inside(const QString &path, const QString &folder)
{
  // An empty folder means there is no temporary folder, so nothing counts as inside it.
  if (folder.isEmpty())
    return false;
  // canonicalFilePath is empty for a path that does not exist, so the cleaned absolute path stands
  // in, and a file already removed still compares.
  const auto resolved = [](const QString &p) {
    const QFileInfo info(p);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
  };
  // The added '/' keeps "/tmp/ab2/x" from matching the folder "/tmp/ab"; the folder itself is not
  // inside itself.
  return resolved(path).startsWith(resolved(folder) + QLatin1Char('/'));
}

} // namespace

// The library is held by reference, so one passed in must outlive this object.
AddToTvConversions::AddToTvConversions(QObject *parent, const TvLibrary *library)
  : QObject(parent), m_library(library ? *library : Platform::tvLibrary())
{
}

// Cancels pending jobs without waiting for them and removes the temporary files known so far; no
// signal is emitted.
AddToTvConversions::~AddToTvConversions()
{
  for (Run &run : m_runs) {
    if (run.oJob)
      run.oJob->Cancel();
    for (const QString &file : std::as_const(run.oTempFiles))
      QFile::remove(file);
  }
}

// A linear search by input path; CanStart refuses a second run of a video, so at most one match
// exists.
AddToTvConversions::Run *AddToTvConversions::Find(const QString &video)
{
  for (Run &run : m_runs) {
    if (run.oSnapshot.oRecord.fiInputFile == video)
      return &run;
  }
  return nullptr;
}

const AddToTvConversions::Run *AddToTvConversions::Find(const QString &video) const
{
  // Reuses the non-const search, which changes nothing.
  return const_cast<AddToTvConversions *>(this)->Find(video);
}

bool AddToTvConversions::CanStart(const QString &video) const
{
  // A run holds its slot until Release, even after a stop. With a limit of 1, a stopped run that
  // is still ending makes every Start return 0.
  return m_runs.size() < m_maxConcurrent && !Find(video);
}

quint64 AddToTvConversions::RunOf(const QString &video) const
{
  const Run *run = Find(video);
  // Ids start at 1, so 0 reliably means no run.
  return run ? run->iId : 0;
}

bool AddToTvConversions::IsAlive(const QString &video) const
{
  return Find(video) != nullptr;
}

int AddToTvConversions::RunningConverters() const
{
  int count = 0;
  // Jobs still preparing hold slots but are not counted; only runners whose process runs count.
  for (const Run &run : m_runs)
    count += run.oRunner && run.oRunner->IsRunning() ? 1 : 0;
  return count;
}

const ConverterProgress *AddToTvConversions::Progress(const QString &video) const
{
  const Run *run = Find(video);
  // Points into the runner, which Release schedules for deletion, so the pointer must not be kept
  // past the run's end.
  return run && run->oRunner ? &run->oRunner->Progress() : nullptr;
}

quint64 AddToTvConversions::Start(ConversionSnapshot snapshot)
{
  const QString video = snapshot.oRecord.fiInputFile;
  // Nothing starts while the application is closing.
  if (Globals::bGlbIsClosing || !CanStart(video))
    return 0;
  // Pre-increment makes the first id 1, keeping 0 free to mean refused.
  const quint64 id = ++m_lastId;
  Run &run = m_runs[id];
  run.iId = id;
  run.oSnapshot = std::move(snapshot);
  run.oJob = new clsMyThreadProcConversion(this);
  // The lambda captures the id rather than the Run, because references into a QHash do not survive
  // later inserts; JobDone looks the run up again.
  connect(run.oJob, &clsMyThreadProcConversion::Done, this,
          [this, id](const ConversionJobResult &result) { JobDone(id, result); });
  emit StatusChanged(video, id, kPreparing, QString());
  run.oJob->Start(run.oSnapshot, m_library);
  return id;
}

void AddToTvConversions::Stop(const QString &video)
{
  Run *run = Find(video);
  // A second Stop of the same run does nothing.
  if (!run || run->bStopped)
    return;
  // The flag is set first so that whichever of JobDone or RunnerEnded comes next treats the run as
  // stopped.
  run->bStopped = true;
  if (run->oJob)
    run->oJob->Cancel();
  if (run->oRunner)
    run->oRunner->Stop();
}

void AddToTvConversions::StopAll()
{
  // One notice when converters were running; jobs still preparing end
  // quietly, and runs the user stopped give their own.
  m_pageStopNotice = std::any_of(m_runs.cbegin(), m_runs.cend(),
                                 [](const Run &run) { return run.oRunner && !run.bStopped; });
  // Every run is marked, even one the user already stopped; JobDone checks bPageStopped before
  // bStopped.
  for (Run &run : m_runs) {
    run.bPageStopped = true;
    if (run.oJob)
      run.oJob->Cancel();
    if (run.oRunner)
      run.oRunner->Stop();
  }
}

void AddToTvConversions::EndOnClose()
{
  // Guarded pointers, so a job or runner deleted while others are waited for is skipped instead of
  // dereferenced.
  QList<QPointer<clsMyThreadProcConversion>> jobs;
  QList<QPointer<clsMyShellAddToTVConversion>> runners;
  for (Run &run : m_runs) {
    if (run.oJob) {
      run.oJob->Cancel();
      jobs.append(run.oJob);
    }
    if (run.oRunner) {
      run.oRunner->Stop();  // all are asked at once, then waited for in turn
      runners.append(run.oRunner);
    }
  }
  // One deadline for all runners bounds the whole wait by the grace. With three runners and a 3 s
  // grace, all must end within the same 3 s, not within 9 s.
  const QDeadlineTimer deadline(clsMyShellAddToTVConversion::kStopGraceMs);
  for (const QPointer<clsMyShellAddToTVConversion> &runner : std::as_const(runners)) {
    if (runner)
      runner->EndBy(deadline);
  }
  // Jobs are waited for only after the runners, whose stop was asked for first.
  for (const QPointer<clsMyThreadProcConversion> &job : std::as_const(jobs)) {
    if (job)
      job->Wait();
  }
  // The keys are copied first because Release takes entries out of m_runs during the loop.
  const QList<quint64> ids = m_runs.keys();
  for (const quint64 id : ids)
    Release(id, Outcome::Closing);
}

QStringList AddToTvConversions::ActivePids() const
{
  QStringList pids;
  for (const Run &run : m_runs) {
    if (run.oRunner && run.oRunner->IsRunning())
      pids.append(QString::number(run.oRunner->Pid()));
  }
  return pids;
}

void AddToTvConversions::JobDone(quint64 id, const ConversionJobResult &result)
{
  // A run already released, for example by EndOnClose, ignores its job's late answer.
  const auto it = m_runs.find(id);
  if (it == m_runs.end())
    return;
  Run &run = *it;
  // These are stored before any branch, so every Release below removes the job's temporary files.
  run.oTempFiles = result.oTempFiles;
  run.oCarried = result.oCarried;
  const QString video = run.oSnapshot.oRecord.fiInputFile;
  if (Globals::bGlbIsClosing)
    return Release(id, Outcome::Closing);
  // A page stop ends with the single shared notice given in Release. A user stop or a cancelled
  // job gives its own notice and puts the row back to 40.
  if (run.bStopped || run.bPageStopped || result.eEnd == ConversionJobResult::End::Cancelled) {
    if (run.bPageStopped)
      return Release(id, Outcome::PageStopped);
    NotifyStopped();
    emit StatusChanged(video, id, kLoaded, QString());
    return Release(id, Outcome::Stopped);
  }
  if (result.eEnd == ConversionJobResult::End::Duplicate) {
    Notify(Loc::kErrorConversionError(), Loc::kErrorFileAlreadyExists(),
           Loc::kAddToITVAlreadyHasVideo() + QLatin1Char('.'), QStringLiteral("Pop"));
    emit StatusChanged(video, id, kConversionError, Loc::kErrorFileAlreadyExists());
    return Release(id, Outcome::Duplicate);
  }
  if (result.eEnd == ConversionJobResult::End::WriteFailed) {
    emit StatusChanged(video, id, kConversionError, Loc::kErrorUnableToConvertVideo() + QStringLiteral(": ") + result.sReason);
    return Release(id, Outcome::Unprepared);
  }
  // The encodings reach the page before the converter is launched.
  emit SubtitleEncodings(video, id, result.oEncodings);
  Launch(run, result);
}

void AddToTvConversions::Launch(Run &run, const ConversionJobResult &result)
{
  const quint64 id = run.iId;
  const QString video = run.oSnapshot.oRecord.fiInputFile;
  // The runner is a child of this object, and the run keeps only a guarded pointer to it.
  auto *runner = new clsMyShellAddToTVConversion(id, video, this);
  run.oRunner = runner;
  connect(runner, &clsMyShellAddToTVConversion::ProgressChanged, this,
          [this, video, runner](quint64 runId) { emit ProgressChanged(video, runId, runner->Progress()); });
  connect(runner, &clsMyShellAddToTVConversion::AddingToTv, this, [this, video](quint64 runId) {
    const auto current = m_runs.constFind(runId);
    if (current != m_runs.cend() && !current->bStopped && !current->bPageStopped)  // nothing brings a stopped row back
      emit StatusChanged(video, runId, kAddingToTv, QString());
  });
  connect(runner, &clsMyShellAddToTVConversion::InputVanished, this, [this, video](quint64 runId) {
    const auto current = m_runs.find(runId);
    if (current == m_runs.end())
      return;
    // Marking the run stopped makes its end count as a stop and keeps a later AddingToTv from
    // changing the row.
    current->bStopped = true;
    emit VideoLeaves(video);
  });
  connect(runner, &clsMyShellAddToTVConversion::Ended, this, &AddToTvConversions::RunnerEnded);
  // The converter gets "convert", the job file, and the helper's check value for that file.
  const QStringList args{QStringLiteral("convert"), result.sJobFile,
                         HelperArgs::CheckValue(QLatin1String(HelperArgs::kQuorconv), result.sJobFile)};
  if (!runner->Launch(args))
    return Release(id, Outcome::Closing);
  // The start ticks are set only after a successful launch.
  runner->SetTicksStart(clsMyShellAddToTVConversion::Ticks());
  emit StatusChanged(video, id, kConverting, QString());
  emit RunningChanged();
}

void AddToTvConversions::RunnerEnded(quint64 id, const ConverterRunEnd &facts)
{
  const auto it = m_runs.find(id);
  if (it == m_runs.end())
    return;
  const Run &run = *it;
  const QString video = run.oSnapshot.oRecord.fiInputFile;
  // A copy, so the stop flags come from the Run as it is now, whatever the runner reported.
  ConverterRunEnd end = facts;
  end.bStopped = run.bStopped;
  end.bPageStopped = run.bPageStopped;
  const Outcome outcome = ConversionOutcome::Choose(end);
  switch (outcome) {
  case Outcome::Stopped:
    NotifyStopped();
    emit StatusChanged(video, id, kLoaded, QString());
    break;
  case Outcome::Failed:
    // A run whose video has left the page fails for nobody, as quietly as
    // it would have finished: no notice for a video no longer listed.
    if (!FactsAtFinish(run).bHasRecord)
      break;
    NotifyFailed(run, end);
    emit StatusChanged(video, id, kConversionError, Loc::kErrorUnableToConvertVideo());
    break;
  case Outcome::Finished:
    Finish(run, end);
    break;
  default:
    break;
  }
  // Every outcome, including those left unhandled above, gives back the slot.
  Release(id, outcome);
}

void AddToTvConversions::NotifyStopped()
{
  Notify(Loc::kStsConversionStopped(), Loc::kStsVideoNotConverted(), QString(), QStringLiteral("Pop"));
}

void AddToTvConversions::NotifyFailed(const Run &run, const ConverterRunEnd &end)
{
  // The detailed failure text is built only while the debug log is on.
  if (DebugLog::IsOn()) {
    // A cause the last chunk does not tell gets a line of its own.
    const QString cause = ConversionOutcome::CauseText(ConversionOutcome::FailureCause(end));
    DebugLog::Append(QLatin1String(DebugLog::kRule) + QLatin1Char('\n')
                     + QString::number(run.oRunner ? run.oRunner->Pid() : 0) + QStringLiteral(":\n")
                     + QString::fromUtf8(end.oLastChunk) + QLatin1Char('\n')
                     + (cause.isEmpty() ? QString() : cause + QLatin1Char('\n')));
  }
  Notify(Loc::kErrorConversionError(), Loc::kErrorUnableToConvertVideo(), QString(), QStringLiteral("Submarine"));
}

AddToTvConversions::FinishFacts AddToTvConversions::FactsAtFinish(const Run &run) const
{
  // A source given by the page reads its current state. Otherwise the snapshot taken at Start and
  // m_moveToTrash are used, and bHasRecord keeps its default of true.
  if (m_finishFacts)
    return m_finishFacts(run.oSnapshot.oRecord.fiInputFile);
  FinishFacts facts;
  facts.oMetaData = run.oSnapshot.oMetaData;
  facts.bMoveToTrash = m_moveToTrash;
  // Only the subtitles paired with this run's video are taken.
  for (const ConversionSubtitle &subtitle : run.oSnapshot.oSubtitles) {
    if (subtitle.sVidFile == run.oSnapshot.oRecord.fiInputFile)
      facts.oSubFiles.append(subtitle.sSubFile);
  }
  return facts;
}

void AddToTvConversions::Finish(const Run &run, const ConverterRunEnd &end)
{
  // The page's state as it is now, not as the job saw it at its start.
  const FinishFacts facts = FactsAtFinish(run);
  if (!facts.bHasRecord)
    return;  // the video left the page meanwhile: only the recount
  const QString video = run.oSnapshot.oRecord.fiInputFile;
  emit StatusChanged(video, run.iId, kConversionDone, QString());
  if (const std::optional<structMetaData> &meta = facts.oMetaData) {
    // An episode shows "Title | Episode title" with "Season 2, Episode 5" (numbers as the metadata
    // holds them); anything else shows the title with its year.
    const bool episode = ConversionJobFile::IsEpisode(*meta);
    const QString subtitle = episode ? meta->sTitle + QStringLiteral(" | ") + meta->sEpisodeTitle : meta->sTitle;
    const QString message = episode ? Loc::kMetaSeason() + QLatin1Char(' ') + meta->sSeason + QStringLiteral(", ")
                                        + Loc::kMetaEpisode() + QLatin1Char(' ') + meta->sEpisode
                                    : meta->sYear;
    Notify(Loc::kStsConversionDone(), subtitle, message, QStringLiteral("Purr"));
  }
  DockTile::CountFind();
  // The sources go to the Trash only once the converter told of handing
  // its copy to the TV library: without it, the Trash would hold the only
  // copy of the video.
  if (facts.bMoveToTrash && end.bReportedAdding) {
    // The page drops the video from its queue before its files move.
    emit VideoLeaves(video);
    MoveSourcesToTrash(run, facts.oSubFiles);
  }
}

void AddToTvConversions::MoveSourcesToTrash(const Run &run, const QStringList &subtitles)
{
  const ConversionSnapshot &snapshot = run.oSnapshot;
  // The video is always first; subtitles follow it.
  QStringList files{snapshot.oRecord.fiInputFile};
  for (const QString &subtitle : subtitles) {
    // Only a subtitle the copy carries goes with the video: one attached,
    // or read at last, while the job ran is in no copy, nor one the job
    // left out (its text empty, or past the copy's limit).
    if (run.oCarried.contains(subtitle) && !files.contains(subtitle))
      files.append(subtitle);
  }
  for (const QString &file : std::as_const(files)) {
    // An extracted subtitle is ours, not the user's: it never goes to the Trash.
    if (file.isEmpty() || Inside(file, snapshot.sTempFolder))
      continue;
    // A file that cannot be moved (gone already, say) stays quietly; where
    // no Trash can be had at all the user is told, or would believe the
    // file trashed.
    if (Platform::trash().trash(file) == Trash::Result::NoTrash)
      Notify(Loc::kAddToINotMovedToTrash(), QFileInfo(file).fileName(), Loc::kAddToINoTrashFileStays(), QString());
  }
}

void AddToTvConversions::Release(quint64 id, Outcome outcome)
{
  // The run is taken out of the hash before the signals below, so handlers of Ended already see a
  // free slot and CanStart true for the video.
  Run run = m_runs.take(id);
  for (const QString &file : std::as_const(run.oTempFiles))
    QFile::remove(file);
  // deleteLater rather than delete, because Release can run from within the runner's own Ended
  // signal.
  if (run.oJob)
    run.oJob->deleteLater();
  if (run.oRunner)
    run.oRunner->deleteLater();
  if (outcome == Outcome::Closing)
    return;
  // Only the first page-stopped release gives the notice; the flag is then cleared.
  if (outcome == Outcome::PageStopped && m_pageStopNotice) {
    m_pageStopNotice = false;
    NotifyStopped();
  }
  emit Ended(run.oSnapshot.oRecord.fiInputFile, id, outcome);
  emit RunningChanged();
}
