// The rows of a page's file queue (the Download and Add-to-TV videos, the
// Upload and Sync subtitles): one row per file in the order the files were added, the file
// name in column 0, each native path at most once; column 1 shows the state,
// which a screen reader reads as its text. A row type derives from
// FileQueueRow; the page's model adds its states' codes and texts.
#pragma once

#include "controls/ListBoxModel.h"

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QString>

// What every queue row holds.
struct FileQueueRow
{
  QString sPath;          // native path of the file (cell tag 0)
  QString sName;          // file name (text of column 0)
  qint64 iStatus = 0;     // state code (cell tag 1)
  QString sStatusText;    // the state's text, or an error's message (the hover tip)
  quint64 iRequest = 0;   // the request whose answer may claim the row; 0 when none is out
};

template <class RowType>
class FileQueueModel : public ListBoxModel
{
public:
  using ListBoxModel::ListBoxModel;

  // The column that shows the row's state.
  static constexpr int kStatusColumn = 1;

  int Count() const override { return int(oRows.size()); }
  const RowType &Row(int row) const { return oRows.at(row); }
  bool IsRow(int row) const { return row >= 0 && row < oRows.size(); }
  // The row's status text (its hover tip), empty for no row.
  QString StatusTextAt(int row) const { return IsRow(row) ? oRows.at(row).sStatusText : QString(); }

  // Native path of every queued file to true (the rows' paths and, during a
  // drop, the staged ones).
  const QHash<QString, bool> &dicDupCheck() const { return oDupCheck; }
  bool IsQueued(const QString &path) const { return oDupCheck.contains(path); }

  // The first row holding the file (exact path), or -1.
  int Find(const QString &path) const
  {
    for (int i = 0; i < oRows.size(); ++i) {
      if (oRows.at(i).sPath == path)
        return i;
    }
    return -1;
  }

  // The row that the request may claim, or -1.
  int FindRequest(quint64 request) const
  {
    for (int i = 0; request != 0 && i < oRows.size(); ++i) {
      if (oRows.at(i).iRequest == request)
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
    oStaged.clear();
    oDupCheck.clear();
    endResetModel();
  }

  // Puts the held-back rows into the list as one insertion.
  void CommitStaged()
  {
    if (oStaged.isEmpty())
      return;
    const int at = int(oRows.size());
    beginInsertRows({}, at, at + int(oStaged.size()) - 1);
    oRows.append(std::move(oStaged));
    oStaged.clear();
    endInsertRows();
  }

  // The row's tip text; the state stays.
  void SetStatusText(int row, const QString &text)
  {
    if (IsRow(row))
      oRows[row].sStatusText = text;
  }

  void SetRequest(int row, quint64 request)
  {
    if (IsRow(row))
      oRows[row].iRequest = request;
  }

  QVariant data(const QModelIndex &index, int role) const override
  {
    if (!index.isValid() || !IsRow(index.row()))
      return {};
    if (role == Qt::DisplayRole && index.column() == 0)
      return oRows.at(index.row()).sName;
    // The state's badge is only drawn: a screen reader hears its text.
    if (role == Qt::AccessibleTextRole && index.column() == kStatusColumn)
      return oRows.at(index.row()).sStatusText;
    return {};
  }

protected:
  // A row for the file, its name taken from the path.
  static RowType NewRow(const QString &path)
  {
    RowType row;
    row.sPath = path;
    row.sName = QFileInfo(path).fileName();
    return row;
  }

  int AppendRow(const RowType &row) { return InsertRow(int(oRows.size()), row); }

  // Puts the row at that index (kept within the rows); returns where it went.
  int InsertRow(int at, const RowType &row)
  {
    at = qBound(0, at, int(oRows.size()));
    beginInsertRows({}, at, at);
    oRows.insert(at, row);
    oDupCheck.insert(row.sPath, true);
    endInsertRows();
    return at;
  }

  // Holds a row back until CommitStaged, so that a large drop reaches the
  // list as one insertion instead of one per file (each costs the view a
  // layout pass); returns the index the row will have. A staged path
  // already counts as queued.
  int StageRow(const RowType &row)
  {
    oStaged.append(row);
    oDupCheck.insert(row.sPath, true);
    return int(oRows.size() + oStaged.size()) - 1;
  }

  void RowChanged(int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); }

  // Sets the state, and the text when one is given (else the row keeps its text).
  void ApplyStatus(int row, qint64 status, const QString *text)
  {
    if (!IsRow(row))
      return;
    oRows[row].iStatus = status;
    if (text)
      oRows[row].sStatusText = *text;
    RowChanged(row);
  }

  QList<RowType> oRows;
  QList<RowType> oStaged;
  QHash<QString, bool> oDupCheck;
};
