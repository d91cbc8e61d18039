#include "download/DownloadQueueModel.h"

#include "i18n/Loc.h"

#include <QFileInfo>

DownloadQueueModel::DownloadQueueModel(QObject *parent) : FileQueueModel(parent) {}

QString DownloadQueueModel::StatusText(qint64 status)
{
  const QString dots = QStringLiteral("...");
  switch (status) {
  case kQueued: return Loc::kStsQueuedWaitingToBeProcessed() + dots;
  case kWaiting: return Loc::kStsWaitingForVc() + dots;
  case kFound: return Loc::kStsDone();
  case kCancelled: return Loc::kStsCancelledProcessing();
  case kNothingFound: return Loc::kStsNothingFound();
  default: return QString();
  }
}

bool DownloadQueueModel::IsKnownStatus(qint64 status)
{
  return status == kQueued || status == kWaiting || status == kFound || status == kCancelled || status == kError
         || status == kNothingFound;
}

int DownloadQueueModel::FindRequest(quint64 request) const
{
  if (request == 0)
    return -1;
  for (int i = 0; i < oRows.size(); ++i) {
    if (oRows.at(i).iRequest == request)
      return i;
  }
  return -1;
}

DownloadQueueRow DownloadQueueModel::MakeRow(const QString &path)
{
  DownloadQueueRow row;
  row.sPath = path;
  row.sName = QFileInfo(path).fileName();
  row.sStatusText = StatusText(row.iStatus);
  return row;
}

int DownloadQueueModel::Append(const QString &path)
{
  return InsertRow(Count(), MakeRow(path));
}

void DownloadQueueModel::Renew(int row)
{
  if (!IsRow(row))
    return;
  oRows[row] = MakeRow(oRows.at(row).sPath);
  RowChanged(row);
}

void DownloadQueueModel::SetStatus(int row, qint64 status)
{
  if (!IsRow(row))
    return;
  oRows[row].iStatus = status;
  // An error keeps the message given for it.
  if (status != kError && IsKnownStatus(status))
    oRows[row].sStatusText = StatusText(status);
  RowChanged(row);
}

void DownloadQueueModel::SetRunId(int row, const QString &runId)
{
  if (IsRow(row))
    oRows[row].sRunId = runId;
}

void DownloadQueueModel::SetStatusText(int row, const QString &text)
{
  if (IsRow(row))
    oRows[row].sStatusText = text;
}

void DownloadQueueModel::SetRequest(int row, quint64 request)
{
  if (IsRow(row))
    oRows[row].iRequest = request;
}
