// The item delegate of the program's lists: a cell whose model answers true
// for ListBox::kWholeTextRole shows its text whole from its left, cut at the
// cell's edge without a mark, where Qt ends a text too wide in an ellipsis.
#pragma once

#include <QStyledItemDelegate>

class WholeTextDelegate : public QStyledItemDelegate
{
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
