// The Download page's work: the queue driver, the requests to the service
// helper, the application of their answers, the watched folders, and the
// page's links to the rest of the window.
#include "download/cntDownload.h"

#include "state/DockTile.h"
#include "state/Globals.h"
#include "state/SessionState.h"
#include "state/TitleCaches.h"
#include "util/SingleActionTimer.h"
#include "controls/ListBox.h"
#include "download/DownloadQueueModel.h"
#include "download/DownloadRequests.h"
#include "found/SubsFoundModel.h"
#include "helpers/DebugLog.h"
#include "helpers/HelperAnswer.h"
#include "helpers/HelperArgs.h"
#include "helpers/MetaParser.h"
#include "i18n/Loc.h"
#include "jobs/JobQueue.h"
#include "jobs/WaitingIds.h"
#include "jobs/clsMyShellGetMetadata.h"
#include "util/MethodsTools.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent>

namespace {
const QString kQuoros = QString::fromLatin1(HelperArgs::kQuoros);
} // namespace

void cntDownload::ConnectRunners()
{
  // The runner of "getbest", "list" and "get" (clsMyShellDownload): the
  // queue driver starts one queued row a pass, and each answer is read on
  // the shared pool. A row that was reloaded or removed lets go of its
  // request, so that no older answer claims it; one stopped or cleared ends
  // its process.
  m_jobs->SetParser([](const JobAnswer &answer) {
    const auto tag = answer.vTag.value<DownloadJobTag>();
    // The log shows what the helper wrote, before the reading adds its own lines.
    DebugLog::WrittenTrimmed(answer.iPid, answer.oWritten);
    return QVariant::fromValue(DownloadAnswerParser::Parse(answer.iRequest, tag.sTag, answer.iPid,
                                                           HelperAnswer::Text(answer.oOutput), tag.sDelimiter,
                                                           tag.oAsked));
  });
  connect(m_jobs, &JobQueue::Parsed, this,
          [this](const JobAnswer &, const QVariant &result) { ApplyAnswer(result.value<DownloadAnswer>()); });
  // The page's requests on the runner of "meta" (clsMyShellGetMetadata),
  // which every page shares: its answers fill the metadata cache, which
  // announces what it stored.
  clsMyShellGetMetadata::Join(*m_metaJobs);
  connect(m_metaJobs, &JobQueue::Answered, this, [](const JobAnswer &answer) {
    clsMyShellGetMetadata::Completed(answer);
  });
  for (JobQueue *queue : {m_jobs, m_metaJobs})
    connect(queue, &JobQueue::RunningChanged, this, &cntDownload::UpdateStatusBar);

  connect(TitleCaches::instance(), &TitleCaches::MetaDataStored, this, &cntDownload::RefreshIfWaitingForCover);
  connect(TitleCaches::instance(), &TitleCaches::CoverArtStored, this, &cntDownload::RefreshIfWaitingForCover);
}

void cntDownload::RefreshIfWaitingForCover()
{
  // Once the window closes, no refresh may run: it could even drop a row.
  if (Globals::bGlbIsClosing || !WaitsForCover())
    return;
  SingleActionTimer::CallSoon(this, &cntDownload::UpdMetaData);
}

int cntDownload::RunningHelpers() const
{
  return m_jobs->Running() + m_metaJobs->Running();
}

void cntDownload::EndHelpersOnClose()
{
  m_jobs->Stop();
  m_metaJobs->Stop();
}

bool cntDownload::WaitsForCover() const
{
  return iLbxFileDropListIdx >= 0 && !bCoverShown;
}

// ---- Queue driver --------------------------------------------------------------

void cntDownload::tmrProcessGetInfo_Action()
{
  ProcFileDrop();
}

void cntDownload::ProcFileDrop()
{
  // A drop is listed whole before a pass looks at it, as an import that
  // held the main thread would be; its end runs the pass. Once the
  // application closes nothing starts.
  if (bDropping || Globals::bGlbIsClosing)
    return;
  if (m_queue->Count() == 0 && RunningHelpers() == 0) {
    // Nothing waits and nothing runs: the timer does not tick on for
    // nothing, and the status bar's wheel and Stop go with it.
    if (tmrProcessGetInfo()->isActive()) {
      tmrProcessGetInfo()->stop();
      UpdateStatusBar();
    }
    return;
  }
  if (m_jobs->Running() >= int(Globals::iGlbMaxWorkers) || !Globals::bGlbVcConnected || m_queue->Count() == 0)
    return;
  const bool sent = SendNextQueuedRow();
  const bool metaTaken = StartWaitingMeta();
  if (sent || metaTaken || HasUnsentMeta()) {
    if (!tmrProcessGetInfo()->isActive())
      tmrProcessGetInfo()->start();
  } else if (iLbxFileDropCacheIdx > 0) {
    iLbxFileDropCacheIdx = 0;
  } else if (m_jobs->Running() == 0 && clsMyShellGetMetadata::Running() == 0) {
    tmrProcessGetInfo()->stop();
    UpdMetaData();
  }
  UpdateStatusBar();
}

// One video a pass, whatever room the cap leaves: the work timer's period,
// the request delay of the preferences, paces the requests. The scan starts
// at the row sent last; a pass that sends nothing brings it back to row 0.
bool cntDownload::SendNextQueuedRow()
{
  for (int row = int(iLbxFileDropCacheIdx); row < m_queue->Count(); ++row) {
    if (m_queue->Row(row).iStatus != DownloadQueueModel::kQueued)
      continue;
    const QString video = m_queue->Row(row).sPath;
    m_queue->SetStatus(row, DownloadQueueModel::kWaiting);
    iLbxFileDropCacheIdx = row;
    m_queue->SetRequest(row, m_jobs->Start(Globals::bGlbAutoSave ? ShellLaunchGetBest(video) : ShellLaunchList(video)));
    return true;
  }
  return false;
}

bool cntDownload::HasUnsentMeta() const
{
  return WaitingIds::AnyWaiting(dicMetaRequestsQ);
}

bool cntDownload::StartWaitingMeta()
{
  // The cap counts the metadata requests of every page; the first waiting
  // title goes even at the cap.
  const int cap = int(Globals::iGlbMaxWorkers);
  return WaitingIds::StartWaiting(
    dicMetaRequestsQ, *m_metaJobs, [this](const QString &id) { return ShellLaunchMeta(id); },
    [cap] { return clsMyShellGetMetadata::Running() >= cap; });
}

JobRequest cntDownload::Request(const QStringList &args, const QString &tag, const DownloadSaveCheck::Asked &asked) const
{
  return JobRequest{kQuoros, args, QVariant::fromValue(DownloadJobTag{tag, HelperAnswer::Delimiter(), asked})};
}

void cntDownload::StopAll()
{
  tmrProcessGetInfo()->stop();
  iLbxFileDropCacheIdx = 0;
  for (int row = 0; row < m_queue->Count(); ++row) {
    const qint64 status = m_queue->Row(row).iStatus;
    if (status == DownloadQueueModel::kQueued || status == DownloadQueueModel::kWaiting) {
      m_queue->SetStatus(row, DownloadQueueModel::kCancelled);
      m_queue->SetRequest(row, 0);
    }
  }
  m_jobs->Stop();
  m_metaJobs->Stop();
  dicMetaRequestsQ.clear();
}

// ---- Requests --------------------------------------------------------------------

JobRequest cntDownload::ShellLaunchGetBest(const QString &videoPath) const
{
  return Request(DownloadRequests::GetBest(videoPath, iPrefHI), videoPath, {false, videoPath});
}

JobRequest cntDownload::ShellLaunchList(const QString &videoPath) const
{
  return Request(DownloadRequests::List(videoPath), videoPath, {false, videoPath});
}

void cntDownload::ShellLaunchGet()
{
  const int row = m_lbxSubsFound->ListIndex();
  if (!m_subsFound->IsRow(row))
    return;
  const std::shared_ptr<structSubList> sub = Candidate(m_subsFound->Row(row).iId);
  const QString video = SelectedVideo();
  if (!sub || video.isEmpty() || QFileInfo(video).isDir())
    return;
  const std::optional<QString> savePath = DownloadRequests::SavePath(video, sub->sIso639, Globals::bGlbIncludeLangCode);
  if (!savePath) {
    MethodsTools::SoundPlay(QStringLiteral("Pop"));
    return;
  }
  if (!DownloadRequests::IsSubtitleId(sub->sIdSubtitleFile)) {
    // An id that is no plain number would reach the helper as an option.
    MethodsTools::SoundPlay(QStringLiteral("Pop"));
    if (Host())
      Host()->ShowStatusText(Loc::kErrorSubtitleWithoutValidId());
    return;
  }
  m_jobs->Start(Request(DownloadRequests::Get(sub->sIdSubtitleFile, *savePath, video), QString::number(sub->iId),
                        {true, *savePath}));
  UpdateStatusBar();
}

std::optional<JobRequest> cntDownload::ShellLaunchMeta(const QString &imdbId) const
{
  const QString id7 = HelperAnswer::ImdbId7(imdbId);
  if (Globals::dicGlbMetaData.contains(id7))
    return std::nullopt;  // already known
  return clsMyShellGetMetadata::Request(id7);
}

// ---- Answers ------------------------------------------------------------------------

void cntDownload::ApplyAnswer(const DownloadAnswer &answer)
{
  if (answer.bOffline)
    Globals::bGlbVcConnected = false;
  const qint64 quota = Globals::iGlbDownlQuota;
  ApplyRecords(answer);
  // The completion redraws only what changed; the log-in indicator reads
  // the quota and turns to its caution picture when none is left.
  if (Globals::iGlbDownlQuota < quota)
    emit SessionState::instance()->QuotaLowered();
  // A save the user asked for belongs to no row: when the helper refuses
  // it, the status bar says why, and the candidate stays unsaved.
  if (answer.bGet && !answer.sError.isEmpty() && Host())
    Host()->ShowStatusText(answer.sError);
  if (Host())
    Host()->RefreshStatusBarSoon();
  const DownloadCompletion completion{answer.iRequest, answer.sTag, answer.iPid, answer.sOutput, answer.sError,
                                      answer.bFound};
  SingleActionTimer::CallLater(10, this, &cntDownload::ShellCompleted, completion);
}

void cntDownload::ApplyRecords(const DownloadAnswer &answer)
{
  for (const DownloadAnswerRecord &record : answer.oRecords) {
    if (record.eKind == DownloadAnswerRecord::Candidate) {
      auto sub = std::make_shared<structSubList>(record.oSub);
      if (sub->sIdImdb != QLatin1String("0000000") && !dicMetaRequestsQ.contains(sub->sIdImdb)) {
        dicMetaRequestsQ.insert(sub->sIdImdb, false);
        if (!tmrProcessGetInfo()->isActive())
          tmrProcessGetInfo()->start();
      }
      sub->iId = ++iSubsFound;
      oSubList.append(sub);
      if (!sub->sSaveFile.isEmpty()) {
        ++iSubsSaved;
        Globals::iGlbDownlQuota = DownloadAnswerParser::LowerQuota(Globals::iGlbDownlQuota, record.sQuota);
      }
      continue;
    }
    for (const std::shared_ptr<structSubList> &sub : std::as_const(oSubList)) {
      if (sub->sSaveFile == record.sSavePath) {
        sub->sSaveFile.clear();
        sub->sUtf8Converted.clear();
      }
    }
    if (const std::shared_ptr<structSubList> chosen = Candidate(HelperAnswer::WholeNumber(answer.sTag).value_or(0))) {
      chosen->sUtf8Converted = record.sUtf8;
      chosen->sSaveFile = record.sSavePath;
    }
    if (!record.sSavePath.isEmpty()) {
      ++iSubsSaved;
      Globals::iGlbDownlQuota = DownloadAnswerParser::LowerQuota(Globals::iGlbDownlQuota, record.sQuota);
    }
    SingleActionTimer::CallLater(10, this, &cntDownload::UpdSubsFound, QVariant(true));
  }
}

void cntDownload::ShellCompleted(const DownloadCompletion &completion)
{
  const int row = m_queue->FindRequest(completion.iRequest);
  if (row >= 0) {
    m_queue->SetRequest(row, 0);
    m_queue->SetRunId(row, QString::number(completion.iPid));
    if (!completion.sMessage.isEmpty()) {
      m_queue->SetStatusText(row, completion.sMessage);
      m_queue->SetStatus(row, DownloadQueueModel::kError);
    } else if (completion.bFound) {
      m_queue->SetStatus(row, DownloadQueueModel::kFound);
      DockTile::CountFind();
    } else {
      m_queue->SetStatus(row, DownloadQueueModel::kNothingFound);
    }
  }
  if (m_subsFound->Count() == 0)
    UpdSubsFound();
  // The row repaints through its model and the subtitle list through its
  // refill; only the status bubble draws from state the model does not
  // announce. Redrawing the whole window on each of a thousand completions
  // held the event loop while every core was busy.
  RedrawStatus();
}

// ---- Watched folders -------------------------------------------------------------------

void cntDownload::tmrWatchFolders_Action()
{
  if (Globals::bGlbWatchFoldersEnable && Globals::bGlbVcConnected && !bWatchScanRunning) {
    m_tmrWatchFolders->stop();
    StartWatchScan();
    return;
  }
  // Again at the period the timer was built with.
  m_tmrWatchFolders->start();
}

void cntDownload::StartWatchScan()
{
  bWatchScanRunning = true;
  sWatchFolderSrt.clear();
  auto *watcher = new QFutureWatcher<WatchFolderScanResult>(this);
  connect(watcher, &QFutureWatcher<WatchFolderScanResult>::finished, this, [this, watcher, clears = iClears] {
    ApplyWatchScan(watcher->result(), clears);
    watcher->deleteLater();
  });
  watcher->setFuture(QtConcurrent::run(&WatchFolderScan::Run, sPrefWatchFolders,
                                       WatchFolderState{dicWatchFolders, sWatchfolderDone}));
}

void cntDownload::ApplyWatchScan(const WatchFolderScanResult &result, qint64 clearsBefore)
{
  bWatchScanRunning = false;
  dicWatchFolders = result.oState.dicWatchFolders;
  sWatchfolderDone = result.oState.sWatchfolderDone;
  sWatchFolderSrt = result.sWatchFolderSrt;
  // The scan ran off this thread while the user went on. A video of a
  // folder no longer watched, or found while watched folders were switched
  // off meanwhile, is not handed over and stays for a later scan. After a
  // Clear All the scan's videos count as handed over and cleared: they stay
  // done and the emptied queue stays empty.
  const bool cleared = iClears != clearsBefore;
  QStringList handed;
  for (const QString &video : result.sNewVideos) {
    if (!StillWatched(video)) {
      sWatchfolderDone.removeAll(video);
      continue;
    }
    if (!cleared && QFileInfo::exists(video))
      handed << video;
  }
  // While a drop is still being taken the videos come after it, and the
  // headings are counted once they are in.
  InTurn([this, handed] {
    for (const QString &video : handed) {
      FillFileDrop(video);
      if (!tmrProcessGetInfo()->isActive())
        tmrProcessGetInfo()->start();
    }
    UpdLbxHeaders();
  });
  m_tmrWatchFolders->start();
}

bool cntDownload::StillWatched(const QString &video) const
{
  if (!Globals::bGlbWatchFoldersEnable)
    return false;
  const QString path = QDir::cleanPath(QDir::fromNativeSeparators(video));
  return std::any_of(sPrefWatchFolders.cbegin(), sPrefWatchFolders.cend(), [&path](const QString &folder) {
    const QString watched = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    return !watched.isEmpty() && (path.startsWith(watched + QLatin1Char('/')) || watched == QLatin1String("/"));
  });
}

// ---- Links to the rest of the window ------------------------------------------------

void cntDownload::ShowPage(PageId page)
{
  if (Host())
    Host()->ShowPage(page);
}

std::optional<PageId> cntDownload::ShownPage() const
{
  return Host() ? Host()->ShownPage() : std::nullopt;
}

void cntDownload::UpdateStatusBar()
{
  if (Host())
    Host()->RefreshStatusBar();
}

bool cntDownload::HandOverTo(PageId page, const QString &file)
{
  return Host() && Host()->HandOver(page, file);
}

