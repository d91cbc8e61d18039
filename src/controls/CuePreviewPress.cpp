// The presses of a cue preview.
#include "controls/CuePreviewPress.h"
#include "controls/PopupMenuRun.h"

#include "controls/CueRowsModel.h"
#include "controls/ListBox.h"
#include "i18n/Loc.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace CuePreviewPress {

void DropSelectionOnFocusLoss(ListBox *list)
{
  // Index -1 leaves the list with no selected row, so KeyDown finds no cue until a row is chosen
  // again.
  list->fnLostFocus = [list] { list->SetListIndex(-1); };
}

bool MouseDown(ListBox *list, const CueRowsModel *rows, QMouseEvent *event, const Chooser &choose,
               const Remover &remove)
{
  const bool contextual = ListBox::IsMenuPress(event);
  const int row = list->RowFromXY(event->position().toPoint());
  const int cue = rows->CuePosition(row);
  // A plain press, or one on a row whose CuePosition is -1, returns false and goes on to the list.
  if (!contextual || cue < 0)
    return false;
  QMenu menu;
  const QString tag = QStringLiteral("0");
  ListBox::AddMenuItem(menu, Loc::kGenDeleteSubtitleLine() + QLatin1Char(' ') + rows->NumberText(row), tag);
  QString chosen;
  // When a chooser is given, it stands in for the menu, which is then never shown.
  if (choose)
    chosen = choose({tag});
  else if (const QAction *item = PopupMenuRun::Exec(menu, event->globalPosition().toPoint()))
    chosen = item->data().toString();
  // A dismissed menu gives an empty choice, so nothing is removed, yet the press still counts as
  // handled.
  if (chosen == tag)
    remove(cue);
  return true;
}

bool KeyDown(ListBox *list, const CueRowsModel *rows, const QKeyEvent *key, bool reselect, const Remover &remove)
{
  if (key->key() != Qt::Key_Backspace && key->key() != Qt::Key_Delete && key->key() != Qt::Key_Minus)
    return false;
  const int row = list->ListIndex();
  const int cue = rows->CuePosition(row);
  // A deletion key with no cue selected is still reported as handled.
  if (cue < 0)
    return true;
  remove(cue);
  if (reselect && rows->Count() > 0)
    list->SetListIndex(qMin(row, rows->Count() - 1));
  return true;
}

} // namespace CuePreviewPress
