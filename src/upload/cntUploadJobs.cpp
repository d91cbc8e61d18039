// The Upload page's work: the queue driver and its requests, the metadata
// queue, the application of the answers, approval, the upload run, Stop,
// Clear All, reloading a row and the statistics.
#include "upload/cntUpload.h"

#include "upload/UploadApproval.h"
#include "upload/UploadListModel.h"
#include "upload/UploadRequests.h"
#include "upload/UploadStats.h"
#include "upload/cntUploadDetails.h"

#include "controls/Canvas.h"
#include "controls/FocusMoves.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "helpers/DebugLog.h"
#include "helpers/ErrorParser.h"
#include "helpers/HelperAnswer.h"
#include "helpers/HelperArgs.h"
#include "helpers/MetaParser.h"
#include "i18n/Loc.h"
#include "jobs/JobQueue.h"
#include "jobs/clsMyShellGetMetadata.h"
#include "services/SubtitleImport.h"
#include "util/ImportClock.h"
#include "state/DockTile.h"
#include "state/Globals.h"
#include "state/SessionState.h"
#include "state/TitleCaches.h"
#include "state/records/structVcUserInfo.h"
#include "util/MethodsTools.h"
#include "util/SingleActionTimer.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

namespace {
const QString kQuoros = QString::fromLatin1(HelperArgs::kQuoros);

// The row's states that Stop cancels: queued or waiting for a check.
bool isCancelledByStop(qint64 status)
{
  return status == UploadListModel::kQueued || status == UploadListModel::kSearching
         || status == UploadListModel::kChecking || status == UploadListModel::kTrying;
}
} // namespace

void cntUpload::ConnectRunners()
{
  // The upload runner (clsMyShellUpload): the page starts each check and
  // upload itself; the answers are read on the shared pool and applied in
  // the order the helpers ended.
  m_jobs->SetCap([] { return kCheckLimit; });
  m_jobs->SetParser([](const JobAnswer &answer) {
    const auto tag = answer.vTag.value<UploadJobTag>();
    return QVariant::fromValue(UploadAnswerParser::Parse(answer.iRequest, tag.sSubtitle, answer.iPid,
                                                         HelperAnswer::Text(answer.oOutput), tag.sDelimiter));
  });
  // Every answer is logged as its helper ends, before the page looks for
  // its row: also the answer of a row removed, reloaded or given another
  // video meanwhile, whose request the page has forgotten. Only what the
  // helper wrote: one that wrote nothing but blanks leaves no entry. Stop
  // ends the runs and logs nothing.
  connect(m_jobs, &JobQueue::Ended, this, [](const JobAnswer &answer) {
    if (!Globals::bGlbIsClosing)
      DebugLog::WrittenTrimmed(answer.iPid, answer.oWritten);
  });
  connect(m_jobs, &JobQueue::Parsed, this, [this](const JobAnswer &, const QVariant &result) {
    ShellCompleted(result.value<UploadAnswer>());
  });
  // This page's requests on the metadata runner, which every page shares.
  clsMyShellGetMetadata::Join(*m_metaJobs);
  connect(m_metaJobs, &JobQueue::Answered, this, [this](const JobAnswer &answer) {
    m_metaSent.remove(answer.iRequest);
    clsMyShellGetMetadata::Completed(answer);
  });
  // The statistics follow every change of a row's state, also one that no
  // answer follows (a reload while offline, a removal).
  connect(m_rows, &QAbstractItemModel::dataChanged, this, &cntUpload::UpdUploadStats);
  connect(m_rows, &QAbstractItemModel::rowsRemoved, this, &cntUpload::UpdUploadStats);
  connect(m_rows, &QAbstractItemModel::modelReset, this, &cntUpload::UpdUploadStats);
  for (JobQueue *queue : {m_jobs, m_metaJobs})
    connect(queue, &JobQueue::RunningChanged, this, &cntUpload::UpdateStatusBar);
  // After a log-in the user's name and uploads show.
  connect(SessionState::instance(), &SessionState::SessionChanged, this, &cntUpload::UpdUploadStats);
  connect(TitleCaches::instance(), &TitleCaches::MetaDataStored, this, &cntUpload::RefreshIfWaitingForCover);
  connect(TitleCaches::instance(), &TitleCaches::CoverArtStored, this, &cntUpload::RefreshIfWaitingForCover);
}

int cntUpload::RunningHelpers() const
{
  return m_jobs->Running() + m_metaJobs->Running();
}

void cntUpload::EndHelpersOnClose()
{
  m_jobs->Stop();
  m_metaJobs->Stop();
  m_import->Cancel();
}

void cntUpload::NewWorkDictionaries()
{
  dicMetaRequestsQ.clear();
  dicIMDbIndex.clear();
  oVideos.Clear();
}

void cntUpload::CancelPendingUpdates()
{
  SingleActionTimer::CancelCall(this, &cntUpload::UpdMetaData);
}

void cntUpload::UpdateStatusBar()
{
  if (Host())
    Host()->RefreshStatusBar();
}

void cntUpload::RefreshIfWaitingForCover()
{
  if (Globals::bGlbIsClosing || iLbxFileDropListIdx < 0 || bCoverShown)
    return;
  SingleActionTimer::CancelCall(this, &cntUpload::UpdMetaData);
  SingleActionTimer::CallLater(50, this, &cntUpload::UpdMetaData);
}

// ---- The queue driver ----------------------------------------------------------------

void cntUpload::tmrProcessGetInfo_Action()
{
  ProcFileDrop();
}

void cntUpload::ProcFileDrop()
{
  if (m_jobs->Running() >= kCheckLimit || !Globals::bGlbVcConnected || m_rows->Count() == 0)
    return;
  bool started = false;
  for (int row = 0; row < m_rows->Count(); ++row) {
    if (m_rows->Row(row).iStatus == UploadListModel::kQueued && !m_rows->Row(row).oItem) {
      StartRow(row);
      started = true;
      break;
    }
  }
  // One waiting id a pass, while the metadata requests of every page are
  // below the limit; one already known leaves the queue without a request
  // and counts as work all the same.
  if (clsMyShellGetMetadata::Running() < kMetaLimit && SendNextMeta())
    started = true;
  // The timer runs from a pass that started work until a pass finds
  // nothing to start and no helper running; that last pass refreshes the
  // right side once. A pass between them leaves the timer as it is.
  if (started) {
    if (!tmrProcessGetInfo()->isActive())
      tmrProcessGetInfo()->start();
  } else if (m_jobs->Running() == 0 && clsMyShellGetMetadata::Running() == 0) {
    tmrProcessGetInfo()->stop();
    UpdMetaData();
  }
  UpdateStatusBar();
}

// Takes the row up: its item, its video, and its first check.
void cntUpload::StartRow(int row)
{
  auto item = std::make_shared<structUpload>();
  item->fiSubFilename = m_rows->Row(row).sPath;
  item->iStatus = UploadListModel::kSearching;
  m_rows->SetItem(row, item);
  m_rows->SetStatus(row, UploadListModel::kSearching);
  item->fiMovieFilename = oVideos.Find(item->fiSubFilename);
  const bool video = !item->fiMovieFilename.isEmpty();
  item->iStatus = video ? UploadListModel::kTrying : UploadListModel::kChecking;
  m_rows->SetStatus(row, item->iStatus);
  oUpload << item;
  const JobRequest request = video ? ShellLaunchTryUpload(item->fiMovieFilename, item->fiSubFilename)
                                   : ShellLaunchCheckSubHash(item->fiSubFilename);
  m_rows->SetRequest(row, m_jobs->Start(request));
}

JobRequest cntUpload::ShellLaunchCheckSubHash(const QString &subtitlePath) const
{
  return JobRequest{kQuoros, UploadRequests::CheckSubHash(subtitlePath),
                    QVariant::fromValue(UploadJobTag{subtitlePath, HelperAnswer::Delimiter()})};
}

JobRequest cntUpload::ShellLaunchTryUpload(const QString &videoPath, const QString &subtitlePath) const
{
  return JobRequest{kQuoros, UploadRequests::TryUpload(videoPath, subtitlePath),
                    QVariant::fromValue(UploadJobTag{subtitlePath, HelperAnswer::Delimiter()})};
}

JobRequest cntUpload::ShellLaunchUpload(const structUpload &item) const
{
  return JobRequest{kQuoros, UploadRequests::Upload(item),
                    QVariant::fromValue(UploadJobTag{item.fiSubFilename, HelperAnswer::Delimiter()})};
}

std::optional<JobRequest> cntUpload::ShellLaunchMeta(const QString &imdbId) const
{
  const QString id7 = HelperAnswer::ImdbId7(imdbId);
  if (Globals::dicGlbMetaData.contains(id7))
    return std::nullopt;
  return clsMyShellGetMetadata::Request(id7);
}

bool cntUpload::SendNextMeta()
{
  for (auto it = dicMetaRequestsQ.begin(); it != dicMetaRequestsQ.end(); ++it) {
    if (it.value())
      continue;
    it.value() = true;
    if (const std::optional<JobRequest> request = ShellLaunchMeta(it.key()))
      m_metaSent.insert(m_metaJobs->Start(*request), it.key());
    return true;
  }
  return false;
}

bool cntUpload::QueueMeta(const QString &id7)
{
  if (dicMetaRequestsQ.contains(id7) || HelperAnswer::LeadingNumber(id7) == 0)
    return false;
  dicMetaRequestsQ.insert(id7, false);
  return true;
}

void cntUpload::LaunchWaitingMeta(int most)
{
  for (int sent = 0; sent < most && SendNextMeta(); ++sent) {
  }
}

// ---- What the details pane does --------------------------------------------------------

void cntUpload::ChooseVideo(const std::shared_ptr<structUpload> &item, const QString &videoPath)
{
  const int row = m_rows->FindItem(item.get());
  const bool choosable = item->iStatus == UploadListModel::kNeedsVideo || item->iStatus == UploadListModel::kTrying
                         || item->iStatus == UploadListModel::kWaitingImdb
                         || item->iStatus == UploadListModel::kWaiting;
  if (row < 0 || !oUpload.contains(item) || !choosable)
    return;
  // A check still out for the old video is answered for nobody.
  ForgetRequest(row);
  item->fiMovieFilename = videoPath;
  item->iStatus = UploadListModel::kTrying;
  m_rows->SetStatus(row, UploadListModel::kTrying);
  m_rows->SetRequest(row, m_jobs->Start(ShellLaunchTryUpload(item->fiMovieFilename, item->fiSubFilename)));
  UpdUploadStats();
  UpdateStatusBar();
}

void cntUpload::SetSelectedImdb(const QString &id)
{
  if (const std::shared_ptr<structUpload> item = SelectedItem()) {
    item->sImdb = id;
    dicIMDbIndex.insert(item->fiSubFilename, id);
    if (UploadApproval::AcceptsId(id))
      QueueMeta(HelperAnswer::ImdbId7(id));
  }
  LaunchWaitingMeta(1);
}

// ---- Answers ---------------------------------------------------------------------------

void cntUpload::ShellCompleted(const UploadAnswer &answer)
{
  if (Globals::bGlbIsClosing)
    return;
  // Only the row that this request is out for takes the answer: a row
  // reloaded, removed, stopped or cleared meanwhile is never moved by it.
  const int row = m_rows->FindRequest(answer.iRequest);
  if (row >= 0) {
    m_rows->SetRequest(row, 0);
    QString message;
    for (const QString &text : answer.oErrorTexts) {
      message = ErrorParser::Apply(text).sMessage;
      if (Host())
        Host()->RepaintWindow();
    }
    if (!answer.sParseError.isEmpty())
      message = answer.sParseError;
    const std::shared_ptr<structUpload> item = m_rows->Row(row).oItem;
    if (item) {
      for (const UploadAnswerRecord &record : answer.oRecords) {
        // A row shows one outcome: an upload answered with an error as well
        // is a failed upload, with no page to open.
        if (record.eKind == UploadAnswerRecord::Upload && !message.isEmpty())
          continue;
        ApplyRecord(record, *item, row);
      }
    }
    MarkRow(row, answer, message);
  }
  UpdateStatusBar();
  UpdUploadStats();
  UpdMetaData();
}

void cntUpload::ApplyRecord(const UploadAnswerRecord &record, structUpload &item, int row)
{
  const QStringList &f = record.oFields;
  const auto whole = [](const QString &text) { return HelperAnswer::WholeNumber(text).value_or(0); };
  // Helpers write a line end or the delimiter in the path they answer with
  // as each chooses: a subtitle whose name holds one is still this row's.
  const auto namesSubtitle = [&item](const QString &field) {
    return HelperAnswer::NamesFile(field, item.fiSubFilename, HelperAnswer::Delimiter());
  };
  switch (record.eKind) {
  case UploadAnswerRecord::CheckHash:
    if (!namesSubtitle(f.at(4)))
      return;
    item.iSubFileID = whole(f.at(2));
    item.sSubLang = f.at(3);
    item.iStatus = item.iSubFileID != 0 ? UploadListModel::kExists : UploadListModel::kNeedsVideo;
    break;
  case UploadAnswerRecord::Upload:
    if (!namesSubtitle(f.at(2)))
      return;
    item.sResultUrl = f.at(3);
    item.iStatus = UploadListModel::kUploaded;
    break;
  case UploadAnswerRecord::TryUpload:
    if (item.iStatus != UploadListModel::kTrying || !namesSubtitle(f.at(13)))
      return;
    if (f.at(2) == QLatin1String("1") || f.at(2) == QLatin1String("2")) {
      item.bImdbRequired = f.at(2) == QLatin1String("1");
      item.iStatus = item.bImdbRequired ? UploadListModel::kWaitingImdb : UploadListModel::kWaiting;
    } else {
      item.iStatus = UploadListModel::kExistsTried;
    }
    item.sImdb = HelperAnswer::ImdbId7(f.at(3));
    item.sImdbOriginal = item.sImdb;
    dicIMDbIndex.insert(item.fiSubFilename, item.sImdb);
    // The work timer's next pass sends the title's metadata request.
    if (QueueMeta(item.sImdb) && !tmrProcessGetInfo()->isActive())
      tmrProcessGetInfo()->start();
    item.sMovieHash = f.at(5);
    item.iMovieByteSize = whole(f.at(6));
    item.sMovieFps = f.at(7);
    item.iMovieTimeMs = whole(f.at(8));
    item.iMovieFrames = whole(f.at(9));
    if (f.at(10) == QLatin1String("1"))
      item.bMovieHD = true;
    item.iMovieWidth = whole(f.at(11));
    item.iMovieHeight = whole(f.at(12));
    item.sSubHash = f.at(14);
    item.sSubLang = f.at(15);
    item.iSubFileID = whole(f.at(16));
    break;
  }
  m_rows->SetStatus(row, item.iStatus);
}

void cntUpload::MarkRow(int row, const UploadAnswer &answer, const QString &message)
{
  if (answer.bEmpty)
    return;
  if (!message.isEmpty()) {
    m_rows->SetError(row, message);
  } else if (answer.bRecognised) {
    DockTile::CountFind();
  } else {
    m_rows->SetStatus(row, UploadListModel::kNoResults);
  }
}

void cntUpload::ForgetRequest(int row)
{
  if (!m_rows->IsRow(row) || m_rows->Row(row).iRequest == 0)
    return;
  m_jobs->Forget(m_rows->Row(row).iRequest);
  m_rows->SetRequest(row, 0);
}

// ---- Approval and the upload run ---------------------------------------------------------

void cntUpload::ToggleApproved()
{
  const std::shared_ptr<structUpload> item = SelectedItem();
  if (item) {
    switch (UploadApproval::Toggle(*item)) {
    case UploadApproval::Outcome::Ignored:
      return;
    case UploadApproval::Outcome::Refused:
      m_cbApprove->setChecked(false);
      MethodsTools::SoundPlay(QStringLiteral("Pop"));
      return;
    case UploadApproval::Outcome::Approved:
    case UploadApproval::Outcome::Withdrawn:
      m_rows->SetStatus(m_rows->FindItem(item.get()), item->iStatus);
      break;
    }
  }
  m_lbxFileDrop->setFocus();
  UpdUploadStats();
  UpdMetaData();
}

void cntUpload::tmrProcessUploads_Action()
{
  ProcUploads();
}

void cntUpload::ProcUploads()
{
  if (m_jobs->Running() >= kUploadLimit || !Globals::bGlbVcConnected)
    return;
  std::shared_ptr<structUpload> next;
  for (const std::shared_ptr<structUpload> &item : std::as_const(oUpload)) {
    if (item->iStatus == UploadListModel::kApproved) {
      next = item;
      break;
    }
  }
  if (next) {
    next->iStatus = UploadListModel::kUploading;
    const int row = m_rows->FindItem(next.get());
    m_rows->SetStatus(row, UploadListModel::kUploading);
    const quint64 request = m_jobs->Start(ShellLaunchUpload(*next));
    m_rows->SetRequest(row, request);
    UpdateStatusBar();
  }
  UpdMetaData();
  m_lbxFileDrop->viewport()->update();
  if (!next)
    m_tmrProcessUploads->stop();
  else if (!m_tmrProcessUploads->isActive())
    m_tmrProcessUploads->start();
  UpdUploadStats();
}

// ---- Stop, Clear All, reload ----------------------------------------------------------

void cntUpload::StopAll()
{
  // The checks stop; the upload run goes on with the approved rows. A
  // folder still being walked is not the work of a helper: its files come
  // all the same.
  tmrProcessGetInfo()->stop();
  for (int row = 0; row < m_rows->Count(); ++row) {
    const UploadListRow &r = m_rows->Row(row);
    if (isCancelledByStop(r.iStatus)) {
      m_rows->SetStatus(row, UploadListModel::kCancelled);
    } else if (r.iStatus == UploadListModel::kUploading && r.iRequest != 0 && r.oItem) {
      // Its helper is ended below: the row would otherwise say
      // "Uploading..." for ever. Cancelled, it is not sent again by the
      // run; Reload Item takes it up.
      r.oItem->iStatus = UploadListModel::kCancelled;
      m_rows->SetStatus(row, UploadListModel::kCancelled);
    }
    m_rows->SetRequest(row, 0);
  }
  m_jobs->Stop();
  // The titles whose metadata was asked for and not answered wait again,
  // so that the next pass asks anew rather than never.
  for (const QString &id : std::as_const(m_metaSent))
    dicMetaRequestsQ.insert(id, false);
  m_metaSent.clear();
  m_metaJobs->Stop();
  UpdUploadStats();
}

void cntUpload::ClearAll()
{
  StopAll();
  m_import->Cancel();
  m_rows->Clear();
  UpdLbxHeaders();
  dicMetaRequestsQ.clear();
  m_metaSide->ForgetPoster();
  dicIMDbIndex.clear();
  oUpload.clear();
  oVideos.Clear();
  m_importClock->Reset();
  iStatusImportCnt = 0;
  m_cntDetails->ClrUploadDetails();
  iLbxFileDropListIdx = -1;
  UpdMetaData();
  UpdUploadStats();
  UpdateStatusBar();
}

void cntUpload::ReloadItem(int row)
{
  if (!m_rows->IsRow(row) || !m_rows->Row(row).oItem)
    return;
  const std::shared_ptr<structUpload> item = m_rows->Row(row).oItem;
  ForgetRequest(row);
  dicIMDbIndex.remove(item->fiSubFilename);
  oUpload.removeOne(item);
  m_rows->SetItem(row, nullptr);
  m_rows->SetStatus(row, UploadListModel::kQueued);
  ProcFileDrop();
  UpdMetaData();
}

// ---- Statistics -------------------------------------------------------------------------

void cntUpload::UpdUploadStats()
{
  QList<qint64> states;
  for (int row = 0; row < m_rows->Count(); ++row)
    states << m_rows->Row(row).iStatus;
  const UploadStats s = UploadStats::Count(states);
  const auto set = [this](const char *name, qint64 value) {
    if (QLabel *label = StatsLabel(QLatin1String(name)))
      label->setText(QString::number(value));
  };
  set("lblTotalNewFiles", s.iNew);
  set("lblTotalMissingVideos", s.iMissingVideo);
  set("lblTotalWaitingApproval", s.iWaiting);
  set("lblTotalApproved", s.iApproved);
  set("lblAlreadyExists", s.iExists);
  set("lblCancelled", s.iCancelled);
  set("lblErrors", s.iErrors);
  set("lblUploaded", s.iUploaded);
  const std::shared_ptr<structVcUserInfo> user = Globals::oGlbVcUserInfo;
  const QString nick = user ? user->UserNickName : QString();
  if (m_lblVcUserName->kxText() != nick) {
    m_lblVcUserName->setKxText(nick);
    m_lblVcUserName->setAccessibleName(nick);
  }
  const qint64 own = user ? HelperAnswer::WholeNumber(user->UploadCnt).value_or(0) : 0;
  set("lblUploadedTotal", own + s.iUploaded);
  // Pressed and greyed out, Upload keeps the focus for its next approval.
  FocusMoves::SetEnabledInPlace(m_btnUpload, s.iApproved >= 1);
}
