#include "controls/ListScroll.h"

#include "controls/ListBox.h"

namespace ListScroll {

void RestoreSelection(ListBox *list, int row, int scroll)
{
  list->SetListIndex(row);
  list->SetScrollPosition(scroll);
}

void ShowAdded(ListBox *list, int row)
{
  const int whole = qMax(1, list->viewport()->height() / list->RowHeight());
  RestoreSelection(list, row, qMax(0, row + 1 - whole));
}

} // namespace ListScroll
