/*
 * Presents a view's table to assistive technology. Every call is forwarded to the table interface
 * of the view's accessible interface, which is looked up by its id each time. Each cell, caption
 * or summary returned is wrapped in an ItemFace, which reports focus only while the view holds it.
 * The wrappers are registered with QAccessible and kept in m_wrappers, keyed by the id of the part
 * they wrap. DropGone removes the wrappers whose part Qt has let go, after a model change and when
 * the map grows. The destructor unregisters all that remain.
 */
#include "controls/ViewItemFaces.h"

#include "controls/FocusHeldAccessible.h"
#include "controls/ForwardingFace.h"

#include <QWidget>

namespace {

// A row, cell or heading of a list as Qt describes it, focused only while
// the list holds the keyboard focus. Once Qt lets its part go (the list's
// rows changed), the wrapper is no longer valid.
class ItemFace final : public ForwardingFace
{
public:
  ItemFace(QWidget *view, QAccessibleInterface *part) : ForwardingFace(part), m_view(view) {}

  // The wrapper turns invalid once the view is destroyed or its inner part is invalid.
  bool isValid() const override { return m_view && ForwardingFace::isValid(); }
  QAccessible::State state() const override
  {
    QAccessible::State state = ForwardingFace::state();
    // This only clears focus that the part claims; it never sets focus.
    if (state.focused && !FocusHeldAccessible::HoldsFocus(m_view))
      state.focused = false;
    return state;
  }

private:
  QPointer<QWidget> m_view;
};

// The wrapper registered under that id while Qt still keeps its part.
ItemFace *Kept(QAccessible::Id wrapper)
{
  auto *face = dynamic_cast<ItemFace *>(QAccessible::accessibleInterface(wrapper));
  // An id of no ItemFace, or a wrapper without its inner part, counts as gone.
  return face && face->Inner() ? face : nullptr;
}

void DeleteWrapper(QAccessible::Id wrapper)
{
  // Only an id that still names an ItemFace is deleted; any other interface under that id is left
  // alone.
  if (dynamic_cast<ItemFace *>(QAccessible::accessibleInterface(wrapper)))
    QAccessible::deleteAccessibleInterface(wrapper);
}

} // namespace

ViewItemFaces::ViewItemFaces(QWidget *view, QAccessible::Id viewFace) : m_view(view), m_viewFace(viewFace) {}

ViewItemFaces::~ViewItemFaces()
{
  for (const QAccessible::Id wrapper : std::as_const(m_wrappers))
    DeleteWrapper(wrapper);
}

QAccessibleInterface *ViewItemFaces::Wrap(QAccessibleInterface *part) const
{
  // Null parts, parts with an object of their own and wrappers already made pass through
  // unchanged.
  if (!part || part->object() || dynamic_cast<ItemFace *>(part))
    return part;
  // The sweep below runs once the map holds twice the wrappers kept at the last sweep plus 64:
  // with 10 kept, it runs at 84.
  const QAccessible::Id id = QAccessible::uniqueId(part);
  // An old wrapper is reused only while it still wraps this very part.
  if (ItemFace *known = Kept(m_wrappers.value(id)); known && known->Inner() == part)
    return known;
  // Qt's tree views make a new part at each question: the wrappers of the
  // parts it no longer keeps go now and then.
  if (m_wrappers.size() >= 2 * m_keptAtLastSweep + 64)
    DropGone();
  // A wrapper left under this id for an earlier part is unregistered before the new one replaces
  // it.
  DeleteWrapper(m_wrappers.take(id));
  auto *face = new ItemFace(m_view, part);
  // The registry owns the wrapper; the map holds only its id, so a wrapper deleted elsewhere is
  // found to be gone.
  m_wrappers.insert(id, QAccessible::registerAccessibleInterface(face));
  return face;
}

const QAccessibleInterface *ViewItemFaces::Beneath(const QAccessibleInterface *part)
{
  const auto *face = dynamic_cast<const ItemFace *>(part);
  // Unwraps a wrapper to Qt's own part; any other interface is returned as it is.
  return face ? face->Inner() : part;
}

void ViewItemFaces::DropGone() const
{
  // erase returns the next entry, so the loop advances either by erasing or by stepping on.
  for (auto at = m_wrappers.begin(); at != m_wrappers.end();) {
    if (Kept(at.value())) {
      ++at;
      continue;
    }
    DeleteWrapper(at.value());
    at = m_wrappers.erase(at);
  }
  // The survivors set the size at which the next sweep in Wrap runs.
  m_keptAtLastSweep = m_wrappers.size();
}

QAccessibleTableInterface *ViewItemFaces::Table() const
{
  // Without the view's interface, every method below gives its empty answer: null, 0, false or an
  // empty list.
  QAccessibleInterface *face = QAccessible::accessibleInterface(m_viewFace);
  return face ? face->tableInterface() : nullptr;
}

QAccessibleInterface *ViewItemFaces::caption() const
{
  return Table() ? Wrap(Table()->caption()) : nullptr;
}

QAccessibleInterface *ViewItemFaces::summary() const
{
  return Table() ? Wrap(Table()->summary()) : nullptr;
}

QAccessibleInterface *ViewItemFaces::cellAt(int row, int column) const
{
  return Table() ? Wrap(Table()->cellAt(row, column)) : nullptr;
}

int ViewItemFaces::selectedCellCount() const
{
  return Table() ? Table()->selectedCellCount() : 0;
}

QList<QAccessibleInterface *> ViewItemFaces::selectedCells() const
{
  // Each selected cell is wrapped in place, just as cellAt wraps its cell.
  QList<QAccessibleInterface *> cells = Table() ? Table()->selectedCells() : QList<QAccessibleInterface *>();
  for (QAccessibleInterface *&cell : cells)
    cell = Wrap(cell);
  return cells;
}

QString ViewItemFaces::columnDescription(int column) const
{
  return Table() ? Table()->columnDescription(column) : QString();
}

QString ViewItemFaces::rowDescription(int row) const
{
  return Table() ? Table()->rowDescription(row) : QString();
}

int ViewItemFaces::selectedColumnCount() const
{
  return Table() ? Table()->selectedColumnCount() : 0;
}

int ViewItemFaces::selectedRowCount() const
{
  return Table() ? Table()->selectedRowCount() : 0;
}

int ViewItemFaces::columnCount() const
{
  return Table() ? Table()->columnCount() : 0;
}

int ViewItemFaces::rowCount() const
{
  return Table() ? Table()->rowCount() : 0;
}

QList<int> ViewItemFaces::selectedColumns() const
{
  return Table() ? Table()->selectedColumns() : QList<int>();
}

QList<int> ViewItemFaces::selectedRows() const
{
  return Table() ? Table()->selectedRows() : QList<int>();
}

bool ViewItemFaces::isColumnSelected(int column) const
{
  return Table() && Table()->isColumnSelected(column);
}

bool ViewItemFaces::isRowSelected(int row) const
{
  return Table() && Table()->isRowSelected(row);
}

bool ViewItemFaces::selectRow(int row)
{
  // Selection changes go to the table and report false when there is no table.
  return Table() && Table()->selectRow(row);
}

bool ViewItemFaces::selectColumn(int column)
{
  return Table() && Table()->selectColumn(column);
}

bool ViewItemFaces::unselectRow(int row)
{
  return Table() && Table()->unselectRow(row);
}

bool ViewItemFaces::unselectColumn(int column)
{
  return Table() && Table()->unselectColumn(column);
}

void ViewItemFaces::modelChange(QAccessibleTableModelChangeEvent *event)
{
  // The table hears of the change first; the sweep afterwards finds the parts it released.
  if (QAccessibleTableInterface *table = Table())
    table->modelChange(event);
  // Qt lets go of the parts it kept for the rows that were.
  DropGone();
}
