// The Sync page's shift suggestion: the preview's cues written as a
// temporary SRT (created new in the private temporary folder, never over
// another file), the row marked as being analysed while the sync helper
// compares it with the video; the details show the suggestion and preset
// the shift from it.
#include "sync/cntSync.h"

#include "sync/SyncPreviewModel.h"
#include "sync/SyncQueueModel.h"
#include "sync/SyncSrtFile.h"

#include "state/Globals.h"
#include "util/MethodsTools.h"
#include "controls/FocusMoves.h"
#include "controls/ListBox.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>

void cntSync::CalcShift(int row)
{
  const std::shared_ptr<structSyncSubs> record = RecordOf(row);
  if (!m_queue->IsRow(row) || m_queue->Row(row).iStatus != SyncQueueModel::kLoadedWithVideo)
    return;
  if (!bIsFullyLoaded) {
    Refuse();
    return;
  }
  // The button stays disabled after a refusal until the details are next
  // refreshed.
  FocusMoves::SetEnabledInPlace(m_btnCalcShift, false);
  const QString temporary =
    !record || !MethodsTools::TempFolderCreate()
      ? QString()
      : SyncSrtFile::NewFileIn(Globals::fiGlbTempFolder, QStringLiteral(".srt"),
                               SyncSrtFile::Bytes(PreviewSrt(*record, QStringLiteral("UTF8"))).value_or(QByteArray()));
  if (!record)
    return;
  if (temporary.isEmpty() || !QFileInfo::exists(record->fiVidFile) || !QFileInfo::exists(record->fiSubFile)) {
    Refuse();
    return;
  }
  record->sAutoCalculated.clear();
  m_queue->SetStatus(row, SyncQueueModel::kAnalysing);
  UpdSyncDetails();
  if (ShellLaunchCalcShift(record, temporary, 0) == 0) {
    // Nothing was started: the row does not wait for an answer.
    QFile::remove(temporary);
    record->sAutoCalculated = QStringLiteral("-1");
    m_queue->SetStatus(row, SyncQueueModel::kLoadedWithVideo);
    UpdSyncDetails();
  }
}
