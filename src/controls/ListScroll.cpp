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

void RemoveRow(ListBox *list, int row, const std::function<void()> &remove)
{
  // Read before the removal: the view makes a neighbour of a removed current
  // row current, and scrolls to it, while the row goes.
  const int scroll = list->ScrollPosition();
  remove();
  const int rows = list->model() ? list->model()->rowCount() : 0;
  if (rows > 0)
    RestoreSelection(list, qMin(row, rows - 1), scroll);
}

} // namespace ListScroll
