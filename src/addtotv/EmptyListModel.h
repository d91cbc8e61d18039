// The rows of the Add-to-TV page's subtitle list and preview until they are
// filled: none, with the headings the page writes.
#pragma once

#include "controls/ListBoxModel.h"

class EmptyListModel : public ListBoxModel
{
  Q_OBJECT
public:
  using ListBoxModel::ListBoxModel;
  int Count() const override { return 0; }
  QVariant data(const QModelIndex &, int) const override { return {}; }
};
