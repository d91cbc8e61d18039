// The rows of a title-suggestion list (the Search page, the Add-to-TV
// details pane): the title shown, the IMDb id digits kept beside it. One
// visible column.
#pragma once

#include "services/TitleSuggestions.h"

#include "controls/ListBoxModel.h"

#include <QList>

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

private:
  QList<TitleSuggestions::Suggestion> m_rows;
};
