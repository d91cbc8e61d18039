// The Sync page's work: the queue driver, the requests to the sync and
// service helpers, the metadata queue, the application of the answers, and
// Stop.
#include "sync/cntSync.h"

#include "sync/SyncPreviewModel.h"
#include "sync/SyncQueueModel.h"
#include "sync/SyncRequests.h"

#include "helpers/DebugLog.h"
#include "helpers/ErrorParser.h"
#include "helpers/HelperAnswer.h"
#include "helpers/HelperArgs.h"
#include "helpers/MetaParser.h"
#include "jobs/JobQueue.h"
#include "jobs/WaitingIds.h"
#include "jobs/clsMyShellGetMetadata.h"
#include "state/AppInfo.h"
#include "state/DockTile.h"
#include "state/Globals.h"
#include "state/TitleCaches.h"
#include "state/records/structLanguages.h"
#include "util/KxNotification.h"
#include "util/MethodsTools.h"
#include "util/SingleActionTimer.h"
#include "controls/ListBox.h"
#include "i18n/Loc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <limits>
#include <utility>

namespace {
const QString kQuoros = QString::fromLatin1(HelperArgs::kQuoros);
const QString kQuorsync = QString::fromLatin1(HelperArgs::kQuorsync);

// The three error texts the page tells apart, in any letter case.
const QLatin1String kUnparsable("Invalid Format? Unable to parse Subtitle File:");
const QLatin1String kTooSmall("too small");
const QLatin1String kNoHelper("Unable to locate helper executable:");

// A file lies directly or deeper inside the folder (both absolute, clean).
bool IsInside(const QString &file, const QString &folder)
{
  if (folder.isEmpty())
    return false;
  const QString base = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QLatin1Char('/');
  return QDir::cleanPath(QFileInfo(file).absoluteFilePath()).startsWith(base);
}
} // namespace

void cntSync::ConnectRunners()
{
  // The sync queue: the driver starts every request itself and counts them
  // against its limit; answers are read on the shared pool.
  m_jobs->SetCap([] { return std::numeric_limits<int>::max(); });
  m_jobs->SetParser([](const JobAnswer &answer) {
    return QVariant::fromValue(SyncAnswerParser::Parse(answer.vTag.value<SyncJobTag>(), answer.iPid, answer.oOutput));
  });
  // Every answer is logged as its helper ends, before the page looks for
  // its row: also the answer of a row removed or reloaded meanwhile, whose
  // request the page has forgotten. Stop ends the runs and logs nothing, and
  // a page left without rows takes no answer at all, not even into the log.
  connect(m_jobs, &JobQueue::Ended, this, [this](const JobAnswer &answer) {
    if (!Globals::bGlbIsClosing && !bIsStopped && !oSyncSubs.isEmpty())
      DebugLog::WrittenAsReceived(answer.iPid, answer.oWritten);
  });
  connect(m_jobs, &JobQueue::Parsed, this, [this](const JobAnswer &answer, const QVariant &result) {
    ShellCompleted(answer, result.value<SyncAnswer>());
  });
  // The metadata queue: the driver starts its requests, on the runner that
  // every page shares.
  clsMyShellGetMetadata::Join(*m_metaJobs);
  connect(m_metaJobs, &JobQueue::Answered, this, [](const JobAnswer &answer) {
    clsMyShellGetMetadata::Completed(answer);
  });
  for (JobQueue *queue : {m_jobs, m_metaJobs})
    connect(queue, &JobQueue::RunningChanged, this, &cntSync::UpdateStatusBar);
  // The selected row's details take a stored poster's colours: a new
  // poster refreshes them, a new record only once a blurred poster shows.
  connect(TitleCaches::instance(), &TitleCaches::MetaDataStored, this, [this] {
    if (!oCurrentPosterImageBlur.isNull())
      RefreshDetailsSoon();
  });
  connect(TitleCaches::instance(), &TitleCaches::CoverArtStored, this, &cntSync::RefreshDetailsSoon);
}

void cntSync::RefreshDetailsSoon()
{
  if (!Globals::bGlbIsClosing && iLbxFileDropListIdx >= 0)
    SingleActionTimer::CallSoon(this, &cntSync::UpdSyncDetails);
}

int cntSync::RunningHelpers() const
{
  return m_jobs->Running() + m_metaJobs->Running();
}

void cntSync::CancelPendingUpdates()
{
  SingleActionTimer::CancelCall(this, &cntSync::UpdSyncDetails);
  SingleActionTimer::CancelCall(this, &cntSync::UpdSubsPreview);
}

void cntSync::EndHelpersOnClose()
{
  m_jobs->Stop();
  m_metaJobs->Stop();
  m_requestRecords.clear();
}

// ---- The queue driver ---------------------------------------------------------------------

void cntSync::tmrProcessGetInfo_Action()
{
  ProcFileDrop();
}

void cntSync::ProcFileDrop()
{
  if (m_jobs->Running() >= kSyncLimit || m_queue->Count() == 0 || !Globals::bGlbVcConnected)
    return;
  bool started = false;
  for (int row = 0; row < m_queue->Count(); ++row) {
    if (m_queue->Row(row).iStatus == SyncQueueModel::kQueued) {
      started = true;
      TakeRow(row);
      break;
    }
  }
  UpdSyncDetails();
  m_lbxFileDrop->viewport()->update();
  // Waiting titles only while fewer metadata requests than the limit run,
  // counted over every page.
  const auto full = [] { return clsMyShellGetMetadata::Running() >= kMetaLimit; };
  if (!full()
      && WaitingIds::StartWaiting(dicMetaRequestsQ, *m_metaJobs,
                                  [this](const QString &id) { return ShellLaunchMeta(id); }, full))
    started = true;
  if (started) {
    tmrProcessGetInfo()->start();
  } else if (clsMyShellGetMetadata::Running() == 0) {
    bIsStopped = false;
    tmrProcessGetInfo()->stop();
  }
  UpdateStatusBar();
}

void cntSync::TakeRow(int row)
{
  auto record = std::make_shared<structSyncSubs>();
  record->fiSubFile = m_queue->Row(row).sPath;
  m_queue->SetRecord(row, record);
  // The language from the name: "movie.en.srt" gives "en".
  const QString code = MethodsTools::GetExtension(MethodsTools::StripExtension(record->fiSubFile));
  const QString code1 = code.toLower();
  if (code.size() == 2 && Globals::dicGlbSupportedLangs639_1ToName.contains(code1)) {
    record->bHasLanguage = true;
    record->sLang639_1 = code;
    record->sLangName = Globals::dicGlbSupportedLangs639_1ToName.value(code1);
    record->sDefaultLangEncoding = Globals::dicGlbSupportedLangsDefaultsMapping.value(code1);
  } else {
    ShellDetectLanguage(record);
  }
  m_queue->SetStatus(row, SyncQueueModel::kTaken);
  record->fiVidFile = FindMatchingVideo(record->fiSubFile);
  if (!record->fiVidFile.isEmpty()) {
    m_queue->SetStatus(row, SyncQueueModel::kReadingWithVideo);
    ShellLaunchGetImdb(record);
  } else {
    m_queue->SetStatus(row, SyncQueueModel::kReading);
  }
  oSyncSubs << record;
  // A file gone before it could be read fails its row at once: nothing
  // else would ever move it on.
  if (ShellLaunchSubFileRead(record) == 0)
    m_queue->SetStatus(row, SyncQueueModel::kFailed, Loc::kErrorSubtitleFileNotFound() + QLatin1Char('.'));
}

QString cntSync::FindMatchingVideo(const QString &subtitlePath)
{
  return m_videoSearch.Find(subtitlePath);
}

// ---- Requests ---------------------------------------------------------------------------

quint64 cntSync::StartSync(SyncJobTag::Kind kind, const QStringList &args,
                           const std::shared_ptr<structSyncSubs> &record, const QString &helper,
                           const QString &temporary)
{
  const SyncJobTag tag{kind, record->fiSubFile, temporary, HelperAnswer::Delimiter()};
  JobRequest job{helper, args, QVariant::fromValue(tag)};
  // Every answer goes on as the helper wrote it, also when it is empty or
  // its helper crashed: what waits on it ends when it is applied
  // (FailUnfinished), without any notification. A read that brought no cues
  // fails its row; one that wrote its cues before its helper crashed loads
  // them. Only a helper that cannot start answers with an error record.
  job.bAnswerIfSilent = false;
  const quint64 request = m_jobs->Start(job);
  m_requestRecords.insert(request, RequestOf{record, kind});
  UpdateStatusBar();
  return request;
}

quint64 cntSync::ShellLaunchSubFileRead(const std::shared_ptr<structSyncSubs> &record)
{
  if (!record || !QFileInfo(record->fiSubFile).isFile())
    return 0;
  return StartSync(SyncJobTag::Dump, SyncRequests::Dump(record->fiSubFile), record, kQuorsync);
}

quint64 cntSync::ShellDetectLanguage(const std::shared_ptr<structSyncSubs> &record)
{
  return StartSync(SyncJobTag::DetectLanguage, SyncRequests::DetectLanguage(record->fiSubFile), record, kQuoros);
}

quint64 cntSync::ShellLaunchGetImdb(const std::shared_ptr<structSyncSubs> &record)
{
  return StartSync(SyncJobTag::Info, SyncRequests::Info(record->fiVidFile, record->fiSubFile), record, kQuoros);
}

quint64 cntSync::ShellLaunchCalcShift(const std::shared_ptr<structSyncSubs> &record, const QString &temporarySrt,
                                      qint64 n)
{
  if (!record || !QFileInfo::exists(record->fiVidFile) || !QFileInfo::exists(record->fiSubFile)
      || !QFileInfo::exists(temporarySrt) || !MethodsTools::CacheFolderCreate())
    return 0;
  return StartSync(SyncJobTag::Suggest,
                   SyncRequests::Suggest(record->fiVidFile, temporarySrt, Globals::fiGlbCacheFolder, n), record,
                   kQuorsync, temporarySrt);
}

std::optional<JobRequest> cntSync::ShellLaunchMeta(const QString &imdbId) const
{
  const QString id7 = HelperAnswer::ImdbId7(imdbId);
  if (Globals::dicGlbMetaData.contains(id7))
    return std::nullopt;
  return clsMyShellGetMetadata::Request(id7);
}

bool cntSync::IsBeingRead(const structSyncSubs *record) const
{
  for (const RequestOf &request : m_requestRecords)
    if (request.eKind == SyncJobTag::Dump && request.oRecord.lock().get() == record)
      return true;
  return false;
}

void cntSync::ForgetRequests(const structSyncSubs *record)
{
  for (auto it = m_requestRecords.begin(); it != m_requestRecords.end();) {
    const std::shared_ptr<structSyncSubs> owner = it.value().oRecord.lock();
    if (!owner || owner.get() == record) {
      m_jobs->Forget(it.key());
      it = m_requestRecords.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- Answers ---------------------------------------------------------------------------

void cntSync::ShellCompleted(const JobAnswer &answer, const SyncAnswer &parsed)
{
  if (Globals::bGlbIsClosing || bIsStopped)
    return;
  // An identification that wrote nothing at all reaches nobody. Empty
  // detections and analyses are applied: their rows wait on them.
  if (answer.oOutput.isEmpty() && parsed.oTag.eKind == SyncJobTag::Info) {
    m_requestRecords.remove(answer.iRequest);
    return;
  }
  // The answer belongs to the record its request was made for, and to no
  // other: a removed or reloaded row's answer finds none.
  const std::shared_ptr<structSyncSubs> item = m_requestRecords.take(answer.iRequest).oRecord.lock();
  if (item && m_queue->FindRecord(item.get()) >= 0) {
    QString message;
    for (const SyncAnswerRecord &record : parsed.oRecords)
      ApplyRecord(record, parsed.oTag, *item, message);
    FailUnfinished(parsed.oTag, *item);
    SetRowStatus(item.get(), item->iStatus, message);
    if (SelectedRecord() == item && m_previewRows->Count() == 0)
      UpdSubsPreview(false);
    UpdSyncDetails();
  }
  UpdateStatusBar();
}

void cntSync::ApplyRecord(const SyncAnswerRecord &record, const SyncJobTag &tag, structSyncSubs &item,
                          QString &message)
{
  switch (record.eKind) {
  case SyncAnswerRecord::Error:
    ApplyError(record.sText, tag, item, message);
    break;
  case SyncAnswerRecord::Cues:
    if (item.dicValidEncodings.isEmpty())
      item.dicValidEncodings = record.dicValidEncodings;
    item.iSubFileStartTimeMs = record.iStartMs;
    item.iSubFileStopTimeMs = record.iStopMs;
    if (item.iStatus == SyncQueueModel::kReading || item.iStatus == SyncQueueModel::kReadingWithVideo)
      CountDockTile(item);
    if (item.iStatus == SyncQueueModel::kReading)
      item.iStatus = SyncQueueModel::kLoaded;
    else if (item.iStatus == SyncQueueModel::kReadingWithVideo)
      item.iStatus = SyncQueueModel::kLoadedWithVideo;
    item.sContent = record.oContent;
    break;
  case SyncAnswerRecord::MovieInfo:
    item.sIdImdb = record.sText;
    if (record.sText != QLatin1String("0000000") && !dicMetaRequestsQ.contains(record.sText)) {
      dicMetaRequestsQ.insert(record.sText, false);
      tmrProcessGetInfo()->start();
    }
    break;
  case SyncAnswerRecord::LanguageDetected: {
    // The path the helper names is the one it was asked about, also when it
    // wrote a delimiter or line end of it in a form of its own.
    SyncAnswerRecord named = record;
    if (HelperAnswer::NamesFile(record.sPath, tag.sSubtitle, tag.sDelimiter))
      named.sPath = tag.sSubtitle;
    ApplyLanguage(named);
    break;
  }
  case SyncAnswerRecord::SuggestResult:
    ApplySuggestion(record, tag, item);
    break;
  case SyncAnswerRecord::Malformed:
    break;
  }
}

void cntSync::ApplyError(const QString &text, const SyncJobTag &tag, structSyncSubs &item, QString &message)
{
  // What the notification says: only the three known texts give it a
  // subtitle.
  QString shown;
  bool rowText = true;
  if (text.contains(kUnparsable, Qt::CaseInsensitive)) {
    // The notification ends with a dot; the row keeps the failed status's
    // own text.
    shown = Loc::kErrorSubtitleFormatNotSupported() + QLatin1Char('.');
    rowText = false;
    item.iStatus = SyncQueueModel::kFailed;
  } else if (text.contains(kTooSmall, Qt::CaseInsensitive)) {
    item.sAutoCalculated = QStringLiteral("-1");
    item.iStatus = SyncQueueModel::kLoadedWithVideo;
  } else if (text.contains(kNoHelper, Qt::CaseInsensitive)) {
    item.sAutoCalculated = QStringLiteral("-1");
    item.iStatus = SyncQueueModel::kFailed;
    shown = Loc::kErrorExternalApplicationNotfound() + QLatin1Char('.');
  } else if (tag.eKind == SyncJobTag::Dump) {
    // Any other error the reading helper names (a missing file, a forced
    // failure) leaves the row as it is: cues of the same answer, before or
    // after it, still load it. A read that loads nothing fails its row once
    // the whole answer is applied (FailUnfinished), with what the error
    // table makes of the text on the row's tip. Any other failure of an
    // identification leaves the row alone: its own read ends its
    // processing, whichever answer comes first.
    message = ErrorParser::RowMessage(text);
    if (message.isEmpty())
      message = Loc::kErrorError();
  }
  if (!shown.isEmpty() && rowText)
    message = shown;
  if (AppInfo::oNotification)
    AppInfo::oNotification->Show(Loc::kErrorError(), shown, QString(), QStringLiteral("Submarine"));
}

void cntSync::FailUnfinished(const SyncJobTag &tag, structSyncSubs &item)
{
  // A read whose answer loaded nothing (a short line, white space, only
  // unknown records, an error) fails its row, also when it read a saved
  // file again: a row without cues would otherwise be taken for one whose
  // every cue was deleted, and leave the list with its Undo. An analysis
  // that brought no suggestion ends without one; a detection that named no
  // language leaves the file in an unknown one, so that it can still be
  // previewed, shifted and saved. No row waits for good.
  if (tag.eKind == SyncJobTag::Dump
      && (SyncQueueModel::IsProcessing(item.iStatus) || item.sContent.trimmed().isEmpty())) {
    item.iStatus = SyncQueueModel::kFailed;
  } else if (tag.eKind == SyncJobTag::Suggest && item.iStatus == SyncQueueModel::kAnalysing) {
    item.iStatus = SyncQueueModel::kLoadedWithVideo;
    item.sAutoCalculated = QStringLiteral("-1");
  } else if (tag.eKind == SyncJobTag::DetectLanguage && !item.bHasLanguage) {
    SetUnknownLanguage(item);
  }
}

void cntSync::SetUnknownLanguage(structSyncSubs &item)
{
  item.bHasLanguage = true;
  item.sLang639_1 = QStringLiteral("xx");
  item.sLangName = QStringLiteral("Unknown");
}

void cntSync::ApplyLanguage(const SyncAnswerRecord &record)
{
  // Every record of the file the answer names takes the language.
  const std::shared_ptr<structSyncSubs> selected = SelectedRecord();
  bool previewed = false;
  for (const std::shared_ptr<structSyncSubs> &item : std::as_const(oSyncSubs)) {
    if (item->fiSubFile != record.sPath)
      continue;
    const QString code = record.sText.toLower();
    if (Globals::dicGlbSupportedLangs639_2ToName.contains(code)) {
      item->bHasLanguage = true;
      for (const std::shared_ptr<structLanguages> &language : std::as_const(Globals::oGlbSupportedLangs)) {
        if (language->sLang639_2.compare(code, Qt::CaseInsensitive) == 0) {
          item->sLang639_1 = language->sLang639_1;
          break;
        }
      }
      item->sLangName = Globals::dicGlbSupportedLangs639_2ToName.value(code);
    } else {
      SetUnknownLanguage(*item);
    }
    if (item == selected && !previewed) {
      previewed = true;
      UpdSubsPreview(false);
    }
  }
}

void cntSync::ApplySuggestion(const SyncAnswerRecord &record, const SyncJobTag &tag, structSyncSubs &item)
{
  if (item.iStatus == SyncQueueModel::kAnalysing) {
    item.sAutoCalculated = record.sText;
    item.iStatus = SyncQueueModel::kLoadedWithVideo;
    CountDockTile(item);
  }
  // Only the temporary file this request passed is deleted, and only inside
  // the temporary folder: the answer never chooses what goes.
  if (record.sPath == tag.sTemporary && IsInside(record.sPath, Globals::fiGlbTempFolder)
      && QFileInfo(record.sPath).isFile())
    QFile::remove(record.sPath);
  UpdSyncDetails();
}

void cntSync::CountDockTile(const structSyncSubs &)
{
  DockTile::CountFind();
}

void cntSync::SetRowStatus(const structSyncSubs *record, qint64 status, const QString &message)
{
  const int row = m_queue->FindRecord(record);
  if (row >= 0)
    m_queue->SetStatus(row, status, message);
}

// ---- Stop ---------------------------------------------------------------------------------

void cntSync::StopAll()
{
  tmrProcessGetInfo()->stop();
  bIsStopped = true;
  // Only this page's requests end; their answers, also late ones, are dropped.
  m_jobs->Stop();
  m_metaJobs->Stop();
  // A saved file whose new read ends here has no cues: its row is
  // cancelled as a first read's is, and stays.
  QSet<const structSyncSubs *> unread;
  for (const std::shared_ptr<structSyncSubs> &record : std::as_const(oSyncSubs))
    if (record->sContent.trimmed().isEmpty() && IsBeingRead(record.get()))
      unread.insert(record.get());
  m_requestRecords.clear();
  for (int row = 0; row < m_queue->Count(); ++row) {
    const qint64 status = m_queue->Row(row).iStatus;
    if (status == SyncQueueModel::kQueued || SyncQueueModel::IsProcessing(status)
        || unread.contains(RecordOf(row).get()))
      m_queue->SetStatus(row, SyncQueueModel::kCancelled);
    else if (status == SyncQueueModel::kAnalysing)
      m_queue->SetStatus(row, SyncQueueModel::kLoadedWithVideo);
  }
  // A detection that Stop ended named no language: the file stays usable
  // in an unknown one.
  for (const std::shared_ptr<structSyncSubs> &record : std::as_const(oSyncSubs))
    if (!record->bHasLanguage)
      SetUnknownLanguage(*record);
  bIsStopped = false;
  dicMetaRequestsQ.clear();
  UpdSyncDetails();
  if (SelectedRecord() && m_previewRows->Count() == 0)
    UpdSubsPreview(false);
}
