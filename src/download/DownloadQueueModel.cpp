#include "download/DownloadQueueModel.h"

#include "i18n/Loc.h"

#include <QFileInfo>

DownloadQueueModel::DownloadQueueModel(QObject *parent) : ListBoxModel(parent) {}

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

int DownloadQueueModel::Find(const QString &path) const
{
  for (int i = 0; i < oRows.size(); ++i) {
    if (oRows.at(i).sPath == path)
      return i;
  }
  return -1;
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
  const int at = int(oRows.size());
  beginInsertRows({}, at, at);
  oRows.append(MakeRow(path));
  oDupCheck.insert(path, true);
  endInsertRows();
  return at;
}

int DownloadQueueModel::Stage(const QString &path)
{
  oStaged.append(MakeRow(path));
  oDupCheck.insert(path, true);
  return int(oRows.size() + oStaged.size()) - 1;
}

void DownloadQueueModel::CommitStaged()
{
  if (oStaged.isEmpty())
    return;
  const int at = int(oRows.size());
  beginInsertRows({}, at, at + int(oStaged.size()) - 1);
  oRows.append(std::move(oStaged));
  oStaged.clear();
  endInsertRows();
}

void DownloadQueueModel::Renew(int row)
{
  if (!IsRow(row))
    return;
  oRows[row] = MakeRow(oRows.at(row).sPath);
  RowChanged(row);
}

void DownloadQueueModel::Remove(int row)
{
  if (!IsRow(row))
    return;
  beginRemoveRows({}, row, row);
  const QString path = oRows.takeAt(row).sPath;
  if (Find(path) < 0)
    oDupCheck.remove(path);
  endRemoveRows();
}

void DownloadQueueModel::Clear()
{
  beginResetModel();
  oRows.clear();
  oStaged.clear();
  oDupCheck.clear();
  endResetModel();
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

void DownloadQueueModel::RowChanged(int row)
{
  emit dataChanged(index(row, 0), index(row, kColumns - 1));
}

QVariant DownloadQueueModel::data(const QModelIndex &index, int role) const
{
  if (!index.isValid() || !IsRow(index.row()))
    return {};
  if (role == Qt::DisplayRole && index.column() == 0)
    return oRows.at(index.row()).sName;
  return {};
}
