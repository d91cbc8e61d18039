/*
 * Eliding is switched off per cell only after the base class has filled in the option, so Qt's
 * default setting cannot overwrite it.
 */
#include "controls/WholeTextDelegate.h"

#include "controls/ListBox.h"

void WholeTextDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
  QStyledItemDelegate::initStyleOption(option, index);
  if (index.data(ListBox::kWholeTextRole).toBool())
    option->textElideMode = Qt::ElideNone;
}
