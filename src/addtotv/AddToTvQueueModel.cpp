// The rows of the Add-to-TV video queue.
#include "addtotv/AddToTvQueueModel.h"

#include "i18n/Loc.h"

#include <QFileInfo>

AddToTvQueueModel::AddToTvQueueModel(QObject *parent) : ListBoxModel(parent) {}

QString AddToTvQueueModel::StatusText(qint64 status)
{
  const QString dots = QStringLiteral("...");
  switch (status) {
  case kQueued: return Loc::kStsQueuedWaitingToBeProcessed() + dots;
  case kWaitingForInfo: return Loc::kStsWaitingForVc() + dots;
  case kLoaded: return Loc::kStsVideoFileLoaded();
  case kQueuedForConversion: return Loc::kStsQueuedForConverting() + dots;
  case kPreparing:
  case kConverting:
  case kAddingToTv: return Loc::kStsConverting() + dots;
  case kConversionDone: return Loc::kStsConversionDone();
  case kCancelled: return Loc::kStsCancelled();
  default: return QString();
  }
}

int AddToTvQueueModel::FindPath(const QString &path) const
{
  for (int i = 0; i < oRows.size(); ++i) {
    if (oRows.at(i).sPath == path)
      return i;
  }
  return -1;
}

int AddToTvQueueModel::FindVideo(quint64 video) const
{
  for (int i = 0; i < oRows.size(); ++i) {
    if (oRows.at(i).iVideo == video)
      return i;
  }
  return -1;
}

int AddToTvQueueModel::Append(const QString &path)
{
  const int at = int(oRows.size());
  Insert(at, ++iLastVideo, path);
  return at;
}

void AddToTvQueueModel::Insert(int row, quint64 video, const QString &path)
{
  row = qBound(0, row, int(oRows.size()));
  AddToTvQueueRow added;
  added.iVideo = video;
  added.sPath = path;
  added.sName = QFileInfo(path).fileName();
  added.sStatusText = StatusText(kQueued);
  beginInsertRows({}, row, row);
  oRows.insert(row, added);
  oDupCheck.insert(path, true);
  endInsertRows();
}

void AddToTvQueueModel::Remove(int row)
{
  if (!IsRow(row))
    return;
  beginRemoveRows({}, row, row);
  const QString path = oRows.takeAt(row).sPath;
  if (FindPath(path) < 0)
    oDupCheck.remove(path);
  endRemoveRows();
}

void AddToTvQueueModel::Clear()
{
  beginResetModel();
  oRows.clear();
  oDupCheck.clear();
  endResetModel();
}

void AddToTvQueueModel::SetStatus(int row, qint64 status)
{
  if (!IsRow(row))
    return;
  oRows[row].iStatus = status;
  const QString text = StatusText(status);
  if (!text.isEmpty())
    oRows[row].sStatusText = text;
  RowChanged(row);
}

void AddToTvQueueModel::SetStatusText(int row, const QString &text)
{
  if (IsRow(row))
    oRows[row].sStatusText = text;
}

void AddToTvQueueModel::SetImdb(int row, const QString &imdb)
{
  if (IsRow(row))
    oRows[row].sImdb = imdb;
}

void AddToTvQueueModel::SetRequest(int row, quint64 request)
{
  if (IsRow(row))
    oRows[row].iRequest = request;
}

void AddToTvQueueModel::RowChanged(int row)
{
  emit dataChanged(index(row, 0), index(row, kColumns - 1));
}

QVariant AddToTvQueueModel::data(const QModelIndex &index, int role) const
{
  if (!index.isValid() || !IsRow(index.row()))
    return {};
  const AddToTvQueueRow &row = oRows.at(index.row());
  if (role == Qt::DisplayRole && index.column() == 0)
    return row.sName;
  if (role == Qt::DisplayRole && index.column() == 2)
    return row.sImdb;
  // The badge is drawn: a screen reader hears its text.
  if (role == Qt::AccessibleTextRole && index.column() == 1)
    return row.sStatusText;
  return {};
}
