// A tree view (a list of rows) that tells assistive technology of its new
// current row only while it holds the keyboard focus. Qt's view sends a
// focus event for every row made current, also from a list the user is not
// in: a row chosen by code while the window is still being built, a list
// rebuilt or filled by a drop, a list on a page or in a window not shown.
// A screen reader follows that event away from the control where the keys
// are. The rest of Qt's step stays: the rows repainted, as every column
// shows the current row.
//
//   class ListBox : public QuietCurrentRow<QTreeView> { ... };
//   auto *list = new QuietCurrentRow<QTreeWidget>(parent);
#pragma once

#include <QAbstractItemView>
#include <QModelIndex>
#include <QWidget>

template <class TreeView>
class QuietCurrentRow : public TreeView
{
public:
  using TreeView::TreeView;

protected:
  void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
  {
    if (this->hasFocus()) {
      TreeView::currentChanged(current, previous);
      return;
    }
    this->QAbstractItemView::currentChanged(current, previous);
    this->viewport()->update();
  }
};
