/*
 * Builds the Download queue's rows on top of FileQueueModel's storage. Every new, staged or
 * renewed row gets the text of its starting status from StatusText, so a row's code and its text
 * never start out apart.
 */
#include "download/DownloadQueueModel.h"

#include "i18n/Loc.h"

#include <QFileInfo>

DownloadQueueModel::DownloadQueueModel(QObject *parent) : FileQueueModel(parent) {}

QString DownloadQueueModel::StatusText(qint64 status)
{
  // Only the two pending states end in dots: kQueued reads as its localized text followed by
  // "...".
  const QString dots = QStringLiteral("...");
  switch (status) {
  case kQueued: return Loc::kStsQueuedWaitingToBeProcessed() + dots;
  case kWaiting: return Loc::kStsWaitingForVc() + dots;
  case kFound: return Loc::kStsDone();
  case kCancelled: return Loc::kStsCancelledProcessing();
  case kNothingFound: return Loc::kStsNothingFound();
  // kError also lands here, so StatusText never supplies an error's text.
  default: return QString();
  }
}

bool DownloadQueueModel::IsKnownStatus(qint64 status)
{
  return status == kQueued || status == kWaiting || status == kFound || status == kCancelled || status == kError
         || status == kNothingFound;
}

DownloadQueueRow DownloadQueueModel::MakeRow(const QString &path)
{
  DownloadQueueRow row = NewRow(path);
  row.sStatusText = StatusText(row.iStatus);
  return row;
}

int DownloadQueueModel::Append(const QString &path)
{
  return AppendRow(MakeRow(path));
}

int DownloadQueueModel::Stage(const QString &path)
{
  return StageRow(MakeRow(path));
}

void DownloadQueueModel::Renew(int row)
{
  if (!IsRow(row))
    return;
  // Renewing rebuilds the row from its path alone, which drops its run id and its old status.
  // RowChanged is then called for that index.
  oRows[row] = MakeRow(oRows.at(row).sPath);
  RowChanged(row);
}

void DownloadQueueModel::SetStatus(int row, qint64 status)
{
  // An error keeps the message given for it.
  const QString text = StatusText(status);
  // A null text goes to ApplyStatus for kError and for any unknown code such as 42. Only a known
  // code other than the error code brings its localized text along.
  ApplyStatus(row, status, status != kError && IsKnownStatus(status) ? &text : nullptr);
}

void DownloadQueueModel::SetRunId(int row, const QString &runId)
{
  // An index outside the rows is ignored.
  if (IsRow(row))
    oRows[row].sRunId = runId;
}

