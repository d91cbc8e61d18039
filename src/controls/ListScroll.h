// A list's selection and scroll position set together, in the order that
// keeps both: selecting a row scrolls it into view, so the scroll position
// comes after the selection.
#pragma once

#include <functional>

class ListBox;

namespace ListScroll {

// A rebuilt list's selected row and top row put back.
void RestoreSelection(ListBox *list, int row, int scroll);
// Selects an appended row and scrolls it as far up as the list could
// scroll when it was the last row: it stands on the last whole line of the
// view, and rows added after it lie below.
void ShowAdded(ListBox *list, int row);
// Takes a row out with `remove`, then selects the row that stands at its
// index now, or the new last row: the list stays where it was scrolled,
// also when the removed row was the view's current one.
void RemoveRow(ListBox *list, int row, const std::function<void()> &remove);

} // namespace ListScroll
