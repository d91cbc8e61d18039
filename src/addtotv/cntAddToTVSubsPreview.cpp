// The Add-to-TV page's preview of the selected attached subtitle: its cues
// read in the chosen encoding (the user's pick, a guess, the language's
// usual ones, the preferred one, the fixed fallbacks), cleaned by the strip
// toggles, with the encodings its bytes are valid in offered in the popup.
// A subtitle not read yet is read at once when it is selected. A new
// preview shows about two list heights of cues and the rest half a second
// later; the continuation belongs to the subtitle it was scheduled for. The
// heading counts the subtitle's cues until every one is in, then the rows;
// a record of another kind beside them is no cue.
//
// A read that failed, or bytes the chosen encoding cannot show, leave an
// empty preview with the reason, and the record stays. Deleting a row
// deletes that one cue, by its position among the cues, from the stored
// content only; every other cue keeps its bytes, so its encoding still
// reads it. A subtitle whose last cue was deleted is detached.
//
// Also here: the extraction of a video's embedded subtitles, whose files
// are attached like any other (they are UTF-8, which the guess finds). Any
// answer ends the extraction; an error marks the video's row failed with
// its message.
#include "addtotv/cntAddToTV.h"
#include "addtotv/AddToTvSubsListModel.h"

#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/AddToTvRequests.h"
#include "addtotv/cntAddToTVDetails.h"
#include "controls/Canvas.h"
#include "controls/CuePreviewModel.h"
#include "controls/CuePreviewPress.h"
#include "controls/EncodingPopup.h"
#include "controls/KxMouseTip.h"
#include "controls/ListBox.h"
#include "controls/PreviewRowsFit.h"
#include "helpers/CueContent.h"
#include "helpers/CuePreviewRows.h"
#include "helpers/DebugLog.h"
#include "helpers/HelperAnswer.h"
#include "helpers/HelperArgs.h"
#include "i18n/Loc.h"
#include "jobs/JobQueue.h"
#include "services/SubtitleEncodingChoice.h"
#include "state/Globals.h"
#include "util/MethodsTools.h"
#include "util/SingleActionTimer.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMap>
#include <QMouseEvent>
#include <QTimer>

#include <utility>

namespace {

constexpr int kContinuationMs = 500;

QMap<QString, QString> Sorted(const QHash<QString, QString> &valid)
{
  QMap<QString, QString> sorted;
  for (auto it = valid.cbegin(); it != valid.cend(); ++it)
    sorted.insert(it.key(), it.value());
  return sorted;
}

} // namespace

void cntAddToTV::ConnectSubsPreview()
{
  m_lbxSubsPreview->fnMouseDown = [this](QMouseEvent *event) { return lbxSubsPreview_MouseDown(event); };
  m_lbxSubsPreview->bMenuOnKeys = true;
  m_lbxSubsPreview->fnKeyDown = [this](QKeyEvent *key) { return lbxSubsPreview_KeyDown(key); };
  m_lbxSubsPreview->fnMouseExit = [] { KxMouseTip::Hide(); };
  CuePreviewPress::DropSelectionOnFocusLoss(m_lbxSubsPreview);
  connect(m_popEncodings, &QComboBox::currentIndexChanged, this, [this] { popEncodings_Change(); });

  m_extractJobs = new JobQueue(*m_launcher, this);
  m_extractJobs->SetCap([] { return kProcessLimit; });
  m_extractJobs->SetParser([](const JobAnswer &answer) {
    const QString output = HelperAnswer::Text(answer.oOutput);
    DebugLog::WrittenAsReceived(answer.iPid, answer.oWritten);
    DebugLog::VideoHelperOutput(HelperAnswer::Text(answer.oWritten));
    return QVariant::fromValue(AddToTvExtractAnswerParser::Parse(output, answer.vTag.value<AddToTvExtractTag>()));
  });
  connect(m_extractJobs, &JobQueue::Parsed, this, [this](const JobAnswer &answer, const QVariant &result) {
    ExtractCompleted(answer.vTag.value<AddToTvExtractTag>(), result.value<AddToTvExtractAnswer>());
  });
}

// ---- Which subtitle ---------------------------------------------------------------------

QString cntAddToTV::PreviewSubtitlePath() const
{
  const int row = m_lbxSubsFound->ListIndex();
  return m_subsList->IsRow(row) ? m_subsList->Row(row).sPath : QString();
}

structMetaDataSubs *cntAddToTV::PreviewRecord()
{
  if (!m_queue->IsRow(m_lbxFileDrop->ListIndex()) || oMetaDataSubs.isEmpty())
    return nullptr;
  const QString subtitle = PreviewSubtitlePath();
  if (subtitle.isEmpty())
    return nullptr;
  for (structMetaDataSubs &record : oMetaDataSubs)
    if (record.oSubFile == subtitle)
      return &record;
  return nullptr;
}

// ---- The passes -----------------------------------------------------------------------------

void cntAddToTV::RefreshSubsPreview()
{
  UpdSubsPreview();
}

void cntAddToTV::ResetSubsPreview()
{
  SingleActionTimer::CancelCall(this, &cntAddToTV::UpdSubsPreview);
  m_previewSubtitle.clear();
  bIsFullyLoaded = false;
  m_previewRows->Reset();
  SetPreviewHeading(QStringLiteral("0"));
}

void cntAddToTV::SetPreviewHeading(const QString &count)
{
  m_previewRows->SetHeading(1, Loc::kGenSubtitles() + QStringLiteral(" (") + count + QStringLiteral(")"));
}

void cntAddToTV::ShowPreviewMessage(const QString &message)
{
  m_previewRows->Append({CuePreviewRows::Message(message)});
  bIsFullyLoaded = true;
  SetPreviewHeading(QStringLiteral("0"));
}

QString cntAddToTV::PreviewEncoding(const structMetaDataSubs &record) const
{
  return SubtitleEncodingChoice::Choose({record.sContent.toLatin1().trimmed(), record.oValidEncodings,
                                         record.sEncodingSelected, record.sLang639_1,
                                         Globals::dicGlbSupportedLangsDefaultsMapping, sPrefSyncEncodingOpen});
}

void cntAddToTV::FillEncodingPopup(const structMetaDataSubs &record, EncodingPopup::Pass &encodings)
{
  encodings.Fill(Sorted(record.oValidEncodings), record.sEncodingCurrent);
}

bool cntAddToTV::PreviewContentReady(structMetaDataSubs &record)
{
  if (const auto failed = dicSubsFailed.constFind(record.oSubFile); failed != dicSubsFailed.cend()) {
    ShowPreviewMessage(failed.value());
    return false;
  }
  if (record.iSubsLoadingStatus == 20)
    return true;
  // Read at once, unless a read is under way already.
  if (record.iSubsLoadingStatus == 0 && dicLoadSubFilesQ.remove(record.oSubFile) > 0) {
    record.iSubsLoadingStatus = 10;
    const QString read = record.oSubFile;
    ShellLaunchSubFileRead(read);
    if (dicSubsFailed.contains(read))
      return false;  // the file is gone: that pass showed why already
    if (!tmrProcessGetInfo()->isActive())
      tmrProcessGetInfo()->start();
  }
  SetPreviewHeading(Loc::kGenLoading() + QStringLiteral("..."));
  return false;
}

void cntAddToTV::UpdSubsPreview(const QVariant &continueFill)
{
  const bool continuation = continueFill.toBool();
  // Taken at once, so that a pass that shows nothing leaves none behind.
  const qint64 scroll = std::exchange(iScrollPosition, 0);
  const bool stored = scroll != 0;
  // The reset empties the encodings with the rows; the pass fills them again.
  EncodingPopup::Pass encodings(m_popEncodings, bPopEncIsFilling, !continuation || stored);
  if (!continuation || stored)
    ResetSubsPreview();
  structMetaDataSubs *record = PreviewRecord();
  // A continuation adds only to the preview of the subtitle it was made for.
  if (!record || (continuation && !stored && record->oSubFile != m_previewSubtitle) || !record->bHasLanguage
      || !PreviewContentReady(*record))
    return;

  const QByteArray text = record->sContent.toLatin1().trimmed();
  if (text.isEmpty()) {
    // Nothing left to convert: the subtitle leaves its video, and the list
    // shows the one that takes its place.
    encodings.Release();
    RemoveFileDropItemSub();
    return;
  }
  if (record->oValidEncodings.isEmpty())
    record->oValidEncodings = SubtitleEncodingChoice::ValidEncodings(text);
  record->sEncodingCurrent = PreviewEncoding(*record);
  if (!continuation)
    FillEncodingPopup(*record, encodings);
  if (MethodsTools::eDefineEncoding(text, record->sEncodingCurrent).isEmpty()) {
    ShowPreviewMessage(Loc::kErrorSubtitleEncodingUnreadable());
    return;
  }

  const QList<QByteArray> lines = text.split('\n');
  const int last = int(lines.size()) - 1;
  const std::optional<CuePreviewRows::Range> range = CuePreviewRows::Pass(
    continuation, stored, last, m_lbxSubsPreview->height(), CuePreviewModel::kBaseRowHeight, m_previewStop);
  if (!range) {
    // Nothing was left to add: every cue is in, and the heading says so.
    bIsFullyLoaded = true;
    ShowCueCount(text);
    return;
  }
  const QList<CuePreviewRow> rows = CuePreviewRows::Build(
    lines, range->iFirst, range->iLast,
    {HelperAnswer::Delimiter().toUtf8(), record->sEncodingCurrent, bStripHtml, bStripSpaces, m_previewRows->Count() + 1});
  // A plain pass fits the rows to every cue it built, also those below the
  // first screen; rows the continuation adds grow as they come into view.
  const int firstNew = m_previewRows->Count();
  m_previewRows->Append(rows);
  if (!continuation)
    m_previewFit->FitRows(firstNew, m_previewRows->Count() - 1);
  m_lbxSubsPreview->viewport()->update();
  m_previewSubtitle = record->oSubFile;

  if (continuation || stored)
    bIsFullyLoaded = true;
  if (!continuation && !stored)
    SingleActionTimer::CallLater(kContinuationMs, this, &cntAddToTV::UpdSubsPreview, QVariant(true));
  if (stored)
    m_lbxSubsPreview->SetScrollPosition(int(scroll));
  ShowCueCount(text);
}

void cntAddToTV::ShowCueCount(const QByteArray &text)
{
  SetPreviewHeading(QString::number(CuePreviewRows::HeadingCount(bIsFullyLoaded, m_previewRows->Count(), text,
                                                                 HelperAnswer::Delimiter().toUtf8())));
}

// ---- The encoding popup -------------------------------------------------------------------

void cntAddToTV::popEncodings_Change()
{
  const QString label = m_popEncodings->currentText();
  if (label.isEmpty() || bPopEncIsFilling)
    return;
  structMetaDataSubs *record = PreviewRecord();
  if (!record)
    return;
  const QString key = EncodingPopup::KeyOf(Sorted(record->oValidEncodings), label);
  if (key.isEmpty() || record->sEncodingSelected.compare(key, Qt::CaseInsensitive) == 0)
    return;
  record->sEncodingSelected = key;
  sPrefSyncEncodingOpen = key;
  record->sEncodingCurrent = key;
  const QString subtitle = record->oSubFile;
  iScrollPosition = m_lbxSubsPreview->ScrollPosition();
  UpdSubsPreview();
  if (Host())
    Host()->ShowStatusText(Loc::kGenEncodingChangedTo() + QStringLiteral(": ") + m_popEncodings->currentText());
  // The pass may have fallen back from the pick; the preference follows it.
  for (const structMetaDataSubs &shown : oMetaDataSubs)
    if (shown.oSubFile == subtitle)
      sPrefSyncEncodingOpen = shown.sEncodingCurrent;
}

// ---- The preview list's events and cue deletion ------------------------------------------

bool cntAddToTV::lbxSubsPreview_MouseDown(QMouseEvent *event)
{
  return CuePreviewPress::MouseDown(m_lbxSubsPreview, m_previewRows, event, fnChoosePreviewMenuItem,
                                    [this](int cue) { DeleteSubtitleLine(cue); });
}

bool cntAddToTV::lbxSubsPreview_KeyDown(QKeyEvent *key)
{
  return CuePreviewPress::KeyDown(m_lbxSubsPreview, m_previewRows, key, m_queue->Count() > 0,
                                  [this](int cue) { DeleteSubtitleLine(cue); });
}

void cntAddToTV::DeleteSubtitleLine(int cuePosition)
{
  structMetaDataSubs *record = PreviewRecord();
  if (!record)
    return;
  const QByteArray content = record->sContent.toLatin1();
  if (!content.trimmed().isEmpty())
    record->sContent =
      QString::fromLatin1(CueContent::Without(content, HelperAnswer::Delimiter().toUtf8(), cuePosition));
  iScrollPosition = m_lbxSubsPreview->ScrollPosition();
  UpdSubsPreview();
}

// ---- Extraction of embedded subtitles ------------------------------------------------------

void cntAddToTV::ExtractEmbedded(int row)
{
  if (!m_queue->IsRow(row))
    return;
  const AddToTvQueueRow &video = m_queue->Row(row);
  if (video.iStatus != AddToTvQueueModel::kLoaded && video.iStatus != AddToTvQueueModel::kQueuedForConversion)
    return;
  dicVidHasEmbededSubs.remove(video.iVideo);
  dicVidExtractingSubs.insert(video.iVideo, true);
  ShellLaunchExtractSubs(video.iVideo, video.sPath);
  m_cntDetails->cvsAdvanced()->update();  // its "!" goes
}

void cntAddToTV::ShellLaunchExtractSubs(quint64 video, const QString &path)
{
  MethodsTools::TempFolderCreate();
  const AddToTvExtractTag tag{video, HelperAnswer::Delimiter(), Globals::fiGlbTempFolder,
                                AddToTvSubsListModel::EmbeddedPrefix()};
  m_extractJobs->Start(JobRequest{QString::fromLatin1(HelperArgs::kQuorconv),
                                  AddToTvRequests::ExtractSubs(path, tag.sFolder, tag.sPrefix),
                                  QVariant::fromValue(tag)});
  UpdateStatusBar();
}

void cntAddToTV::ExtractCompleted(const AddToTvExtractTag &tag, const AddToTvExtractAnswer &answer)
{
  // Whatever the answer, the extraction is over: the video waits no more.
  dicVidExtractingSubs.remove(tag.iVideo);
  if (Globals::bGlbIsClosing || bIsStopped)
    return;
  if (answer.bOffline)
    Globals::bGlbVcConnected = false;
  for (const QString &refused : answer.oRefused)
    DebugLog::Append(QStringLiteral("extractsubs: not attached, outside the temporary folder or its prefix: ")
                     + refused + QLatin1Char('\n'));
  const int row = m_queue->FindVideo(tag.iVideo);
  if (m_queue->IsRow(row)) {
    const QString video = m_queue->Row(row).sPath;
    for (const QString &subtitle : answer.oSaved)
      AddSubtitleFile(subtitle, video);
    // The list is built afresh once, for all the files the answer attached.
    if (!answer.oSaved.isEmpty())
      UpdSubsFound();
    if (!answer.sMessage.isEmpty())
      MarkFailed(row, answer.sMessage);
    else if (row == m_lbxFileDrop->ListIndex())
      UpdMetaData();  // nothing waits for the extraction any more
  }
  // Signed off, the files attached wait for the next log-in, as every
  // other answer leaves them.
  if (!Globals::bGlbVcConnected)
    tmrProcessGetInfo()->stop();
  UpdateStatusBar();
}
