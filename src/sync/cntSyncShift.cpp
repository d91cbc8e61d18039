// The Sync page's manual shift: the signed amount beside the time-entry
// control, its limit for the selected file and direction, and moving every
// cue of the selected file earlier or later. The limits come from the
// earliest start and the latest end of all cues, so no cue leaves the range
// of time texts.
#include "sync/cntSync.h"

#include "sync/SyncCues.h"
#include "sync/SyncPreviewModel.h"
#include "sync/SyncQueueModel.h"
#include "sync/cntSyncLinearTimeSetter.h"

#include "helpers/HelperAnswer.h"
#include "helpers/TimeStamp.h"
#include "util/MethodsTools.h"
#include "controls/ListBox.h"
#include "i18n/Loc.h"

#include <QLabel>
#include <QRadioButton>

// The only reply to a refused action is the sound; no status text is shown.
void cntSync::Refuse()
{
  MethodsTools::SoundPlay(QStringLiteral("Pop"));
}

void cntSync::UpdShift()
{
  const qint64 amount = m_cntTimeSetter->TimeInMs();
  // The sign shows only for a non-zero amount: 1500 with Down checked reads "-1500 ms", while 0
  // reads "0 ms" in the dimmer cArtTextColor4.
  const QString sign = amount == 0 ? QString() : m_rbShiftDown->isChecked() ? QStringLiteral("-") : QStringLiteral("+");
  m_lblShiftMs->setText(sign + QString::number(amount) + QStringLiteral(" ms"));
  QPalette palette = m_lblShiftMs->palette();
  palette.setColor(QPalette::WindowText, amount != 0 ? cArtTextColor1 : cArtTextColor4);
  m_lblShiftMs->setPalette(palette);
}

void cntSync::UpdShiftLimits()
{
  const std::shared_ptr<structSyncSubs> record = SelectedRecord();
  // Without preview rows or a selected record, the setter keeps whatever maximum it had.
  if (m_previewRows->Count() == 0 || !record)
    return;
  SetShiftLimit(*record);
}

void cntSync::SetShiftLimit(const structSyncSubs &record)
{
  // Down may subtract at most the earliest start, so no start drops below zero. For example, a
  // start of 2000 ms caps the shift at 2000. Up may add at most the room between the latest stop
  // and TimeStamp::kMaxMs.
  m_cntTimeSetter->SetMaximum(m_rbShiftDown->isChecked() ? record.iSubFileStartTimeMs
                                                         : TimeStamp::kMaxMs - record.iSubFileStopTimeMs);
  m_cntTimeSetter->Ms2Fields();
}

void cntSync::StartShift()
{
  const qint64 amount = m_cntTimeSetter->TimeInMs();
  // Each of these cases only sounds the refusal: not fully loaded, a zero amount, no preview rows,
  // no file row selected, or no cues.
  if (!bIsFullyLoaded || amount == 0 || m_previewRows->Count() == 0 || m_lbxFileDrop->ListIndex() < 0
      || oSyncSubs.isEmpty()) {
    Refuse();
    return;
  }
  const std::shared_ptr<structSyncSubs> record = RecordToEdit();
  // RecordToEdit has already sounded the refusal for a record it blocks; a missing selection
  // returns silently.
  if (!record)
    return;
  const bool down = m_rbShiftDown->isChecked();
  // Blank content is left unshifted, but the status and refresh below still run.
  if (!record->sContent.trimmed().isEmpty()) {
    record->sContent = SyncCues::Shift(record->sContent, HelperAnswer::Delimiter().toUtf8(), down ? -amount : amount);
    record->sAutoCalculated.clear();
    // The span is reset from the shifted cues before RefreshAfterEdit. Its UpdShiftLimits then
    // reads the record's start and stop times for the new maximum.
    SetCueSpan(*record);
  }
  ShowStatus(Loc::kSyncSubtitlesShifted() + QStringLiteral(": ") + (down ? QLatin1Char('-') : QLatin1Char('+'))
             + QString::number(amount) + QStringLiteral(" ms"));
  RefreshAfterEdit();
}

std::shared_ptr<structSyncSubs> cntSync::RecordToEdit()
{
  const std::shared_ptr<structSyncSubs> record = SelectedRecord();
  // Failed, analysing or saving records refuse edits; a null record passes through for the caller
  // to drop.
  if (record && (record->iStatus == SyncQueueModel::kFailed || record->iStatus == SyncQueueModel::kAnalysing
                 || IsSaving(record.get()))) {
    Refuse();
    return nullptr;
  }
  return record;
}

void cntSync::RefreshAfterEdit()
{
  UpdShiftLimits();
  // The scroll position is taken before UpdSubsPreview runs.
  iScrollPosition = m_lbxSubsPreview->ScrollPosition();
  UpdSubsPreview();
  UpdSyncDetails();
}

void cntSync::ShowStatus(const QString &text)
{
  // Without a host, the text is dropped.
  if (Host())
    Host()->ShowStatusText(text);
}
