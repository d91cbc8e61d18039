/*
 * Gives Qt views the download table's size and its horizontal header texts. Rows come from
 * Count(), columns are fixed at kColumns, and the headings are kept in sHeadings, which SetHeading
 * changes.
 */
#include "download/DownloadTableModel.h"

void DownloadTableModel::SetHeading(int column, const QString &text)
{
  // A column out of range or an unchanged text is ignored, so views repaint a heading only when it
  // really differs.
  if (column < 0 || column >= kColumns || sHeadings.at(column) == text)
    return;
  sHeadings[column] = text;
  emit headerDataChanged(Qt::Horizontal, column, column);
}

int DownloadTableModel::rowCount(const QModelIndex &parent) const
{
  return parent.isValid() ? 0 : Count();
}

int DownloadTableModel::columnCount(const QModelIndex &parent) const
{
  return parent.isValid() ? 0 : kColumns;
}

QVariant DownloadTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return sHeadings.value(section);
  return {};
}
