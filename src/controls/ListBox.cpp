#include "controls/ListBox.h"

#include "controls/FocusMoves.h"
#include "controls/ListScroll.h"
#include "controls/MenuItemAccessible.h"

#include "controls/ListBoxModel.h"
#include "i18n/Loc.h"
#include "services/DesktopOpen.h"
#include "state/FileType.h"
#include "state/Globals.h"

#include "controls/KxMouseTip.h"

#include "controls/KxFonts.h"
#include "controls/WholeTextDelegate.h"
#include "util/MethodsTools.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <algorithm>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <utility>

namespace {

// The format of a row's drag: this program's own, so that nothing outside a
// list takes it.
const QString kRowDragFormat = QStringLiteral("application/x-quorlight-list-row");

// Lets the page paint before and after the list draws a cell.
class CellDelegate : public WholeTextDelegate
{
public:
  explicit CellDelegate(ListBox *list) : WholeTextDelegate(list), oList(list) {}

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
  {
    if (oList->fnCellBackgroundPaint) {
      painter->save();
      oList->fnCellBackgroundPaint(*painter, index.row(), index.column(), option.rect);
      painter->restore();
    }
    QStyledItemDelegate::paint(painter, option, index);
    if (oList->fnCellTextPaint) {
      painter->save();
      painter->setClipRect(option.rect);
      oList->fnCellTextPaint(*painter, index.row(), index.column(), option.rect);
      painter->restore();
    }
  }

private:
  ListBox *oList;
};

// While it lives, the first menu that opens starts with its checked item
// active, as a popup list opens on its choice: the keys that opened the
// menu go on with the arrows from there.
class CheckedItemActive final : public QObject
{
public:
  CheckedItemActive() { qApp->installEventFilter(this); }
  ~CheckedItemActive() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject *watched, QEvent *event) override
  {
    auto *menu = event->type() == QEvent::Show && !bSeen ? qobject_cast<QMenu *>(watched) : nullptr;
    if (!menu)
      return false;
    bSeen = true;
    for (QAction *item : menu->actions()) {
      if (item->isChecked() && item->isVisible() && item->isEnabled()) {
        menu->setActiveAction(item);
        break;
      }
    }
    return false;
  }

private:
  bool bSeen = false;
};

} // namespace

ListBox::ListBox(QWidget *parent) : QuietCurrentRow<QTreeView>(parent)
{
  setItemDelegate(new CellDelegate(this));
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setDragDropMode(QAbstractItemView::NoDragDrop);
  setAllColumnsShowFocus(true);
  setMouseTracking(true);
  setFont(KxFonts::System());
  header()->setSectionsMovable(false);
  header()->setSectionsClickable(false);
  header()->setStretchLastSection(false);
  header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The heading and the scroll bars are parts of the list: moves over them
  // reach the page too, so that a row's tip goes when the pointer leaves
  // the rows for them.
  for (QWidget *part : {header()->viewport(), static_cast<QWidget *>(verticalScrollBar()),
                        static_cast<QWidget *>(horizontalScrollBar())}) {
    part->setMouseTracking(true);
    part->installEventFilter(this);
  }
}

bool ListBox::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::MouseMove && watched != viewport() && fnMouseMove) {
    const auto *move = static_cast<QMouseEvent *>(event);
    auto *part = static_cast<QWidget *>(watched);
    if (move->buttons() == Qt::NoButton)
      fnMouseMove(viewport()->mapFromGlobal(part->mapToGlobal(move->position().toPoint())));
  }
  return QTreeView::eventFilter(watched, event);
}

void ListBox::SetColumnWidths(const QString &widths)
{
  sColumnWidths = widths;
  ApplyColumnWidths();
}

void ListBox::FitColumnWidths(QStringList widths, const QList<int> &fitted, const QMap<int, QString> &cellTexts)
{
  const QFont shown = font();
  for (int i : fitted) {
    const int entry = widths.at(i).toInt();
    const QString heading = model() ? model()->headerData(i, Qt::Horizontal).toString() : QString();
    const int measured = qMax(MethodsTools::GetStringWidth(heading, shown),
                              MethodsTools::GetStringWidth(cellTexts.value(i), shown));
    widths[i] = QString::number(qMin(qMax(measured + 10, entry), int(entry * 1.5)));
  }
  SetColumnWidths(widths.join(QLatin1Char(',')));
}

void ListBox::ApplyColumnWidths()
{
  if (!model())
    return;
  const QStringList parts = sColumnWidths.split(QLatin1Char(','));
  auto *rows = qobject_cast<ListBoxModel *>(model());
  if (rows && !sColumnWidths.isEmpty()) {
    int shown = 0;
    for (int i = 0; i < ListBoxModel::kColumns; ++i) {
      const QString part = parts.value(i).trimmed();
      if (part == QLatin1String("*") || part.toInt() > 0)
        shown = i + 1;
    }
    rows->SetShownColumns(shown);
  }
  for (int i = 0; i < model()->columnCount(); ++i) {
    const QString part = parts.value(i).trimmed();
    if (part == QLatin1String("*")) {
      header()->setSectionResizeMode(i, QHeaderView::Stretch);
      setColumnHidden(i, false);
      continue;
    }
    header()->setSectionResizeMode(i, QHeaderView::Fixed);
    const int width = part.toInt();
    setColumnHidden(i, width <= 0);
    if (width > 0)
      header()->resizeSection(i, width);
  }
}

int ListBox::ListIndex() const
{
  const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void ListBox::SetListIndex(int row)
{
  if (!model() || !selectionModel())
    return;
  if (row < 0 || row >= model()->rowCount()) {
    selectionModel()->clear();
    return;
  }
  const QModelIndex at = model()->index(row, 0);
  selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int ListBox::RowFromXY(const QPoint &pos) const
{
  const QModelIndex at = VisibleIndexAt(pos);
  return at.isValid() ? at.row() : -1;
}

int ListBox::ColumnFromXY(const QPoint &pos) const
{
  const QModelIndex at = VisibleIndexAt(pos);
  return at.isValid() ? at.column() : -1;
}

QModelIndex ListBox::VisibleIndexAt(const QPoint &pos) const
{
  // Outside the viewport (over the heading, say) lie only rows scrolled out
  // of sight, which the pointer is not on.
  return viewport()->rect().contains(pos) ? indexAt(pos) : QModelIndex();
}

int ListBox::ScrollPosition() const
{
  const QModelIndex top = indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

void ListBox::SetScrollPosition(int row)
{
  if (model() && row >= 0 && row < model()->rowCount())
    scrollTo(model()->index(row, 0), QAbstractItemView::PositionAtTop);
}

int ListBox::MenuPressRow(const QMouseEvent *event)
{
  if (!IsMenuPress(event))
    return -1;
  const QPoint pos = event->position().toPoint();
  const int row = RowFromXY(pos);
  if (row < 0 || ColumnFromXY(pos) < 0)
    return -1;
  SetListIndex(row);
  return row;
}

void ListBox::AcceptFileDrops(const QString &typeNames)
{
  sDropTypes = typeNames;
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
}

void ListBox::LetRowsMove(std::function<void(int row, int gap)> move)
{
  fnMoveRow = std::move(move);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
}

void ListBox::OpenAsQueue(ListBoxModel *rows, const QString &widths, const QString &dropTypes)
{
  AcceptFileDrops(dropTypes);
  setHeaderHidden(false);
  rows->SetHeading(1, Loc::kGenStatusShort());
  if (!widths.isEmpty())
    SetColumnWidths(widths);
}

void ListBox::PaintStripe(QPainter &g, int row, const QRect &cell)
{
  if (row % 2 == 0)
    g.fillRect(cell, Globals::cGlbColorAlternateRow);
}

void ListBox::ShowScanning(qint64 count)
{
  if (auto *rows = qobject_cast<ListBoxModel *>(model()))
    rows->ShowScanning(count);
  header()->repaint();
}

void ListBox::ShowDropped(int row)
{
  const int rows = model() ? model()->rowCount() : 0;
  if (row >= 0 && row < rows)
    ListScroll::ShowAdded(this, row);
  else if (rows > 0 && ListIndex() < 0)
    SetListIndex(0);
}


int ListBox::RowHeight() const
{
  if (model() && model()->rowCount() > 0)
    return qMax(1, rowHeight(model()->index(0, 0)));
  // Without rows, the height the model gives its rows' heading, if any.
  const QSize hint = model() ? model()->headerData(0, Qt::Vertical, Qt::SizeHintRole).toSize() : QSize();
  return hint.height() > 0 ? hint.height() : fontMetrics().height() + 4;
}

bool ListBox::event(QEvent *event)
{
  // A window shortcut on the same keys (Select All takes Control+A) would
  // otherwise take the key before the list sees it.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers().testFlag(Qt::ControlModifier) && oControlKeys.contains(Qt::Key(key->key()))) {
      event->accept();
      return true;
    }
  }
  return QTreeView::event(event);
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
  // Control with a click (or Space) would take the selected row out of the
  // selection; here a selected row stays selected, as the pages rely on.
  const QItemSelectionModel::SelectionFlags flags = QTreeView::selectionCommand(index, event);
  if (selectionMode() == QAbstractItemView::SingleSelection && flags.testFlag(QItemSelectionModel::Deselect))
    return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
  return flags;
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
  // The desktop's menu keys come before the page's keys: no page gives them
  // another meaning.
  const bool menuKey = event->key() == Qt::Key_Menu
                       || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
  if (menuKey && bMenuOnKeys) {
    MenuFromKeys(-1, event->modifiers() & Qt::AltModifier);
    return;
  }
  if (fnKeyDown && fnKeyDown(event))
    return;
  QTreeView::keyPressEvent(event);
}

void ListBox::contextMenuEvent(QContextMenuEvent *event)
{
  // Where the desktop turns the Menu key into a menu request of its own,
  // it comes here; a pointer's request was the press, which the page had.
  if (event->reason() == QContextMenuEvent::Keyboard && bMenuOnKeys) {
    event->accept();
    MenuFromKeys(-1, event->modifiers() & Qt::AltModifier);
    return;
  }
  QTreeView::contextMenuEvent(event);
}

bool ListBox::MenuFromKeys(int column, Qt::KeyboardModifiers modifiers)
{
  // The selected row; with none, the row the keyboard stands on (the focus
  // coming in by Tab makes the first row current without choosing it), as
  // a contextual click on that row would: the page's press decides whether
  // the row becomes selected.
  int row = ListIndex();
  if (row < 0 && currentIndex().isValid())
    row = currentIndex().row();
  if (row < 0 || !fnMouseDown || !model())
    return false;
  if (column < 0) {
    for (int visual = 0; visual < header()->count() && column < 0; ++visual) {
      const int logical = header()->logicalIndex(visual);
      if (!isColumnHidden(logical) && columnWidth(logical) > 0)
        column = logical;
    }
  }
  const QModelIndex cell = model()->index(row, qMax(column, 0));
  scrollTo(cell);
  const QRect place = visualRect(cell);
  if (place.isEmpty())
    return false;
  // A little inside the cell's left edge: where a click on its text lands.
  const QPoint at(place.left() + qMin(place.width() / 2, 8), place.center().y());
  QMouseEvent press(QEvent::MouseButtonPress, at, viewport()->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                    modifiers);
  const CheckedItemActive startOnChoice;
  fnMouseDown(&press);
  return true;
}

void ListBox::mousePressEvent(QMouseEvent *event)
{
  iPressedRow = -1;
  bRowDragged = false;
  if (fnMouseDown && fnMouseDown(event))
    return;
  // A click below the rows keeps the selection unless the page lets it go.
  if (!indexAt(event->position().toPoint()).isValid()) {
    if (bClickBelowRowsClears)
      SetListIndex(-1);
    return;
  }
  QTreeView::mousePressEvent(event);
  iPressedRow = fnMoveRow && event->button() == Qt::LeftButton ? RowFromXY(event->position().toPoint()) : -1;
  oPressedAt = event->position().toPoint();
}

void ListBox::mouseMoveEvent(QMouseEvent *event)
{
  if (event->buttons() == Qt::NoButton && fnMouseMove)
    fnMouseMove(event->position().toPoint());
  // A row pressed in a list whose rows move is dragged, not the selection.
  if (iPressedRow >= 0 && event->buttons().testFlag(Qt::LeftButton)) {
    if ((event->position().toPoint() - oPressedAt).manhattanLength() >= QApplication::startDragDistance())
      StartRowDrag(std::exchange(iPressedRow, -1));
    return;
  }
  QTreeView::mouseMoveEvent(event);
}

void ListBox::mouseReleaseEvent(QMouseEvent *event)
{
  iPressedRow = -1;
  // The release of a press that became a row's drag is the drag's: it
  // selects nothing where it lands.
  if (std::exchange(bRowDragged, false))
    return;
  QTreeView::mouseReleaseEvent(event);
}

void ListBox::StartRowDrag(int row)
{
  auto *drag = new QDrag(this);
  drag->setMimeData(RowDragData(row));
  bRowDragged = true;
  drag->exec(Qt::MoveAction);
  setState(NoState);
}

QMimeData *ListBox::RowDragData(int row)
{
  // The row is followed while the drag lasts: rows that come or go meanwhile
  // do not make the drop move another one.
  oDraggedRow = model() ? QPersistentModelIndex(model()->index(row, 0)) : QPersistentModelIndex();
  auto *mime = new QMimeData;
  mime->setData(kRowDragFormat, QByteArray::number(quintptr(this)));
  return mime;
}

int ListBox::DraggedRow(const QMimeData *mime) const
{
  if (!fnMoveRow || !mime || mime->data(kRowDragFormat) != QByteArray::number(quintptr(this))
      || !oDraggedRow.isValid())
    return -1;
  return oDraggedRow.row();
}

int ListBox::GapAt(const QPoint &pos) const
{
  const QModelIndex at = indexAt(pos);
  if (!at.isValid())
    return model() ? model()->rowCount() : 0;
  return pos.y() < visualRect(at).center().y() ? at.row() : at.row() + 1;
}

void ListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
  if (event->button() == Qt::LeftButton && fnDoubleClick) {
    fnDoubleClick(event->position().toPoint());
    return;
  }
  QTreeView::mouseDoubleClickEvent(event);
}

void ListBox::leaveEvent(QEvent *event)
{
  if (fnMouseExit)
    fnMouseExit();
  QTreeView::leaveEvent(event);
}

void ListBox::focusOutEvent(QFocusEvent *event)
{
  QTreeView::focusOutEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (fnLostFocus && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
    fnLostFocus();
}

void ListBox::ShowStatusTip(const QPoint &pos, int column, const std::function<QString(int row)> &textOf) const
{
  if (ListIndex() < 0)
    return;
  const int row = RowFromXY(pos);
  const QString text = row >= 0 && ColumnFromXY(pos) == column ? textOf(row) : QString();
  if (text.isEmpty())
    KxMouseTip::Hide();
  else
    KxMouseTip::Show(text, 0);
}

int ListBox::PressedRow(const QMouseEvent *event) const
{
  if (ListIndex() < 0)
    return -1;
  const QPoint pos = event->position().toPoint();
  return ColumnFromXY(pos) < 0 ? -1 : RowFromXY(pos);
}

bool ListBox::IsMenuPress(const QMouseEvent *event)
{
  return DesktopOpen::IsContextualClick(*event);
}

QAction *ListBox::AddMenuItem(QMenu &menu, const QString &caption, const QString &tag,
                                      const QString &shortcut)
{
  QAction *item = menu.addAction(shortcut.isEmpty() ? caption : caption + QLatin1Char('\t') + shortcut);
  item->setData(tag);
  // The shortcut is shown from the item's text; a screen reader names the
  // item by its caption and hears the shortcut as its key.
  if (!shortcut.isEmpty())
    MenuItemAccessible::Mark(item);
  return item;
}

bool ListBox::TakesDrag(const QMimeData *mime) const
{
  if (!mime)
    return false;
  if (bTakesText && !mime->hasUrls() && mime->hasText())
    return true;
  if (sDropTypes.isEmpty())
    return false;
  const QList<QUrl> urls = mime->urls();
  return std::any_of(urls.cbegin(), urls.cend(), [this](const QUrl &url) {
    return url.isLocalFile() && FileTypeRegistry::Accepts(sDropTypes, url.toLocalFile());
  });
}

void ListBox::dragEnterEvent(QDragEnterEvent *event)
{
  if (DraggedRow(event->mimeData()) >= 0 || (fnDropObject && TakesDrag(event->mimeData())))
    event->acceptProposedAction();
  else
    event->ignore();
}

void ListBox::dragMoveEvent(QDragMoveEvent *event)
{
  if (DraggedRow(event->mimeData()) >= 0 || (fnDropObject && TakesDrag(event->mimeData())))
    event->acceptProposedAction();
  else
    event->ignore();
}

void ListBox::dropEvent(QDropEvent *event)
{
  if (const int row = DraggedRow(event->mimeData()); row >= 0) {
    event->setDropAction(Qt::MoveAction);
    event->accept();
    fnMoveRow(row, GapAt(event->position().toPoint()));
    return;
  }
  if (!fnDropObject)
    return;
  QStringList files;
  for (const QUrl &url : event->mimeData()->urls()) {
    if (url.isLocalFile())
      files << url.toLocalFile();
  }
  event->acceptProposedAction();
  // The page chooses the dropped row and resets its side while it loads:
  // the keyboard focus stays where the user had it.
  FocusMoves::KeepThroughDrop(this);
  fnDropObject(files);
}

void ListBox::paintEvent(QPaintEvent *event)
{
  // The empty row positions below the last row are painted like rows.
  if (fnCellBackgroundPaint && model()) {
    QPainter painter(viewport());
    const int height = RowHeight();
    const int rows = model()->rowCount();
    int top = 0;
    int row = ScrollPosition();
    if (rows > 0) {
      const QRect last = visualRect(model()->index(rows - 1, 0));
      top = last.bottom() + 1;
      row = rows;
    }
    for (; top < viewport()->height(); top += height, ++row)
      fnCellBackgroundPaint(painter, row, -1, QRect(0, top, viewport()->width(), height));
  }
  QTreeView::paintEvent(event);
}

void ListBox::resizeEvent(QResizeEvent *event)
{
  QTreeView::resizeEvent(event);
  ApplyColumnWidths();
}

void ListBox::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
  QTreeView::selectionChanged(selected, deselected);
  if (fnChange)
    fnChange();
}

bool ListBox::ActOnQueueKey(const QKeyEvent *key, const QueueKeyActions &actions)
{
  switch (key->key()) {
  case Qt::Key_Enter:
  case Qt::Key_Return: actions.fnReload(); return true;
  case Qt::Key_Backspace:
  case Qt::Key_Minus:
  case Qt::Key_Delete: actions.fnRemove(); return true;
  case Qt::Key_Plus: actions.fnAdd(); return true;
  default: return false;
  }
}
