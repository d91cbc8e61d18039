// The preview's rows.
#include "sync/SyncPreviewModel.h"

void SyncPreviewModel::Append(const QList<SyncPreviewRow> &rows)
{
  if (rows.isEmpty())
    return;
  beginInsertRows({}, int(oRows.size()), int(oRows.size() + rows.size() - 1));
  oRows += rows;
  endInsertRows();
}

void SyncPreviewModel::Clear()
{
  beginResetModel();
  oRows.clear();
  endResetModel();
}

QVariant SyncPreviewModel::data(const QModelIndex &index, int role) const
{
  if (!index.isValid() || index.row() >= oRows.size() || role != Qt::DisplayRole)
    return {};
  const SyncPreviewRow &row = oRows.at(index.row());
  switch (index.column()) {
  case 0: return row.sNumber;
  case 1: return row.sText;
  case 2: return row.sStart + QLatin1Char('\n') + row.sEnd;
  default: return {};
  }
}
