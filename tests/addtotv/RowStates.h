// The states each row of the Add-to-TV queue goes through, by file name,
// for the tests that follow a video along its road.
//
//   QHash<QString, QList<qint64>> seen;
//   RowStates::Record(page->QueueRows(), this, seen);
#pragma once

#include "addtotv/AddToTvQueueModel.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

namespace RowStates {

inline void Record(AddToTvQueueModel *rows, QObject *context, QHash<QString, QList<qint64>> &seen)
{
  QObject::connect(rows, &QAbstractItemModel::dataChanged, context, [rows, &seen](const QModelIndex &from) {
    const AddToTvQueueRow &row = rows->Row(from.row());
    QList<qint64> &states = seen[row.sName];
    if (states.isEmpty() || states.last() != row.iStatus)
      states << row.iStatus;
  });
  // A walk's videos arrive as one insertion.
  QObject::connect(rows, &QAbstractItemModel::rowsInserted, context,
                   [rows, &seen](const QModelIndex &, int first, int last) {
                     for (int row = first; row <= last; ++row)
                       seen[rows->Row(row).sName] << rows->Row(row).iStatus;
                   });
}

} // namespace RowStates
