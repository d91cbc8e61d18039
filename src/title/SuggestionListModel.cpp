#include "title/SuggestionListModel.h"

void SuggestionListModel::SetRows(QList<TitleSuggestions::Suggestion> rows)
{
  beginResetModel();
  m_rows = std::move(rows);
  endResetModel();
}

QVariant SuggestionListModel::data(const QModelIndex &index, int role) const
{
  if (!index.isValid() || !IsRow(index.row()) || index.column() != 0 || role != Qt::DisplayRole)
    return {};
  return m_rows.at(index.row()).sTitle;
}
