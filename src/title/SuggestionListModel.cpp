/*
 * Holds the suggestion rows behind a ListBox. SetRows swaps them inside a model reset, data serves
 * each row's title in column 0 as display text, and NewList builds a hidden list bound to this
 * model.
 */
#include "title/SuggestionListModel.h"

#include "controls/KxFonts.h"
#include "controls/ListBox.h"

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

ListBox *SuggestionListModel::NewList(QWidget *parent, const QString &accessibleName)
{
  auto *list = new ListBox(parent);
  list->setObjectName(QStringLiteral("lbxIMDbSearch"));
  list->setAccessibleName(accessibleName);
  list->setModel(this);
  list->setHeaderHidden(true);
  list->setFont(KxFonts::SmallSystem());
  list->SetColumnWidths(QStringLiteral("*,0,0,0"));
  list->setVisible(false);
  return list;
}
