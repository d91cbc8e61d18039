// The Sync page's preview of the selected file's cues: the encoding they
// are read in (chosen, guessed, the language's, the preferred one), markup
// and double blanks stripped while the toggles are on, a row height that
// fits the tallest cue of the first screens and grows when a taller cue
// comes into view, and the encoding popup. A new preview shows about
// two list heights of cues at once and the rest half a second later; that
// continuation belongs to the file it was scheduled for, so every reset
// cancels it and it never adds one file's cues to another's preview. The
// heading counts the file's cues until every one is in, then the rows; a
// record of another kind beside them (an error the helper wrote) is no cue.
// Deleting a row deletes that one cue, by its position among the cues.
#include "sync/cntSync.h"

#include "controls/FocusMoves.h"
#include "helpers/CueContent.h"
#include "helpers/CuePreviewRows.h"
#include "controls/CuePreviewPress.h"
#include "controls/PreviewRowsFit.h"
#include "controls/EncodingPopup.h"

#include "sync/SyncCues.h"
#include "sync/SyncPreviewModel.h"
#include "sync/SyncPreviewSource.h"
#include "sync/SyncQueueModel.h"
#include "sync/SyncSrtFile.h"

#include "helpers/HelperAnswer.h"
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
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <memory>

namespace {

constexpr int kContinuationMs = 500;
// A text line shorter than this never wraps in the list's width.
constexpr int kWrapChars = 100;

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
  FocusMoves::SetEnabledInPlace(m_btnSaveSubtitle, false);
  if (m_previewRows->Count() > 0)
    m_previewRows->Clear();
  m_previewRows->ResetRowHeight();
  UpdLbxHeaders();
}

void cntSync::EmptyPreviewRows()
{
  // The heading, the encodings and Save stay as they were; the old cues'
  // continuation goes, and what works on every cue waits for the new ones.
  SingleActionTimer::CancelCall(this, &cntSync::UpdSubsPreview);
  m_previewRecord = nullptr;
  bIsFullyLoaded = false;
  m_previewRows->Clear();
}

bool cntSync::AwaitsSavedCues() const
{
  const std::shared_ptr<structSyncSubs> record = PreviewableRecord();
  return record && m_previewRows->Count() == 0 && IsBeingRead(record.get());
}

void cntSync::UpdSubsPreview(const QVariant &loadRest)
{
  const bool continuation = loadRest.toBool();
  const bool stored = iScrollPosition != 0;
  // The reset empties the encodings with the rows; the pass fills them again.
  EncodingPopup::Pass encodings(m_popEncodings, bPopEncIsFilling, !continuation || stored);
  if (!continuation || stored)
    ResetPreview();
  const std::shared_ptr<structSyncSubs> record = PreviewableRecord();
  if (!record || (continuation && !stored && record.get() != m_previewRecord))
    return;
  const QByteArray text = record->sContent.trimmed();
  // A saved file being read again shows its cues when they come.
  if (text.isEmpty() && IsBeingRead(record.get()))
    return;
  if (record->dicValidEncodings.isEmpty())
    record->dicValidEncodings = MethodsTools::eGetValidEncodings(text);
  record->sEncodingCurrent = PreviewEncoding(*record);
  record->sContent = text;
  if (text.isEmpty()) {
    // Every cue was deleted: the file leaves the list, as there is nothing
    // left to shift or save (a backup of an earlier save stays on disk). A
    // read that gave no cues, a saved file's too, failed its row and never
    // gets here.
    encodings.Release();
    RemoveFileDropItem();
    return;
  }
  m_previewRecord = record.get();

  // The rows point into a source that reads the text in its encoding; a
  // continuation on a text that changed meanwhile shows it whole anew.
  const QByteArray delimiter = HelperAnswer::Delimiter().toUtf8();
  std::shared_ptr<const SyncPreviewSource> source = m_previewRows->SharedSource();
  const bool sameSource = source && source->Reads(text, record->sEncodingCurrent, bStripHtml, bStripSpaces);
  if (!sameSource)
    source = std::make_shared<SyncPreviewSource>(text, delimiter, record->sEncodingCurrent, bStripHtml, bStripSpaces);
  const int last = source->LineCount() - 1;
  int first = 0;
  if (stored) {
    m_previewStop = last;
  } else if (continuation) {
    first = sameSource ? m_previewStop + 1 : 0;
    if (first > last) {
      FinishPreview();
      ShowCueCount(text);
      return;
    }
    m_previewStop = last;
  } else {
    const double screens = double(m_lbxSubsPreview->height() - 16) / SyncPreviewModel::kBaseRowHeight * 2;
    m_previewStop = qMin(last, qMax(0, int(screens)));
  }
  AddPreviewRows(source, first, m_previewStop, !continuation);

  if (continuation || stored)
    FinishPreview();
  if (!continuation) {
    FillEncodingPopup(*record, encodings);
    if (!stored)
      SingleActionTimer::CallLater(kContinuationMs, this, &cntSync::UpdSubsPreview, QVariant(true));
  }
  if (stored) {
    m_lbxSubsPreview->SetScrollPosition(int(iScrollPosition));
    iScrollPosition = 0;
  }
  ShowCueCount(text);
  UpdShiftLimits();
}

void cntSync::FinishPreview()
{
  bIsFullyLoaded = true;
  FocusMoves::SetEnabledInPlace(m_btnSaveSubtitle, true);
}

void cntSync::ShowCueCount(const QByteArray &text)
{
  const int count = CuePreviewRows::HeadingCount(bIsFullyLoaded, m_previewRows->Count(), text,
                                                 HelperAnswer::Delimiter().toUtf8());
  m_previewRows->SetHeading(1, Loc::kGenSubtitles() + QStringLiteral(" (") + QString::number(count)
                                 + QStringLiteral(")"));
}

void cntSync::AddPreviewRows(const std::shared_ptr<const SyncPreviewSource> &source, int first, int last, bool fit)
{
  // Rows of lines before the first handled stay; the cues before it are
  // counted, so that each row knows its cue.
  const bool append = first > 0 && m_previewRows->Source() == source.get();
  int cue = 0;
  for (int i = 0; i < first; ++i)
    cue += source->IsCue(i) ? 1 : 0;
  const QFont font = m_lbxSubsPreview->font();
  int measuredLines = 0;
  QList<SyncPreviewModel::Ref> rows;
  rows.reserve(last - first + 1);
  for (int i = first; i <= last; ++i) {
    if (!source->IsCue(i))
      continue;
    const int position = cue++;
    if (!(bStripSpaces && source->IsBlank(i)))
      rows << SyncPreviewModel::Ref{i, position};
    // The height of a cue of no more lines than one measured already is
    // known, unless its lines are long enough to wrap; a cue has no more
    // lines than text fields, and no more characters than bytes.
    if (!fit)
      continue;
    const SyncPreviewSource::TextShape shape = source->Shape(i);
    if (shape.iFields <= measuredLines && shape.iBytes <= kWrapChars)
      continue;
    const QStringList shown = source->TextLines(i);
    const QString cueText = shown.join(QLatin1Char('\n'));
    if (shown.size() > measuredLines || cueText.size() > kWrapChars) {
      measuredLines = qMax(measuredLines, int(shown.size()));
      m_previewRows->GrowRowHeight(PreviewRowsFit::NeededRowHeight(cueText, font));
    }
  }
  if (append)
    m_previewRows->Append(rows);
  else
    m_previewRows->Show(source, rows);
  m_lbxSubsPreview->viewport()->update();
}

void cntSync::FillEncodingPopup(const structSyncSubs &record, EncodingPopup::Pass &encodings)
{
  encodings.Fill(record.dicValidEncodings, record.sEncodingCurrent);
  m_encodingShown = m_popEncodings->currentText();
}

void cntSync::RestoreEncodingPick()
{
  bPopEncIsFilling = true;
  m_popEncodings->setCurrentIndex(m_popEncodings->findText(m_encodingShown));
  bPopEncIsFilling = false;
}

void cntSync::popEncodings_Change()
{
  const QString label = m_popEncodings->currentText();
  if (label.isEmpty() || bPopEncIsFilling)
    return;
  const std::shared_ptr<structSyncSubs> record = SelectedRecord();
  if (!record)
    return;
  // While its save is written, or the saved file read again, the file's
  // encoding is the save's: a pick now would be undone when that ends.
  if (IsSaving(record.get()) || IsBeingRead(record.get())) {
    RestoreEncodingPick();
    Refuse();
    return;
  }
  const QString key = EncodingPopup::KeyOf(record->dicValidEncodings, label);
  if (key.isEmpty() || record->sEncodingSelected.compare(key, Qt::CaseInsensitive) == 0)
    return;
  m_encodingShown = label;
  record->sEncodingSelected = key;
  sPrefSyncEncodingOpen = key;
  record->sEncodingCurrent = key;
  iScrollPosition = m_lbxSubsPreview->ScrollPosition();
  UpdSubsPreview();
  ShowStatus(Loc::kGenEncodingChangedTo() + QStringLiteral(": ") + label);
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
  // The row after the deleted one takes its place; after the last, the new
  // last row is selected.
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
  // A save being written took these cues; a change now would be lost.
  if (IsSaving(record.get())) {
    Refuse();
    return;
  }
  if (!record->sContent.trimmed().isEmpty()) {
    const QByteArray delimiter = HelperAnswer::Delimiter().toUtf8();
    record->sContent = CueContent::Without(record->sContent, delimiter, cuePosition);
    record->sAutoCalculated.clear();
    SetCueSpan(*record);
  }
  RefreshAfterEdit();
}

SyncSrtFile::SrtRequest cntSync::PreviewSrt(const structSyncSubs &record, const QString &encoding) const
{
  return {record.sContent, record.sEncodingCurrent, HelperAnswer::Delimiter(), bStripHtml, bStripSpaces, encoding};
}

void cntSync::SetCueSpan(structSyncSubs &record) const
{
  const SyncCues::Span span = SyncCues::Extremes(record.sContent, HelperAnswer::Delimiter().toUtf8());
  record.iSubFileStartTimeMs = span.iStartMs;
  record.iSubFileStopTimeMs = span.iStopMs;
}
