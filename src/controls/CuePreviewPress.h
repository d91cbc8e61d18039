// What a press on a cue preview (Sync and Add to TV) asks of it: the
// contextual press offers "Delete Subtitle Line N" for the row under the
// pointer, Backspace, Delete and "-" delete the selected row's cue, a row
// that was selected since the list last got the focus. Rows
// that carry only a message have no cue and offer nothing.
#pragma once

#include <QStringList>

#include <functional>

class CueRowsModel;
class ListBox;
class QKeyEvent;
class QMouseEvent;

namespace CuePreviewPress {

using Chooser = std::function<QString(const QStringList &tags)>;
using Remover = std::function<void(int cuePosition)>;

// A contextual press (the menu button, or the left one with Control) on a
// cue's row shows the menu (or asks `choose`, in tests, with the tags
// offered) and removes the cue when its item is chosen. True when the press
// was such a press, chosen or not.
bool MouseDown(ListBox *list, const CueRowsModel *rows, QMouseEvent *event, const Chooser &choose,
               const Remover &remove);

// The list drops its selection when the focus leaves it, so that the
// deletion keys act only on a row chosen since it came back.
void DropSelectionOnFocusLoss(ListBox *list);

// A deletion key removes the selected row's cue; then, when `reselect`, the
// row that took its place is selected, or the new last row. True for every
// deletion key.
bool KeyDown(ListBox *list, const CueRowsModel *rows, const QKeyEvent *key, bool reselect, const Remover &remove);

} // namespace CuePreviewPress
