// The Sync page's shift suggestion: the preview's cues written as a
// temporary SRT (created new in the private temporary folder, never over
// another file), the row marked as being analysed while the sync helper
// compares it with the video, and the suggestion preset into the shift
// area: the direction first, then its limit, then the amount, so that the
// amount shown never passes the limit of its direction.
#include "sync/cntSync.h"

#include "sync/SyncPreviewModel.h"
#include "sync/SyncQueueModel.h"
#include "sync/cntSyncLinearTimeSetter.h"

#include "state/Globals.h"
#include "util/MethodsTools.h"
#include "controls/ListBox.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A new file in the folder, named by the microsecond clock; empty when
// none could be made.
QString NewTemporarySrt(const QString &folder, const QByteArray &bytes)
{
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString name = QString::number(QDeadlineTimer::current().deadlineNSecs() / 1000 + attempt)
                         + QStringLiteral(".srt");
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
      continue;
    if (file.write(bytes) != bytes.size()) {
      file.remove();
      return QString();
    }
    return file.fileName();
  }
  return QString();
}

} // namespace

QByteArray cntSync::PreviewSrt() const
{
  QByteArray text;
  for (int i = 0; i < m_previewRows->Count(); ++i) {
    const SyncPreviewRow &row = m_previewRows->Row(i);
    text += row.sNumber.toUtf8() + '\n' + row.sStart.toUtf8() + " --> " + row.sEnd.toUtf8() + '\n'
            + row.sText.toUtf8() + "\n\n";
  }
  return text;
}

void cntSync::CalcShift(int row)
{
  const std::shared_ptr<structSyncSubs> record = RecordOf(row);
  if (!m_queue->IsRow(row) || m_queue->Row(row).iStatus != SyncQueueModel::kLoadedWithVideo)
    return;
  if (!bIsFullyLoaded || !record || !MethodsTools::TempFolderCreate()) {
    Refuse();
    return;
  }
  m_btnCalcShift->setEnabled(false);
  const QString temporary = NewTemporarySrt(Globals::fiGlbTempFolder, PreviewSrt());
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

void cntSync::PresetSuggestion(const QString &suggestion)
{
  if (suggestion.isEmpty() || suggestion == QLatin1String("-1"))
    return;
  const qint64 shift = suggestion.toLongLong();
  if (shift != 0) {
    // Setting the direction updates the limit of that direction first.
    (shift > 0 ? m_rbShiftUp : m_rbShiftDown)->setChecked(true);
    UpdShiftLimits();
  }
  m_cntTimeSetter->SetTimeInMs(qAbs(shift));
  m_cntTimeSetter->Ms2Fields();
  UpdShift();
}
