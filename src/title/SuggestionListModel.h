// The rows of a title-suggestion list (the Search page, the Upload and
// Add-to-TV details panes): the title shown, the IMDb id digits kept beside it. One
// visible column.
#pragma once

#include "services/TitleSuggestions.h"

#include "controls/ListBoxModel.h"

#include <QList>

class ListBox;
class QWidget;

class SuggestionListModel : public ListBoxModel
{
  Q_OBJECT
public:
  using ListBoxModel::ListBoxModel;

  int Count() const override { return int(m_rows.size()); }
  bool IsRow(int row) const { return row >= 0 && row < m_rows.size(); }
  const TitleSuggestions::Suggestion &Row(int row) const { return m_rows.at(row); }
  void SetRows(QList<TitleSuggestions::Suggestion> rows);
  void Clear() { SetRows({}); }

  QVariant data(const QModelIndex &index, int role) const override;

  // The hidden list "lbxIMDbSearch" that shows these rows under a title
  // field: no heading, one column, the small system font.
  ListBox *NewList(QWidget *parent, const QString &accessibleName);

private:
  QList<TitleSuggestions::Suggestion> m_rows;
};
