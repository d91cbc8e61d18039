// The rows of a page's queue of files (the Download page's videos, the Sync
// page's subtitles): one row per file in the order the files arrived, the
// file's name shown in column 0, and the register of the queued paths that
// keeps a file from being queued twice. RowType is the page's own row type; it
// has at least the file's path (sPath) and name (sName).
#pragma once

#include "controls/ListBoxModel.h"

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QString>

template <typename RowType>
class FileQueueModel : public ListBoxModel
{
public:
  using ListBoxModel::ListBoxModel;

  int Count() const override { return int(oRows.size()); }
  const RowType &Row(int row) const { return oRows.at(row); }
  bool IsRow(int row) const { return row >= 0 && row < oRows.size(); }

  // Native path of every queued file to true (exactly the rows' paths).
  const QHash<QString, bool> &dicDupCheck() const { return oDupCheck; }
  bool IsQueued(const QString &path) const { return oDupCheck.contains(path); }
  // The first row holding the file, or -1.
  int Find(const QString &path) const
  {
    for (int i = 0; i < oRows.size(); ++i) {
      if (oRows.at(i).sPath == path)
        return i;
    }
    return -1;
  }

  void Remove(int row)
  {
    if (!IsRow(row))
      return;
    beginRemoveRows({}, row, row);
    const QString path = oRows.takeAt(row).sPath;
    if (Find(path) < 0)
      oDupCheck.remove(path);
    endRemoveRows();
  }

  void Clear()
  {
    beginResetModel();
    oRows.clear();
    oDupCheck.clear();
    endResetModel();
  }

  QVariant data(const QModelIndex &index, int role) const override
  {
    if (!index.isValid() || !IsRow(index.row()))
      return {};
    if (role == Qt::DisplayRole && index.column() == 0)
      return oRows.at(index.row()).sName;
    return {};
  }

protected:
  // Inserts the row (its path entered in the register); returns its index.
  int InsertRow(int at, const RowType &row)
  {
    at = qBound(0, at, int(oRows.size()));
    beginInsertRows({}, at, at);
    oRows.insert(at, row);
    oDupCheck.insert(row.sPath, true);
    endInsertRows();
    return at;
  }

  void RowChanged(int row) { emit dataChanged(index(row, 0), index(row, kColumns - 1)); }

  QList<RowType> oRows;
  QHash<QString, bool> oDupCheck;
};
