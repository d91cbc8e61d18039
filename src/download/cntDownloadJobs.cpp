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
#include "download/SubsFoundModel.h"
#include "download/clsMyThreadShellDownloadCompleted.h"
#include "helpers/HelperAnswer.h"
#include "helpers/HelperArgs.h"
#include "helpers/clsMyShellDownload.h"
#include "helpers/clsMyShellGetMetadata.h"
#include "util/MethodsTools.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent>

namespace {
const QString kQuoros = QString::fromLatin1(HelperArgs::kQuoros);
} // namespace

void cntDownload::ConnectRunners()
{
  clsMyShellDownload::SetCompletion([page = QPointer<cntDownload>(this)](const QByteArray &output, qint64 pid,
                                                                          const QString &tag) {
    if (page)
      page->RunEnded(output, pid, tag);
  });
  // After a log-in, the work that waited for the session starts.
  connect(SessionState::instance(), &SessionState::SignedOn, this, &cntDownload::ProcFileDrop);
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
  return clsMyShellDownload::ActivePids().size() + clsMyShellGetMetadata::ActivePids().size();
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
  bDriverPassDue = false;
  const qint64 cap = Globals::iGlbMaxWorkers;
  const bool running = !clsMyShellDownload::ActivePids().isEmpty() || !clsMyShellGetMetadata::ActivePids().isEmpty();
  if (m_queue->Count() == 0 && !running) {
    // Nothing waits and nothing runs: the timer does not tick on for nothing.
    tmrProcessGetInfo()->stop();
    return;
  }
  if (clsMyShellDownload::ActivePids().size() >= cap || !Globals::bGlbVcConnected || m_queue->Count() == 0)
    return;
  bool busy = false;
  int started = 0;
  // The free places under the cap are filled a few at a time, each few in
  // its own turn of the event loop, so that starting processes never holds
  // the window up for long.
  for (int row = int(iLbxFileDropCacheIdx); row < m_queue->Count(); ++row) {
    if (m_queue->Row(row).iStatus != DownloadQueueModel::kQueued)
      continue;
    busy = true;
    const QString video = m_queue->Row(row).sPath;
    m_queue->SetStatus(row, DownloadQueueModel::kWaiting);
    if (Globals::bGlbAutoSave)
      ShellLaunchGetBest(video);
    else
      ShellLaunchList(video);
    m_queue->SetRequest(row, iLastRequest);
    iLbxFileDropCacheIdx = row;
    if (clsMyShellDownload::ActivePids().size() >= cap)
      break;
    if (++started == kStartsPerTurn) {
      tmrProcessGetInfo()->start();
      ScheduleDriverPass();
      break;
    }
  }
  const QStringList ids = dicMetaRequestsQ.keys();
  for (const QString &id : ids) {
    if (dicMetaRequestsQ.value(id, true))
      continue;
    busy = true;
    dicMetaRequestsQ.insert(id, true);
    ShellLaunchMeta(id);
    if (clsMyShellGetMetadata::ActivePids().size() >= cap)
      break;
  }
  if (busy) {
    if (!tmrProcessGetInfo()->isActive())
      tmrProcessGetInfo()->start();
  } else if (iLbxFileDropCacheIdx > 0) {
    iLbxFileDropCacheIdx = 0;
  } else if (clsMyShellDownload::ActivePids().isEmpty() && clsMyShellGetMetadata::ActivePids().isEmpty()) {
    tmrProcessGetInfo()->stop();
    UpdMetaData();
  }
  UpdateStatusBar();
}

void cntDownload::ScheduleDriverPass()
{
  if (bDriverPassDue || !tmrProcessGetInfo()->isActive())
    return;
  bDriverPassDue = true;
  QTimer::singleShot(0, this, [this] {
    if (bDriverPassDue)
      ProcFileDrop();
  });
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
  dicRequests.clear();
  clsMyShellDownload::KillAll();
  clsMyShellGetMetadata::KillAll();
  dicMetaRequestsQ.clear();
}

// ---- Requests --------------------------------------------------------------------

quint64 cntDownload::Submit(const QStringList &args, const QString &tag, bool get)
{
  const quint64 request = ++iLastRequest;
  dicRequests.insert(request, {tag, get});
  clsMyShellDownload::Submit(kQuoros, args, QString::number(request));
  UpdateStatusBar();
  return request;
}

void cntDownload::ShellLaunchGetBest(const QString &videoPath)
{
  Submit(DownloadRequests::GetBest(videoPath, iPrefHI), videoPath, false);
}

void cntDownload::ShellLaunchList(const QString &videoPath)
{
  Submit(DownloadRequests::List(videoPath), videoPath, false);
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
  Submit(DownloadRequests::Get(sub->sIdSubtitleFile, *savePath, video), QString::number(sub->iId), true);
}

void cntDownload::ShellLaunchMeta(const QString &imdbId)
{
  const QString id7 = HelperAnswer::ImdbId7(imdbId);
  if (Globals::dicGlbMetaData.contains(id7))
    return;
  clsMyShellGetMetadata::Submit(kQuoros, HelperArgs::Meta(id7), id7);
  UpdateStatusBar();
}

// ---- Answers ------------------------------------------------------------------------

void cntDownload::RunEnded(const QByteArray &output, qint64 pid, const QString &requestKey)
{
  const quint64 request = requestKey.toULongLong();
  const auto pending = dicRequests.constFind(request);
  if (pending == dicRequests.cend())
    return;  // stopped, cleared, removed or reloaded meanwhile: the answer is not wanted
  clsMyThreadShellDownloadCompleted::Start(this, request, pending->sTag, pid, HelperAnswer::Text(output));
  ScheduleDriverPass();
}

void cntDownload::ApplyAnswer(const DownloadAnswer &answer)
{
  const auto pending = dicRequests.constFind(answer.iRequest);
  if (pending == dicRequests.cend())
    return;
  dicRequests.erase(pending);
  if (answer.bOffline)
    Globals::bGlbVcConnected = false;
  ApplyRecords(answer);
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
    if (const std::shared_ptr<structSubList> chosen = Candidate(qint64(HelperAnswer::LeadingNumber(answer.sTag)))) {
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
      if (Globals::bGlbShowDockTile) {
        ++Globals::iGlbDockTileValue;
        DockTile::Set(QString::number(Globals::iGlbDockTileValue));
      }
    } else {
      m_queue->SetStatus(row, DownloadQueueModel::kNothingFound);
    }
  }
  if (m_subsFound->Count() == 0)
    UpdSubsFound();
  InvalidateWindow();
}

// ---- Watched folders -------------------------------------------------------------------

void cntDownload::tmrWatchFolders_Action()
{
  if (Globals::bGlbWatchFoldersEnable && Globals::bGlbVcConnected && !bWatchScanRunning) {
    m_tmrWatchFolders->stop();
    StartWatchScan();
    return;
  }
  m_tmrWatchFolders->start(kWatchFoldersMs);
}

void cntDownload::StartWatchScan()
{
  bWatchScanRunning = true;
  sWatchFolderSrt.clear();
  auto *watcher = new QFutureWatcher<WatchFolderScanResult>(this);
  connect(watcher, &QFutureWatcher<WatchFolderScanResult>::finished, this, [this, watcher] {
    ApplyWatchScan(watcher->result());
    watcher->deleteLater();
  });
  watcher->setFuture(QtConcurrent::run(&WatchFolderScan::Run, sPrefWatchFolders,
                                       WatchFolderState{dicWatchFolders, sWatchfolderDone}));
}

void cntDownload::ApplyWatchScan(const WatchFolderScanResult &result)
{
  bWatchScanRunning = false;
  dicWatchFolders = result.oState.dicWatchFolders;
  sWatchfolderDone = result.oState.sWatchfolderDone;
  sWatchFolderSrt = result.sWatchFolderSrt;
  for (const QString &video : result.sNewVideos) {
    if (!QFileInfo::exists(video))
      continue;
    FillFileDrop(video);
    if (!tmrProcessGetInfo()->isActive())
      tmrProcessGetInfo()->start();
  }
  UpdLbxHeaders();
  m_tmrWatchFolders->start(kWatchFoldersMs);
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

void cntDownload::InvalidateWindow()
{
  if (Host())
    Host()->RepaintWindow();
  update();
}
