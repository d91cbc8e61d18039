// The Add-to-TV page's work: the scheduler, the probe, identification and
// metadata requests, the application of their answers, and stopping,
// clearing and reloading the queue.
#include "addtotv/cntAddToTV.h"

#include "addtotv/AddToTvConversions.h"
#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/AddToTvSubsListModel.h"
#include "addtotv/AddToTvRequests.h"
#include "addtotv/cntAddToTVDetails.h"
#include "controls/ListBox.h"
#include "helpers/DebugLog.h"
#include "helpers/HelperAnswer.h"
#include "helpers/HelperArgs.h"
#include "helpers/MetaParser.h"
#include "jobs/JobQueue.h"
#include "jobs/clsMyShellGetMetadata.h"
#include "services/SubtitleImport.h"
#include "state/DockTile.h"
#include "state/Globals.h"
#include "state/TitleCaches.h"
#include "util/ImportClock.h"

#include <QFileInfo>
#include <algorithm>
#include <QPushButton>
#include <QSet>
#include <QTimer>

namespace {
const QString kQuoros = QString::fromLatin1(HelperArgs::kQuoros);
const QString kQuorconv = QString::fromLatin1(HelperArgs::kQuorconv);
} // namespace

void cntAddToTV::ConnectRunners()
{
  // The runner of the probes and identifications (clsMyShellAddToTV): the
  // scheduler starts each request itself; the answers are read on the
  // shared pool and applied in the order the helpers ended.
  m_jobs->SetCap([] { return kProcessLimit; });
  m_jobs->SetParser([](const JobAnswer &answer) {
    const auto tag = answer.vTag.value<AddToTvJobTag>();
    const QString output = HelperAnswer::Text(answer.oOutput);
    DebugLog::WrittenAsReceived(answer.iPid, answer.oWritten);
    DebugLog::VideoHelperOutput(HelperAnswer::Text(answer.oWritten));
    return QVariant::fromValue(AddToTvAnswerParser::Parse(tag.eAsked, output, tag.sDelimiter));
  });
  connect(m_jobs, &JobQueue::Parsed, this, [this](const JobAnswer &answer, const QVariant &result) {
    ShellCompleted(answer.iRequest, answer.vTag.value<AddToTvJobTag>(), result.value<AddToTvAnswer>());
  });
  // The page's requests on the runner of "meta" (clsMyShellGetMetadata),
  // which every page shares: its answers fill the metadata cache, which
  // announces what it stored.
  clsMyShellGetMetadata::Join(*m_metaJobs);
  connect(m_metaJobs, &JobQueue::Answered, this, [](const JobAnswer &answer) {
    clsMyShellGetMetadata::Completed(answer);
  });
  for (JobQueue *queue : {m_jobs, m_metaJobs})
    connect(queue, &JobQueue::RunningChanged, this, [this] {
      if (Host())
        Host()->RefreshStatusBarSoon();
    });
  connect(TitleCaches::instance(), &TitleCaches::MetaDataStored, this, &cntAddToTV::RefreshForTitle);
  connect(TitleCaches::instance(), &TitleCaches::CoverArtStored, this, &cntAddToTV::RefreshForTitle);
}

void cntAddToTV::NewWorkDictionaries()
{
  dicMetaRequestsQ.clear();
  dicVidConversionInfo.clear();
  dicVidHasEmbededSubs.clear();
}

int cntAddToTV::RunningHelpers() const
{
  return m_jobs->Running() + m_metaJobs->Running() + m_subJobs->Running() + m_extractJobs->Running();
}

void cntAddToTV::EndHelpersOnClose()
{
  m_jobs->Stop();
  m_metaJobs->Stop();
  m_subJobs->Stop();
  m_extractJobs->Stop();
  if (m_conversions)
    m_conversions->EndOnClose();
}

// ---- The scheduler ----------------------------------------------------------------------

void cntAddToTV::tmrProcessGetInfo_Action()
{
  ProcFileDrop();
}

void cntAddToTV::ProcFileDrop()
{
  if (m_queue->Count() == 0) {
    tmrProcessGetInfo()->stop();
    ForgetScannedFolders();
    UpdMetaData();
    UpdateStatusBar();
  }
  if (PageRunnerProcesses() >= kProcessLimit || !Globals::bGlbVcConnected)
    return;
  bool work = false;
  KeepIndexInRows();
  for (int i = int(iLbxFileDropCacheIdx); i < m_queue->Count(); ++i) {
    const qint64 status = m_queue->Row(i).iStatus;
    if (status == AddToTvQueueModel::kQueued) {
      work = true;
      if (!FileExists(i)) {
        // A video deleted since it was queued leaves the queue.
        RemoveFileDropItemVid(m_queue->Row(i).sPath);
        return;
      }
      StartProbe(i);
      iLbxFileDropCacheIdx = i;
      break;
    }
    if (status == AddToTvQueueModel::kQueuedForConversion) {
      work = true;
      if (StartConversionJob(i)) {
        iLbxFileDropCacheIdx = 0;
        break;
      }
    }
    if (status == AddToTvQueueModel::kConverting)
      work = true;
  }
  work = LaunchMeta() || work;
  work = LaunchDetections() || work;
  LaunchSubtitleReads(work ? kProcessLimit / 2 : kProcessLimit);
  if (work) {
    if (!tmrProcessGetInfo()->isActive())
      tmrProcessGetInfo()->start();
  } else if (PageRunnerProcesses() + clsMyShellGetMetadata::Running() == 0) {
    tmrProcessGetInfo()->stop();
    ForgetScannedFolders();
    UpdMetaData();
  } else {
    // Nothing left to start, answers still to come: once the last subtitle
    // is queued, the pane's buttons follow without waiting for every helper.
    if (dicLoadSubFilesQ.isEmpty() && dicMetaLangDetectRequestsQ.isEmpty()
        && !m_cntDetails->btnConvertVideo()->isEnabled())
      UpdMetaData();
    iLbxFileDropCacheIdx = 0;
  }
  UpdateStatusBar();
}

int cntAddToTV::PageRunnerProcesses() const
{
  return m_jobs->Running() + m_subJobs->Running() + m_extractJobs->Running();
}

bool cntAddToTV::AtProcessLimit(int limit) const
{
  return PageRunnerProcesses() + clsMyShellGetMetadata::Running() >= limit;
}

void cntAddToTV::ForgetScannedFolders()
{
  dicScanFolders.clear();
  dicSubFiles.clear();
}

bool cntAddToTV::StartConversionJob(int row)
{
  const AddToTvQueueRow &video = m_queue->Row(row);
  m_conversions->SetMaxConcurrent(int(m_cntDetails->iMetaMaxConcurrentConvs));
  m_conversions->SetMoveToTrash(m_cntDetails->bMovetoTrash);
  // A video whose subtitles are still being read or extracted waits at 45.
  if (m_conversions->SlotsHeld() >= m_cntDetails->iMetaMaxConcurrentConvs || !m_conversions->CanStart(video.sPath)
      || !IsReady(video))
    return false;
  // The job works from a copy taken now, on the main thread.
  ConversionSnapshot snapshot = ConversionSnapshot::FromCaches(oMetaConversions.value(video.iVideo));
  if (dicVidConversionInfo.contains(video.iVideo))
    snapshot.oConversionInfo = dicVidConversionInfo.value(video.iVideo);
  snapshot.sPrefEncoding = sPrefSyncEncodingOpen;
  snapshot.oSubtitles = ConversionSubtitlesOf(video.sPath);
  return m_conversions->Start(snapshot) != 0;
}

void cntAddToTV::StartProbe(int row)
{
  const AddToTvQueueRow &video = m_queue->Row(row);
  m_queue->SetStatus(row, AddToTvQueueModel::kWaitingForInfo);
  m_queue->SetRequest(row, m_jobs->Start(ShellLaunchGetInfo(video.iVideo, video.sPath)));
}

bool cntAddToTV::LaunchMeta()
{
  // The test follows each launch: the first waiting title goes even at the
  // limit, the rest wait for a later pass.
  bool launched = false;
  for (auto it = dicMetaRequestsQ.begin(); it != dicMetaRequestsQ.end(); ++it) {
    if (it.value())
      continue;
    launched = true;
    it.value() = true;
    if (const std::optional<JobRequest> request = MetaRequest(it.key())) {
      m_metaJobs->Start(*request);
      m_refreshMeta.remove(request->vTag.toString());
    }
    if (AtProcessLimit(kProcessLimit))
      break;
  }
  return launched;
}

// ---- Requests -----------------------------------------------------------------------------

JobRequest cntAddToTV::ShellLaunchGetInfo(quint64 video, const QString &path) const
{
  return JobRequest{kQuorconv, AddToTvRequests::GetInfo(path),
                    QVariant::fromValue(AddToTvJobTag{video, AddToTvAnswerParser::Asked::GetInfo,
                                                      HelperAnswer::Delimiter()})};
}

JobRequest cntAddToTV::ShellLaunchGetImdb(quint64 video, const QString &path) const
{
  return JobRequest{kQuoros, AddToTvRequests::Info(path),
                    QVariant::fromValue(AddToTvJobTag{video, AddToTvAnswerParser::Asked::Info,
                                                      HelperAnswer::Delimiter()})};
}

std::optional<JobRequest> cntAddToTV::MetaRequest(const QString &imdbId) const
{
  const QString id7 = HelperAnswer::ImdbId7(imdbId);
  if (Globals::dicGlbMetaData.contains(id7) && !m_refreshMeta.contains(id7))
    return std::nullopt;  // already known
  return clsMyShellGetMetadata::Request(id7);
}

// ---- Answers ---------------------------------------------------------------------------------

void cntAddToTV::ShellCompleted(quint64 request, const AddToTvJobTag &tag, const AddToTvAnswer &answer)
{
  if (Globals::bGlbIsClosing || bIsStopped)
    return;
  if (answer.bOffline)
    Globals::bGlbVcConnected = false;
  // Only the request the row waits for may change it: an answer for a row
  // that was stopped, reloaded or removed meanwhile changes nothing.
  const int row = m_queue->FindVideo(tag.iVideo);
  if (m_queue->IsRow(row) && m_queue->Row(row).iRequest == request) {
    m_queue->SetRequest(row, 0);
    if (!answer.sError.isEmpty())
      MarkFailed(row, answer.sError);
    else if (answer.bMovieInfo)
      ApplyMovieInfo(row, answer);
    else if (answer.bGetInfo)
      ApplyGetInfo(row, answer);
  }
  if (!Globals::bGlbVcConnected)
    tmrProcessGetInfo()->stop();
  UpdateStatusBar();
}

void cntAddToTV::MarkFailed(int row, const QString &message)
{
  m_queue->SetStatus(row, AddToTvQueueModel::kHelperError);
  m_queue->SetStatusText(row, message);
  if (row == m_lbxFileDrop->ListIndex())
    UpdMetaData();
  if (Host())
    Host()->RepaintWindow();
}

void cntAddToTV::ApplyGetInfo(int row, const AddToTvAnswer &answer)
{
  const AddToTvQueueRow &video = m_queue->Row(row);
  if (answer.dTracks > 0)
    dicVidHasEmbededSubs.insert(video.iVideo, answer.dTracks);
  dicVidConversionInfo.insert(video.iVideo, {answer.sKind, answer.sValue,
                                             QString::number(m_cntDetails->iMetaChapterMinutes),
                                             m_cntDetails->bOptimize ? QStringLiteral("1") : QStringLiteral("0")});
  m_queue->SetRequest(row, m_jobs->Start(ShellLaunchGetImdb(video.iVideo, video.sPath)));
  GetMatchingSubs(video.sPath);
  DockTile::CountFind();
}

void cntAddToTV::ApplyMovieInfo(int row, const AddToTvAnswer &answer)
{
  const QString id7 = answer.sImdb7;
  m_queue->SetImdb(row, id7);
  if (!dicMetaRequestsQ.contains(id7) && id7 != QLatin1String("0000000")) {
    dicMetaRequestsQ.insert(id7, false);
    if (!tmrProcessGetInfo()->isActive())
      tmrProcessGetInfo()->start();
  }
  m_queue->SetStatus(row, AddToTvQueueModel::kLoaded);
  if (row == m_lbxFileDrop->ListIndex())
    UpdMetaData();
}

// ---- Stop, clear, reload ----------------------------------------------------------------------

void cntAddToTV::StopAll()
{
  tmrProcessGetInfo()->stop();
  bIsStopped = true;
  StopPageRunners();
  m_metaJobs->Stop();
  EndAllRuns();
  oMetaConversions.clear();
  // Titles not fetched yet are asked for again by the next pass that finds them.
  dicMetaRequestsQ.clear();
  m_refreshMeta.clear();
  dicLoadSubFilesQ.clear();
  dicScanFolders.clear();
  QSet<QString> cancelled;
  for (int row = 0; row < m_queue->Count(); ++row) {
    switch (m_queue->Row(row).iStatus) {
    case AddToTvQueueModel::kQueued:
    case AddToTvQueueModel::kWaitingForInfo:
      m_queue->SetStatus(row, AddToTvQueueModel::kCancelled);
      m_queue->SetRequest(row, 0);
      cancelled.insert(m_queue->Row(row).sPath);
      break;
    case AddToTvQueueModel::kQueuedForConversion:
    case AddToTvQueueModel::kPreparing:
    case AddToTvQueueModel::kConverting:
    case AddToTvQueueModel::kAddingToTv:
      m_queue->SetStatus(row, AddToTvQueueModel::kLoaded);
      break;
    default:
      break;
    }
  }
  // A video whose probe is cancelled loses its subtitles still unread; those
  // of the other videos stay and are read again later.
  oMetaDataSubs.removeIf([&cancelled](const structMetaDataSubs &record) {
    return record.iSubsLoadingStatus != 20 && cancelled.contains(record.oVidFile);
  });
  RequeueUnfinishedSubtitles();
  bIsStopped = false;
  UpdMetaData();
}

void cntAddToTV::StopPageRunners()
{
  m_jobs->Stop();
  m_subJobs->Stop();
  m_extractJobs->Stop();
  m_detectionRuns.clear();
  // An extraction stopped never answers: its video may be reloaded again.
  dicVidExtractingSubs.clear();
}

void cntAddToTV::RequeueUnfinishedSubtitles()
{
  // A subtitle whose read or detection was stopped is asked for again by a
  // later pass; left unread it would hold its video's Start for good.
  for (structMetaDataSubs &record : oMetaDataSubs) {
    if (record.iSubsLoadingStatus != 20 && !dicSubsFailed.contains(record.oSubFile)) {
      record.iSubsLoadingStatus = 0;
      dicLoadSubFilesQ.insert(record.oSubFile, record.oVidFile);
    }
    if (!record.bHasLanguage)
      dicMetaLangDetectRequestsQ.insert(record.oSubFile, false);
  }
}

void cntAddToTV::ClearAllVid()
{
  StopAll();
  bIsStopped = true;
  DropScans();
  // A subtitle folder still being walked is dropped too: its count would
  // write over the emptied list's heading, its files join no video. The
  // list's heading clock keeps its mark, as from one import to the next.
  m_subImport->Cancel();
  // The preview and the subtitle list go at once, not with a later rebuild.
  m_previewRows->Reset();
  m_subsList->Clear();
  m_queue->Clear();
  UpdLbxHeaders();
  if (Host())
    Host()->RepaintWindow();
  bCoverShown = false;
  oCurrentPosterImage = QImage();
  oCurrentPosterImageBlur = QImage();
  dicLoadSubFilesQ.clear();
  dicMetaRequestsQ.clear();
  oMetaDataSubs.clear();
  dicMetaLangDetectRequestsQ.clear();
  ForgetScannedFolders();
  iScrollPosition = 0;
  iLbxFileDropCacheIdx = 0;
  iLbxFileDropListIdx = -1;
  dStatusImportMsVid = 0;
  iStatusImportCnt = 0;
  m_cntDetails->setVisible(false);
  UpdMetaData();
  UpdateStatusBar();
  bIsStopped = false;
}

void cntAddToTV::ReloadItemVid(int row)
{
  if (!m_queue->IsRow(row))
    return;
  switch (m_queue->Row(row).iStatus) {
  case AddToTvQueueModel::kLoaded:
  case AddToTvQueueModel::kConversionDone:
  case AddToTvQueueModel::kCancelled:
  case AddToTvQueueModel::kConversionError:
  case AddToTvQueueModel::kHelperError: break;
  default: return;
  }
  if (HasSubtitleWork(m_queue->Row(row)))
    return;  // its subtitles are still to come; a later reload goes on
  // Removing the row has its title fetched again, though it is cached.
  const AddToTvQueueRow video = m_queue->Row(row);
  m_lbxFileDrop->SetListIndex(row);
  RemoveFileDropItemVid();
  m_queue->Insert(row, video.iVideo, video.sPath);
  iLbxFileDropListIdx = -1;
  SelectRow(row);
  UpdSubsFound();
  iLbxFileDropCacheIdx = 0;
  ProcFileDrop();
  iLbxFileDropCacheIdx = 0;
}

bool cntAddToTV::HasSubtitleWork(const AddToTvQueueRow &video) const
{
  if (dicVidExtractingSubs.contains(video.iVideo))
    return true;
  for (auto it = dicLoadSubFilesQ.cbegin(); it != dicLoadSubFilesQ.cend(); ++it)
    if (it.value() == video.sPath)
      return true;
  // A read that failed is over: it holds nothing back.
  return std::any_of(oMetaDataSubs.cbegin(), oMetaDataSubs.cend(), [&](const structMetaDataSubs &record) {
    return record.oVidFile == video.sPath && record.iSubsLoadingStatus != 20
           && !dicSubsFailed.contains(record.oSubFile);
  });
}

void cntAddToTV::ReloadAllVid()
{
  if (m_lbxFileDrop->ListIndex() < 0)
    return;
  tmrProcessGetInfo()->stop();
  bIsStopped = true;
  // Every helper of the page ends, conversions too: a row queued again must
  // not hear from a converter still running for it.
  m_jobs->Stop();
  m_extractJobs->Stop();
  dicVidExtractingSubs.clear();
  EndAllRuns();
  m_metaJobs->Stop();
  oMetaConversions.clear();
  dicMetaRequestsQ.clear();
  // Every video is probed again, and its folder is looked at afresh for
  // subtitles put there since. Reads already queued stay: a subtitle that was
  // dropped on its video is not found again and would wait for good.
  dicScanFolders.clear();
  for (int row = 0; row < m_queue->Count(); ++row) {
    m_queue->SetRequest(row, 0);
    if (m_queue->Row(row).iStatus != AddToTvQueueModel::kQueued)
      m_queue->SetStatus(row, AddToTvQueueModel::kQueued);
  }
  bIsStopped = false;
  UpdMetaData();
  iLbxFileDropCacheIdx = 0;
  ProcFileDrop();
}
