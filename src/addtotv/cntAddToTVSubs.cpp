// The Add-to-TV page's subtitle files: those lying beside a probed video
// with its name, those dropped on the subtitle list or chosen in the open
// dialog for the selected video. Each attached file is queued for reading
// and, without a language in its name, for detection; the work timer picks
// both up. No walk turns the event loop: a dropped folder is walked on the
// pool and its files reach the video only if it is still queued.
//
// A read's answer is kept as it came, one character per byte (Latin-1):
// the cue text is the file's own bytes in whatever encoding it has, which
// the preview and the conversion decode later.
#include "addtotv/cntAddToTV.h"

#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/AddToTvRequests.h"
#include "addtotv/AddToTvSubsListModel.h"
#include "controls/FocusMoves.h"
#include "services/SubtitleEncodingChoice.h"
#include "addtotv/SubtitleMatch.h"
#include "addtotv/cntAddToTVDetails.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/ListBox.h"
#include "controls/MethodsToolsWidgets.h"
#include "helpers/DebugLog.h"
#include "helpers/HelperAnswer.h"
#include "helpers/HelperArgs.h"
#include "i18n/Loc.h"
#include "jobs/JobQueue.h"
#include "services/SubtitleImport.h"
#include "util/ImportClock.h"
#include "state/Globals.h"
#include "state/records/structLanguages.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

using SubsAsked = AddToTvSubsAnswerParser::Asked;

void cntAddToTV::ConnectSubtitleSide()
{
  m_subImport = new SubtitleImport(this);
  // A dropped folder's walk counts in the subtitle list's heading, on the
  // list's own clock: first a second after the first entry counted, then at
  // most twice a second, from one import to the next.
  m_subImportClock = std::make_shared<ImportClock>();
  m_subImport->SetClock(m_subImportClock);
  connect(m_subImport, &SubtitleImport::Counted, this, [this](qint64 entries) { m_subsRows->ShowScanning(entries); });
  m_lbxSubsFound->fnDropObject = [this](const QStringList &items) { lbxSubsFound_DropObject(items); };
  m_subJobs = new JobQueue(*m_launcher, this);
  m_subJobs->SetCap([] { return kProcessLimit; });
  m_subJobs->SetParser([](const JobAnswer &answer) {
    const auto tag = answer.vTag.value<AddToTvSubsTag>();
    // A read is parsed from its bytes, one character each.
    const QString text = HelperAnswer::Text(answer.oOutput);
    const QString output = tag.eAsked == SubsAsked::Dump ? QString::fromLatin1(answer.oOutput) : text;
    return QVariant::fromValue(AddToTvSubsAnswerParser::Parse(tag.eAsked, output, tag.sDelimiter));
  });
  // Every answer is logged as its helper ends, as the text the helper
  // wrote, before the page looks for its subtitle: also a detection whose
  // answer a language chosen by hand has dropped. A stopped page logs
  // nothing.
  connect(m_subJobs, &JobQueue::Ended, this, [this](const JobAnswer &answer) {
    if (Globals::bGlbIsClosing || bIsStopped)
      return;
    DebugLog::WrittenAsReceived(answer.iPid, answer.oWritten);
    DebugLog::VideoHelperOutput(HelperAnswer::Text(answer.oWritten));
  });
  connect(m_subJobs, &JobQueue::Parsed, this, [this](const JobAnswer &answer, const QVariant &result) {
    SubsCompleted(answer.vTag.value<AddToTvSubsTag>(), result.value<AddToTvSubsAnswer>());
  });
  // A video that leaves the queue takes its subtitles and their pending work.
  const auto forget = [this] {
    const QHash<QString, bool> &queued = dicDupCheck();
    oMetaDataSubs.removeIf([&queued](const structMetaDataSubs &record) { return !queued.contains(record.oVidFile); });
    dicLoadSubFilesQ.removeIf([&queued](const auto &entry) { return !queued.contains(entry.value()); });
    QSet<QString> attached;
    for (const structMetaDataSubs &record : oMetaDataSubs)
      attached.insert(record.oSubFile);
    dicMetaLangDetectRequestsQ.removeIf([&attached](const auto &entry) { return !attached.contains(entry.key()); });
    dicSubsFailed.removeIf([&attached](const auto &entry) { return !attached.contains(entry.key()); });
    // An empty queue starts afresh: folders are looked at again.
    if (queued.isEmpty()) {
      dicScanFolders.clear();
      dicSubFiles.clear();
    }
  };
  connect(m_queue, &QAbstractItemModel::rowsRemoved, this, forget);
  connect(m_queue, &QAbstractItemModel::modelReset, this, forget);
}

void cntAddToTV::ShellLaunchSubFileRead(const QString &subtitle)
{
  if (!QFileInfo::exists(subtitle)) {
    // A file gone since it was attached is never sent: its record says so.
    MarkSubtitleFailed(subtitle, Loc::kErrorSubtitleFileNotFound());
    return;
  }
  m_subJobs->Start(JobRequest{QString::fromLatin1(HelperArgs::kQuorsync), AddToTvRequests::Dump(subtitle),
                              QVariant::fromValue(AddToTvSubsTag{subtitle, SubsAsked::Dump, HelperAnswer::Delimiter()})});
}

bool cntAddToTV::LaunchDetections()
{
  bool launched = false;
  for (auto it = dicMetaLangDetectRequestsQ.begin(); it != dicMetaLangDetectRequestsQ.end();) {
    const QString subtitle = it.key();
    it = dicMetaLangDetectRequestsQ.erase(it);
    launched = true;
    m_subJobs->Start(
      JobRequest{QString::fromLatin1(HelperArgs::kQuoros), AddToTvRequests::LDetect(subtitle),
                 QVariant::fromValue(AddToTvSubsTag{subtitle, SubsAsked::LDetect, HelperAnswer::Delimiter()})});
    if (AtProcessLimit(kProcessLimit))
      break;
  }
  return launched;
}

void cntAddToTV::LaunchSubtitleReads(int limit)
{
  for (auto it = dicLoadSubFilesQ.begin(); it != dicLoadSubFilesQ.end();) {
    if (it.value().isEmpty()) {
      ++it;
      continue;
    }
    const QString subtitle = it.key();
    it = dicLoadSubFilesQ.erase(it);
    ShellLaunchSubFileRead(subtitle);
    if (AtProcessLimit(limit + 1))
      break;
  }
}

void cntAddToTV::SubsCompleted(const AddToTvSubsTag &tag, const AddToTvSubsAnswer &answer)
{
  if (Globals::bGlbIsClosing || bIsStopped)
    return;
  if (answer.bOffline)
    Globals::bGlbVcConnected = false;
  // Whether the list shows the subtitle, looked at before the answer may
  // detach it.
  const QString shown = SelectedVideoPath();
  const bool listed = std::any_of(oMetaDataSubs.cbegin(), oMetaDataSubs.cend(), [&](const structMetaDataSubs &record) {
    return record.oVidFile == shown && record.oSubFile == tag.sPath;
  });
  const bool selected = listed && tag.sPath == PreviewSubtitlePath();
  using Outcome = AddToTvSubsAnswer::Outcome;
  switch (answer.eOutcome) {
  case Outcome::Content:
    ApplyContent(tag.sPath, answer.sContent);
    break;
  case Outcome::Language:
    // The path named is the one asked about, also when the helper wrote a
    // delimiter or line end of it in a form of its own.
    ApplyLanguage(HelperAnswer::NamesFile(answer.sPath, tag.sPath, tag.sDelimiter) ? tag.sPath : answer.sPath,
                  answer.sLang639_2);
    break;
  case Outcome::Rejected:
    RemoveSubtitleFile(tag.sPath);
    break;
  case Outcome::Failed:
    if (tag.eAsked == SubsAsked::Dump)
      MarkSubtitleFailed(tag.sPath, answer.sMessage);
    else
      ApplyLanguage(tag.sPath, QString());  // an unknown language rather than "..." for good
    break;
  }
  if (!Globals::bGlbVcConnected)
    tmrProcessGetInfo()->stop();
  // Stored content shows in the preview alone, a failed read there and as
  // its row's mark (both set above); a selected subtitle that was refused
  // leaves the list to start again from its top; a language, or a refused
  // subtitle that was not selected, is shown where the user was.
  const bool failedRead = answer.eOutcome == Outcome::Failed && tag.eAsked == SubsAsked::Dump;
  if (answer.eOutcome == Outcome::Rejected && selected)
    UpdSubsFound();
  else if (listed && answer.eOutcome != Outcome::Content && !failedRead)
    UpdSubsFound(true);
  UpdateStatusBar();
}

void cntAddToTV::ApplyContent(const QString &subtitle, const QString &content)
{
  for (structMetaDataSubs &record : oMetaDataSubs) {
    if (record.oSubFile != subtitle || record.iSubsLoadingStatus == 20)
      continue;
    if (record.oValidEncodings.isEmpty())
      record.oValidEncodings = SubtitleEncodingChoice::ValidEncodings(content.toLatin1());
    if (record.sContent.compare(content, Qt::CaseInsensitive) != 0) {
      record.sContent = content;
      record.iSubsLoadingStatus = 20;
    }
    dicSubsFailed.remove(subtitle);
    m_subsList->SetFailure(subtitle, QString());
    if (subtitle == PreviewSubtitlePath())
      RefreshSubsPreview();
    if (record.oVidFile == SelectedVideoPath())
      UpdMetaData();
    return;
  }
}

void cntAddToTV::ApplyLanguage(const QString &subtitle, const QString &lang639_2)
{
  const QString key = lang639_2.toLower();
  QString code = QStringLiteral("xx");
  QString code639_2 = QStringLiteral("und");
  QString name = Loc::kGenUnknown();
  if (!key.isEmpty() && Globals::dicGlbSupportedLangs639_2ToName.contains(key)) {
    for (const auto &language : Globals::oGlbSupportedLangs)
      if (language->sLang639_2.compare(key, Qt::CaseInsensitive) == 0) {
        code = language->sLang639_1;
        break;
      }
    code639_2 = lang639_2;
    name = Globals::dicGlbSupportedLangs639_2ToName.value(key);
  }
  for (structMetaDataSubs &record : oMetaDataSubs) {
    if (record.oSubFile != subtitle)
      continue;
    record.bHasLanguage = true;
    record.sLang639_1 = code;
    record.sLang639_2 = code639_2;
    record.sLangName = name;
  }
  // A subtitle is previewed once its language is known.
  if (subtitle == PreviewSubtitlePath())
    RefreshSubsPreview();
}

void cntAddToTV::MarkSubtitleFailed(const QString &subtitle, const QString &message)
{
  for (const structMetaDataSubs &record : oMetaDataSubs)
    if (record.oSubFile == subtitle) {
      dicSubsFailed.insert(subtitle, message);
      // Listed, it shows before Start that it will not be in the copy.
      m_subsList->SetFailure(subtitle, message);
      if (subtitle == PreviewSubtitlePath())
        RefreshSubsPreview();
      return;
    }
}

int cntAddToTV::RunningSubtitleImports() const
{
  return m_subImport->Running();
}

QString cntAddToTV::SelectedVideoPath() const
{
  const int row = m_lbxFileDrop->ListIndex();
  return m_queue->IsRow(row) ? m_queue->Row(row).sPath : QString();
}

void cntAddToTV::AddSubtitleFile(const QString &subtitle, const QString &video)
{
  structMetaDataSubs record = SubtitleMatch::NewRecord(subtitle, video);
  RemoveSubtitleFile(subtitle);
  if (!record.bHasLanguage)
    dicMetaLangDetectRequestsQ.insert(subtitle, false);
  dicLoadSubFilesQ.insert(subtitle, video);
  oMetaDataSubs.append(std::move(record));
  if (!tmrProcessGetInfo()->isActive())
    tmrProcessGetInfo()->start();
}

void cntAddToTV::RemoveSubtitleFile(const QString &subtitle)
{
  oMetaDataSubs.removeIf([&subtitle](const structMetaDataSubs &record) { return record.oSubFile == subtitle; });
  // A failure belongs to the record it was read for: attached again, the
  // file is read afresh and holds its video's Start until then.
  dicSubsFailed.remove(subtitle);
}

QList<structMetaDataSubs> cntAddToTV::SubtitlesOf(const QString &video) const
{
  QList<structMetaDataSubs> found;
  for (const structMetaDataSubs &record : oMetaDataSubs)
    if (record.oVidFile == video)
      found << record;
  return found;
}

void cntAddToTV::GetMatchingSubs(const QString &video)
{
  const QString folder = QDir::toNativeSeparators(QFileInfo(video).absolutePath());
  if (!dicScanFolders.contains(folder)) {
    dicScanFolders.insert(folder, folder);
    for (const QString &subtitle : SubtitleMatch::SubtitlesIn(folder))
      dicSubFiles.insert(subtitle, false);
  }
  for (auto it = dicSubFiles.begin(); it != dicSubFiles.end();) {
    if (SubtitleMatch::Matches(it.key(), video)) {
      AddSubtitleFile(it.key(), video);
      it = dicSubFiles.erase(it);
    } else
      ++it;
  }
  if (video == SelectedVideoPath())
    UpdSubsFound(true);
}

void cntAddToTV::AttachAll(const QStringList &subtitles, const QString &video)
{
  if (subtitles.isEmpty() || !dicDupCheck().contains(video))
    return;
  FocusMoves::SetEnabledInPlace(m_cntDetails->btnConvertVideo(), false);
  FocusMoves::SetEnabledInPlace(m_cntDetails->btnConvertAllVideos(), false);
  for (const QString &subtitle : subtitles)
    AddSubtitleFile(QDir::toNativeSeparators(subtitle), video);
  UpdSubsFound();
  UpdMetaData();
}

void cntAddToTV::lbxSubsFound_DropObject(const QStringList &items)
{
  // No conversion starts while the dropped subtitles are still on their way
  // to the video: the walk takes a while for a folder.
  FocusMoves::SetEnabledInPlace(m_cntDetails->btnConvertVideo(), false);
  FocusMoves::SetEnabledInPlace(m_cntDetails->btnConvertAllVideos(), false);
  const QString video = SelectedVideoPath();
  m_subImport->Start(items, [this, video](const QStringList &files, qint64) {
    if (!video.isEmpty() && !files.isEmpty() && dicDupCheck().contains(video)) {
      AttachAll(files, video);
    } else {
      // Nothing attached: the list and the heading as they were, and the
      // buttons back to what the selected video allows.
      UpdSubsFound();
      UpdMetaData();
    }
    UpdLbxHeaders();  // the count again, also when nothing was attached
  });
}

void cntAddToTV::AddMediaDialogSub()
{
  const QString video = SelectedVideoPath();
  if (video.isEmpty())
    return;
  const QStringList chosen = MethodsTools::ChooseSubtitles(window(), fnChooseSubtitles);
  if (!chosen.isEmpty() && dicDupCheck().contains(video)) {
    AttachAll(chosen, video);
    return;
  }
  // Nothing chosen: the list is built afresh all the same, from its top.
  UpdMetaData();
  UpdSubsFound();
}
