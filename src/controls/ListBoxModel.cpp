#include "controls/ListBoxModel.h"

void ListBoxModel::SetHeading(int column, const QString &text)
{
  if (column < 0 || column >= kColumns || sHeadings.at(column) == text)
    return;
  sHeadings[column] = text;
  emit headerDataChanged(Qt::Horizontal, column, column);
}

int ListBoxModel::rowCount(const QModelIndex &parent) const
{
  return parent.isValid() ? 0 : Count();
}

int ListBoxModel::columnCount(const QModelIndex &parent) const
{
  return parent.isValid() ? 0 : kColumns;
}

QVariant ListBoxModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return sHeadings.value(section);
  return {};
}
