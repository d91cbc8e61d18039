// A list of rows with columns, for every page's queues, result lists,
// previews and suggestion lists: a heading row, single selection, fixed
// column widths, and every cell painted by the page's own handlers before
// and after the list draws the cell itself. Keys, clicks, pointer moves and
// file drops go to the page's handlers first.
#pragma once

#include "controls/QuietCurrentRow.h"

#include <QStringList>
#include <QMap>
#include <QPersistentModelIndex>
#include <QTreeView>

#include <functional>

class QAction;
class QMenu;
class QMimeData;
class ListBoxModel;

class ListBox : public QuietCurrentRow<QTreeView>
{
  Q_OBJECT
public:
  explicit ListBox(QWidget *parent = nullptr);

  // Painting of one cell: background before the list draws the cell (and its
  // highlight and text), text after it. rect is the cell in viewport
  // coordinates; empty row positions below the last row get the background
  // handler with row indices past the end and column -1.
  std::function<void(QPainter &, int row, int column, const QRect &rect)> fnCellBackgroundPaint;
  std::function<void(QPainter &, int row, int column, const QRect &rect)> fnCellTextPaint;
  // A cell whose model answers true for this role shows its text whole from
  // its left, cut at the cell's edge without a mark; the text of any other
  // cell too wide for it ends in an ellipsis.
  static constexpr int kWholeTextRole = Qt::UserRole + 1;
  // True when the key or the click was handled and goes no further.
  std::function<bool(QKeyEvent *)> fnKeyDown;
  std::function<bool(QMouseEvent *)> fnMouseDown;
  // A move without a button pressed, in viewport coordinates: over the
  // rows, and also over the heading or the scroll bar (outside the viewport,
  // where no row is), as the list is one control.
  std::function<void(const QPoint &)> fnMouseMove;
  std::function<void()> fnMouseExit;
  std::function<void(const QPoint &)> fnDoubleClick;
  // The keyboard focus went to another control. A menu opening over the
  // list or another window becoming active does not count: the focus comes
  // back with the selection as it was.
  std::function<void()> fnLostFocus;
  // The selection changed.
  std::function<void()> fnChange;
  // Something was dropped: the local files it carries, in the drag's order.
  std::function<void(const QStringList &files)> fnDropObject;
  // A click below the last row clears the selection; off, the selected row
  // stays selected whatever the user clicks.
  bool bClickBelowRowsClears = false;

  // Takes drops of the files of the types named (type names joined by ";",
  // as DropTypes gives them): a drag that brings none of them is refused
  // while it is over the list.
  void AcceptFileDrops(const QString &typeNames);
  // Takes a drag of text alone (no file) too; its drop hands the list's
  // drop handler no file, and the handler's steps run all the same.
  bool bTakesText = false;
  // Lets the user drag a row to another place in the list, never out of it;
  // move gets the dragged row and the place between rows it was dropped at
  // (0 above the first row, the row count below the last).
  void LetRowsMove(std::function<void(int row, int gap)> move);
  // The page's press handler opens a menu on the contextual click: the Menu
  // key and Shift+F10 open it too, at the selected row, as a contextual
  // click on the row's first cell shown would (MenuFromKeys); with Alt held,
  // as the click with Alt (Option) would.
  bool bMenuOnKeys = false;
  // The menu of the selected row's cell in that column (-1: the first column
  // shown), opened through the page's press handler as a contextual click
  // there with those modifiers; with no row selected, of the current row,
  // where the keyboard stands. False without such a row or a handler. The
  // menu opens with its checked item active.
  bool MenuFromKeys(int column = -1, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // The Control keys the page's key handler acts on: while the list has the
  // keyboard focus they reach it before any menu shortcut of the window.
  void ClaimControlKeys(const QList<Qt::Key> &keys) { oControlKeys = keys; }

  // Widths "*,44,0,0": "*" takes what the others leave, 0 hides a column.
  void SetColumnWidths(const QString &widths);
  QString ColumnWidths() const { return sColumnWidths; }
  // Sets the widths after widening each column of `fitted` to its heading's
  // text plus 10 pixels: never below its entry, never past one and a half
  // times it (the headings are localized, the entries are for English).
  // `cellTexts` names, for a fitted column, a text its cells show that must
  // fit as well.
  void FitColumnWidths(QStringList widths, const QList<int> &fitted, const QMap<int, QString> &cellTexts = {});

  // The selected row, or -1; selecting -1 clears the selection.
  int ListIndex() const;
  void SetListIndex(int row);
  // The row and column at a point of the viewport; -1 outside.
  int RowFromXY(const QPoint &pos) const;
  int ColumnFromXY(const QPoint &pos) const;
  // Index of the top visible row, and scrolling a row to the top.
  int ScrollPosition() const;
  void SetScrollPosition(int row);
  int RowHeight() const;
  // Set-up as a queue of files: takes drops of the files of the types named
  // (AcceptFileDrops), shows the headings with the status heading over
  // column 1, and sets the widths (empty: keeps them).
  void OpenAsQueue(ListBoxModel *rows, const QString &widths, const QString &dropTypes);
  // Even rows (and the empty places below the last row) on the alternate
  // colour.
  static void PaintStripe(QPainter &g, int row, const QRect &cell);
  // The "Scanning Files (n)" heading of a queue (a ListBoxModel's) while an
  // import is under way, painted at once: the import may hold the main
  // thread until its end.
  void ShowScanning(qint64 count);
  // The end of a drop: the row it ends on scrolled into view and selected,
  // or, with none (-1), the first row selected when no row is.
  void ShowDropped(int row);

  // The tip of the status column: over a row's cell in that column, the
  // row's text (when not empty) in the shared tip window; elsewhere none.
  // Nothing happens while no row is selected.
  void ShowStatusTip(const QPoint &pos, int column, const std::function<QString(int row)> &textOf) const;
  // The row a press lands on, when a row is selected and the press is on a
  // cell; else -1.
  int PressedRow(const QMouseEvent *event) const;

  // The keys a file queue gives the same meaning: Return or Enter reload
  // the selected row, Backspace, Delete or "-" remove it, "+" opens the
  // add dialog.
  struct QueueKeyActions
  {
    std::function<void()> fnReload, fnRemove, fnAdd;
  };
  // Runs the key's action; false for any other key.
  static bool ActOnQueueKey(const QKeyEvent *key, const QueueKeyActions &actions);

  // A press that asks for a row's menu: the desktop's contextual click.
  static bool IsMenuPress(const QMouseEvent *event);
  // The row of a menu press on a cell, selected; -1 for any other press.
  int MenuPressRow(const QMouseEvent *event);
  // Whether a drag that brings this data is taken while it is over the list.
  bool TakesDrag(const QMimeData *mime) const;
  // What the drag of a row carries: this list and the row, in a form no
  // other list or program takes.
  QMimeData *RowDragData(int row);
  // The row a drag brings when it is one of this list's rows; else -1.
  int DraggedRow(const QMimeData *mime) const;
  // The place between rows that a drop at that point of the viewport lands
  // on: above a row when over its upper half, below it over its lower half,
  // below the last row under the rows.
  int GapAt(const QPoint &pos) const;
  // A menu item whose data is the tag, its shortcut shown after a tab; a
  // screen reader names it by its caption alone.
  static QAction *AddMenuItem(QMenu &menu, const QString &caption, const QString &tag,
                              const QString &shortcut = QString());

protected:
  bool event(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                       const QEvent *event = nullptr) const override;
  void keyPressEvent(QKeyEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
  void ApplyColumnWidths();
  // The cell at a viewport point; none outside the viewport.
  QModelIndex VisibleIndexAt(const QPoint &pos) const;
  void StartRowDrag(int row);

  QString sColumnWidths;
  QString sDropTypes;
  QList<Qt::Key> oControlKeys;
  std::function<void(int row, int gap)> fnMoveRow;
  int iPressedRow = -1;  // the row a press that may start a row's drag landed on
  QPoint oPressedAt;
  bool bRowDragged = false;  // the last press became a row's drag
  QPersistentModelIndex oDraggedRow;  // the row of the latest drag
};
