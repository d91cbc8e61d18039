// The rows of the Sync page's queue.
#include "sync/SyncQueueModel.h"

#include "i18n/Loc.h"

#include <QFileInfo>

SyncQueueModel::SyncQueueModel(QObject *parent) : FileQueueModel(parent) {}

QString SyncQueueModel::StatusText(qint64 status)
{
  // Only the waiting, processing and failure texts end in dots.
  const QString dots = QStringLiteral("...");
  switch (status) {
  case kQueued: return Loc::kStsQueuedWaitingToBeProcessed() + dots;
  case kTaken:
  case kReading:
  case kReadingWithVideo: return Loc::kStsProcessing() + dots;
  // This text applies only when SetStatus gets no message of its own.
  case kFailed: return Loc::kErrorSubtitleFormatNotSupported() + dots;
  case kLoaded: return Loc::kStsSubtitleFileLoaded();
  case kLoadedWithVideo: return Loc::kStsSubtitleAndVideoFileLoaded();
  case kAnalysing: return Loc::kStsCalculatingOptimalPos();
  case kCancelled: return Loc::kStsCancelledProcessing();
  // An empty text makes SetStatus leave the row's current text in place.
  default: return QString();
  }
}

int SyncQueueModel::FindRecord(const structSyncSubs *record) const
{
  // A null record skips the loop and gives -1. Rows are matched by pointer identity, not by
  // content.
  for (int i = 0; record && i < oRows.size(); ++i) {
    if (oRows.at(i).pRecord.get() == record)
      return i;
  }
  return -1;
}

int SyncQueueModel::Append(const QString &path)
{
  // Appending is inserting at the current end, so both paths start the row at kQueued with its
  // text.
  return Insert(int(oRows.size()), path);
}

int SyncQueueModel::Insert(int at, const QString &path)
{
  SyncQueueRow row = NewRow(path);
  row.sStatusText = StatusText(kQueued);
  return InsertRow(at, row);
}

void SyncQueueModel::SetStatus(int row, qint64 status, const QString &message)
{
  if (!IsRow(row))
    return;
  SyncQueueRow &r = oRows[row];
  // A later answer that leaves a failed row as it is keeps its message.
  const bool keepText = status == r.iStatus && message.isEmpty();
  // The record, once set, carries the same code as the row.
  if (r.pRecord)
    r.pRecord->iStatus = status;
  const QString text = status == kFailed && !message.isEmpty() ? message : StatusText(status);
  // A code outside the table keeps the row's last text.
  ApplyStatus(row, status, !text.isEmpty() && !keepText ? &text : nullptr);
}

void SyncQueueModel::SetRecord(int row, std::shared_ptr<structSyncSubs> record)
{
  if (IsRow(row))
    oRows[row].pRecord = std::move(record);
}

void SyncQueueModel::Rename(int row, const QString &path)
{
  if (!IsRow(row))
    return;
  SyncQueueRow &entry = oRows[row];
  const QString old = entry.sPath;
  entry.sPath = path;
  entry.sName = QFileInfo(path).fileName();
  // The old path leaves the duplicate check only when Find reports no other row still holding it.
  if (Find(old) < 0)
    oDupCheck.remove(old);
  oDupCheck.insert(path, true);
  RowChanged(row);
}
