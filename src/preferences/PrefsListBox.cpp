// The preferences' reorderable lists.
#include "preferences/PrefsListBox.h"

#include "controls/ListBox.h"
#include "controls/WholeTextDelegate.h"
#include "services/DesktopOpen.h"
#include "state/Globals.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

PrefsListBox::PrefsListBox(int columns, QWidget *parent) : QuietCurrentRow<QTreeWidget>(parent)
{
  setColumnCount(columns);
  setHeaderHidden(true);
  setRootIsDecorated(false);
  setIndentation(0);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragDropMode(QAbstractItemView::InternalMove);
  setDefaultDropAction(Qt::MoveAction);
  setDropIndicatorShown(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  header()->setStretchLastSection(true);
  viewport()->setMouseTracking(true);
  setItemDelegate(new WholeTextDelegate(this));
}

QTreeWidgetItem *PrefsListBox::AddRow(const QStringList &texts, const QString &tag)
{
  auto *item = new QTreeWidgetItem(this, texts);
  // A row can be dragged but nothing drops onto it, so rows never nest.
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren);
  item->setData(0, Qt::UserRole, tag);
  if (columnCount() > 1) {
    // The second text is drawn in one go from the cell's start, ending
    // where the list does.
    item->setForeground(1, Globals::cGlbColorGreyDark);
    item->setData(1, ListBox::kWholeTextRole, true);
  }
  return item;
}

QString PrefsListBox::RowTag(const QTreeWidgetItem *item)
{
  return item ? item->data(0, Qt::UserRole).toString() : QString();
}

int PrefsListBox::SelectedRow() const
{
  const QList<QTreeWidgetItem *> selected = selectedItems();
  return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void PrefsListBox::SelectRow(int row)
{
  if (QTreeWidgetItem *item = topLevelItem(row))
    setCurrentItem(item);
}

void PrefsListBox::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
  ListBox::PaintStripe(*painter, index.row(), option.rect);
  QTreeWidget::drawRow(painter, option, index);
}

int PrefsListBox::RowHeight() const
{
  if (QTreeWidgetItem *first = topLevelItem(0))
    return qMax(1, visualItemRect(first).height());
  // Without rows, the height a row of one line of text would have.
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.features |= QStyleOptionViewItem::HasDisplay;
  option.text = QStringLiteral("X");
  return qMax(1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height());
}

void PrefsListBox::paintEvent(QPaintEvent *event)
{
  // The empty row positions below the last row are shaded like rows.
  {
    QPainter painter(viewport());
    const int rows = topLevelItemCount();
    const int height = RowHeight();
    int top = rows > 0 ? visualItemRect(topLevelItem(rows - 1)).bottom() + 1 : 0;
    for (int row = rows; top < viewport()->height(); top += height, ++row)
      ListBox::PaintStripe(painter, row, QRect(0, top, viewport()->width(), height));
  }
  QTreeWidget::paintEvent(event);
}

void PrefsListBox::dropEvent(QDropEvent *event)
{
  QTreeWidget::dropEvent(event);
  emit RowsReordered();
}

void PrefsListBox::keyPressEvent(QKeyEvent *event)
{
  if (fnKeyDown && fnKeyDown(event))
    return;
  // The arrows of the number pad say so in their modifiers.
  const QKeyCombination keys(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key()));
  if (keys == kMoveUpKeys || keys == kMoveDownKeys) {
    MoveSelectedRow(keys == kMoveUpKeys ? -1 : 1);
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

void PrefsListBox::MoveSelectedRow(int step)
{
  // With no row chosen, the row the focus stands on, which the move
  // chooses, as the press that starts a drag does.
  const int row = SelectedRow() >= 0 ? SelectedRow() : indexOfTopLevelItem(currentItem());
  const int to = row + step;
  if (row < 0 || to < 0 || to >= topLevelItemCount())
    return;
  {
    // The row goes out and comes back in its new place, chosen again: for
    // the page that is one reorder, not a selection that came and went.
    const QSignalBlocker quiet(this);
    QTreeWidgetItem *item = takeTopLevelItem(row);
    insertTopLevelItem(to, item);
    setCurrentItem(item);
  }
  emit RowsReordered();
}

void PrefsListBox::mousePressEvent(QMouseEvent *event)
{
  // Whether the click is contextual is read at the press, where its
  // modifiers are; the click itself counts at the release.
  m_pressedCell = indexAt(event->position().toPoint());
  m_bContextualPress = DesktopOpen::IsContextualClick(*event);
  QTreeWidget::mousePressEvent(event);
}

void PrefsListBox::mouseReleaseEvent(QMouseEvent *event)
{
  QTreeWidget::mouseReleaseEvent(event);
  const QModelIndex cell = indexAt(event->position().toPoint());
  const bool sameCell = cell.isValid() && cell == QModelIndex(m_pressedCell);
  m_pressedCell = QPersistentModelIndex();
  if (fnCellClick && sameCell)
    fnCellClick(itemFromIndex(cell), cell.column(), m_bContextualPress);
}

void PrefsListBox::mouseMoveEvent(QMouseEvent *event)
{
  QTreeWidget::mouseMoveEvent(event);
  if (event->buttons() == Qt::NoButton && fnMouseMove)
    fnMouseMove();
}

QItemSelectionModel::SelectionFlags PrefsListBox::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
  const QItemSelectionModel::SelectionFlags flags = QTreeWidget::selectionCommand(index, event);
  if (!bRequiresSelection || SelectedRow() < 0)
    return flags;
  const bool dropsTheRow = flags.testFlag(QItemSelectionModel::Deselect)
                           || (flags.testFlag(QItemSelectionModel::Toggle) && selectionModel()->isSelected(index))
                           || (!index.isValid() && flags.testFlag(QItemSelectionModel::Clear));
  return dropsTheRow ? QItemSelectionModel::NoUpdate : flags;
}

void PrefsListBox::resizeEvent(QResizeEvent *event)
{
  QTreeWidget::resizeEvent(event);
  // Two columns share the width 55 to 45.
  if (columnCount() > 1)
    setColumnWidth(0, viewport()->width() * 55 / 100);
}
