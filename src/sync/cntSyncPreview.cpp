// The Sync page's preview of the selected file's cues: the encoding they
// are read in (chosen, guessed, the language's, the preferred one), markup
// and double blanks stripped while the toggles are on, a row height that
// fits the tallest cue, and the encoding popup. A new preview shows about
// two list heights of cues at once and the rest half a second later; that
// continuation belongs to the file it was scheduled for, so every reset
// cancels it and it never adds one file's cues to another's preview.
// Deleting a row deletes that one cue, by its position among the cues.
#include "sync/cntSync.h"

#include "sync/SyncCues.h"
#include "sync/SyncQueueModel.h"

#include "controls/CuePreviewModel.h"
#include "controls/CuePreviewPress.h"
#include "controls/EncodingPopup.h"
#include "helpers/CueContent.h"
#include "helpers/CuePreviewRows.h"
#include "helpers/HelperAnswer.h"
#include "helpers/SrtText.h"
#include "services/SubtitleEncodingChoice.h"
#include "state/Globals.h"
#include "util/MethodsTools.h"
#include "util/SingleActionTimer.h"
#include "controls/KxMouseTip.h"
#include "controls/ListBox.h"
#include "i18n/Loc.h"

#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <memory>
#include <optional>

namespace {

constexpr int kContinuationMs = 500;

} // namespace

QString cntSync::PreviewEncoding(const structSyncSubs &record) const
{
  SubtitleEncodingInput input;
  input.oContent = record.sContent.trimmed();
  for (auto it = record.dicValidEncodings.cbegin(); it != record.dicValidEncodings.cend(); ++it)
    input.oValidEncodings.insert(it.key(), it.value());
  input.sEncodingSelected = record.sEncodingSelected;
  input.sLang639_1 = record.sLang639_1;
  input.dicLangDefaults = Globals::dicGlbSupportedLangsDefaultsMapping;
  input.sPrefEncoding = sPrefSyncEncodingOpen;
  return SubtitleEncodingChoice::Choose(input);
}

std::shared_ptr<structSyncSubs> cntSync::PreviewableRecord() const
{
  const int row = m_lbxFileDrop->ListIndex();
  if (!m_queue->IsRow(row) || oSyncSubs.isEmpty())
    return nullptr;
  const qint64 status = m_queue->Row(row).iStatus;
  if (status != SyncQueueModel::kLoaded && status != SyncQueueModel::kLoadedWithVideo
      && status != SyncQueueModel::kAnalysing)
    return nullptr;
  const std::shared_ptr<structSyncSubs> record = RecordOf(row);
  if (!record || !record->bHasLanguage || record->iStatus == SyncQueueModel::kFailed)
    return nullptr;
  return record;
}

void cntSync::ResetPreview()
{
  SingleActionTimer::CancelCall(this, &cntSync::UpdSubsPreview);
  m_previewRecord = nullptr;
  bIsFullyLoaded = false;
  m_btnSaveSubtitle->setEnabled(false);
  m_previewRows->Reset();
  EncodingPopup::Clear(m_popEncodings, bPopEncIsFilling);
  UpdLbxHeaders();
}

void cntSync::UpdSubsPreview(const QVariant &loadRest)
{
  const bool continuation = loadRest.toBool();
  const bool stored = iScrollPosition != 0;
  if (!continuation || stored)
    ResetPreview();
  const std::shared_ptr<structSyncSubs> record = PreviewableRecord();
  if (!record || (continuation && !stored && record.get() != m_previewRecord))
    return;
  const QByteArray text = record->sContent.trimmed();
  if (record->dicValidEncodings.isEmpty())
    record->dicValidEncodings = MethodsTools::eGetValidEncodings(text);
  record->sEncodingCurrent = PreviewEncoding(*record);
  record->sContent = text;
  if (text.isEmpty()) {
    // Every cue was deleted: the preview is complete and empty. (A read
    // that gave no cues failed its row and shows no preview.)
    FinishPreview();
    UpdShiftLimits();
    return;
  }
  m_previewRecord = record.get();

  const QList<QByteArray> lines = text.split('\n');
  const int last = int(lines.size()) - 1;
  const std::optional<CuePreviewRows::Range> range = CuePreviewRows::Pass(
    continuation, stored, last, m_lbxSubsPreview->height(), CuePreviewModel::kBaseRowHeight, m_previewStop);
  if (!range) {
    FinishPreview();
    return;
  }
  AddPreviewRows(*record, lines, range->iFirst, range->iLast, !continuation);

  if (continuation || stored)
    FinishPreview();
  if (!continuation) {
    FillEncodingPopup(*record);
    if (!stored)
      SingleActionTimer::CallLater(kContinuationMs, this, &cntSync::UpdSubsPreview, QVariant(true));
  }
  if (stored) {
    m_lbxSubsPreview->SetScrollPosition(int(iScrollPosition));
    iScrollPosition = 0;
  }
  m_previewRows->SetHeading(1, Loc::kGenSubtitles() + QStringLiteral(" (")
                                 + QString::number(bIsFullyLoaded ? m_previewRows->Count() : last + 1)
                                 + QStringLiteral(")"));
  UpdShiftLimits();
}

void cntSync::FinishPreview()
{
  bIsFullyLoaded = true;
  m_btnSaveSubtitle->setEnabled(true);
}

void cntSync::AddPreviewRows(const structSyncSubs &record, const QList<QByteArray> &lines, int first, int last,
                             bool measure)
{
  const QList<CuePreviewRow> rows = CuePreviewRows::Build(
    lines, first, last,
    {HelperAnswer::Delimiter().toUtf8(), record.sEncodingCurrent, bStripHtml, bStripSpaces, m_previewRows->Count() + 1});
  if (measure)
    m_previewRows->GrowToFit(rows, m_lbxSubsPreview->font());
  m_previewRows->Append(rows);
  m_lbxSubsPreview->viewport()->update();
}

void cntSync::FillEncodingPopup(const structSyncSubs &record)
{
  EncodingPopup::Fill(m_popEncodings, record.dicValidEncodings, record.sEncodingCurrent, bPopEncIsFilling);
}

void cntSync::popEncodings_Change()
{
  const QString label = m_popEncodings->currentText();
  if (label.isEmpty() || bPopEncIsFilling)
    return;
  const std::shared_ptr<structSyncSubs> record = SelectedRecord();
  if (!record)
    return;
  const QString key = EncodingPopup::KeyOf(record->dicValidEncodings, label);
  if (key.isEmpty() || record->sEncodingSelected.compare(key, Qt::CaseInsensitive) == 0)
    return;
  record->sEncodingSelected = key;
  sPrefSyncEncodingOpen = key;
  record->sEncodingCurrent = key;
  iScrollPosition = m_lbxSubsPreview->ScrollPosition();
  UpdSubsPreview();
  ShowStatus(QStringLiteral("Encoding changed to: ") + label);
  sPrefSyncEncodingOpen = record->sEncodingCurrent;
}

// ---- The preview list's events ---------------------------------------------------------

bool cntSync::lbxSubsPreview_MouseDown(QMouseEvent *event)
{
  return CuePreviewPress::MouseDown(m_lbxSubsPreview, m_previewRows, event, fnChooseMenuItem,
                                    [this](int cue) { DeleteSubtitleLine(cue); });
}

bool cntSync::lbxSubsPreview_KeyDown(QKeyEvent *key)
{
  return CuePreviewPress::KeyDown(m_lbxSubsPreview, m_previewRows, key, m_queue->Count() > 0,
                                  [this](int cue) { DeleteSubtitleLine(cue); });
}

void cntSync::lbxSubsPreview_MouseExit()
{
  KxMouseTip::Hide();
}

// ---- Deleting a cue ----------------------------------------------------------------------

void cntSync::DeleteSubtitleLine(int cuePosition)
{
  const std::shared_ptr<structSyncSubs> record = SelectedRecord();
  if (!record)
    return;
  if (!record->sContent.trimmed().isEmpty()) {
    const QByteArray delimiter = HelperAnswer::Delimiter().toUtf8();
    record->sContent = CueContent::Without(record->sContent, delimiter, cuePosition);
    record->sAutoCalculated.clear();
    SetCueSpan(*record);
  }
  RefreshAfterEdit();
}

QString cntSync::PreviewSrt(const structSyncSubs &record) const
{
  return SrtText::Generate(EncodedText(record.sContent, record.sEncodingCurrent).toString(), HelperAnswer::Delimiter(),
                           bStripHtml, bStripSpaces);
}

void cntSync::SetCueSpan(structSyncSubs &record) const
{
  const SyncCues::Span span = SyncCues::Extremes(record.sContent, HelperAnswer::Delimiter().toUtf8());
  record.iSubFileStartTimeMs = span.iStartMs;
  record.iSubFileStopTimeMs = span.iStopMs;
}
