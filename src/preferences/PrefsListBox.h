// A list of the preferences window (preferred languages, watched folders):
// rows without a heading, every even row position shaded (the empty ones
// below the rows too), rows reordered by dragging. The second column's text
// is drawn whole, cut only by the list's edge.
// A reorder raises RowsReordered once the rows stand in their new places;
// Control+Up and Control+Down move the selected row (with none, the current
// one) a place, as a drag of it would: the keyboard's road to a new order.
// Keys go to fnKeyDown first, a click on a cell (pressed and released on
// it) goes to fnCellClick, told whether the press was a contextual one, and
// a move of the pointer without a pressed
// button goes to fnMouseMove. With bRequiresSelection a chosen row stays
// chosen: no click takes the selection away, only another row replaces it.
// As every list, it tells assistive technology of its current row only
// while it holds the keyboard focus.
#pragma once

#include "controls/QuietCurrentRow.h"

#include <QKeyCombination>
#include <QPersistentModelIndex>
#include <QTreeWidget>

#include <functional>

class PrefsListBox : public QuietCurrentRow<QTreeWidget>
{
  Q_OBJECT
public:
  PrefsListBox(int columns, QWidget *parent);

  // The keys that move the selected row up and down.
  static constexpr QKeyCombination kMoveUpKeys{Qt::ControlModifier, Qt::Key_Up};
  static constexpr QKeyCombination kMoveDownKeys{Qt::ControlModifier, Qt::Key_Down};

  // Appends a row; tag is kept as the row's tag (the language code).
  QTreeWidgetItem *AddRow(const QStringList &texts, const QString &tag = QString());
  // The tag of a row.
  static QString RowTag(const QTreeWidgetItem *item);
  // The index of the selected row, -1 when none is.
  int SelectedRow() const;
  void SelectRow(int row);

  // True when the key was handled and goes no further.
  std::function<bool(QKeyEvent *)> fnKeyDown;
  std::function<void(QTreeWidgetItem *item, int column, bool contextual)> fnCellClick;
  std::function<void()> fnMouseMove;
  bool bRequiresSelection = false;

signals:
  void RowsReordered();

protected:
  void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  void dropEvent(QDropEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                       const QEvent *event = nullptr) const override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void MoveSelectedRow(int step);
  // The height of a row, also while the list has none.
  int RowHeight() const;

  QPersistentModelIndex m_pressedCell;
  bool m_bContextualPress = false;
};
