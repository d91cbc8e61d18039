// The rows and cells of a list (any item view: the pages' lists, the
// preference lists, the open or closed list of a popup) as assistive
// technology reads them. Qt reads the current row of a list as focused
// whether or not the list holds the keyboard focus: a list on a page not
// shown, the found list beside a text field with the caret, the closed list
// of a popup. Here a row or cell reads as focused only while its list holds
// the focus (FocusHeldAccessible::HoldsFocus); all else is what Qt made of
// it. The list's own description (FocusHeldAccessible) keeps one of these
// and hands out its rows and cells through it: as its children, at a point,
// as its focused child and through the table interface.
#pragma once

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QHash>
#include <QPointer>

class QWidget;

class ViewItemFaces final : public QAccessibleTableInterface
{
public:
  // The parts of the list view whose description Qt made under that id.
  ViewItemFaces(QWidget *view, QAccessible::Id viewFace);
  ~ViewItemFaces() override;
  ViewItemFaces(const ViewItemFaces &) = delete;
  ViewItemFaces &operator=(const ViewItemFaces &) = delete;

  // Qt's description of a row, cell or heading of the list, wrapped: the
  // same wrapper each time Qt hands out the same part. Anything that is a
  // control of its own is returned as it is.
  QAccessibleInterface *Wrap(QAccessibleInterface *part) const;
  // The part beneath a wrapper (part itself when it is none).
  static const QAccessibleInterface *Beneath(const QAccessibleInterface *part);

  // The table interface of Qt's description, its cells wrapped.
  QAccessibleInterface *caption() const override;
  QAccessibleInterface *summary() const override;
  QAccessibleInterface *cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface *> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override;
  int selectedRowCount() const override;
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override;
  QList<int> selectedRows() const override;
  bool isColumnSelected(int column) const override;
  bool isRowSelected(int row) const override;
  bool selectRow(int row) override;
  bool selectColumn(int column) override;
  bool unselectRow(int row) override;
  bool unselectColumn(int column) override;
  void modelChange(QAccessibleTableModelChangeEvent *event) override;

  // Whether Qt's description has a table interface.
  bool HasTable() const { return Table() != nullptr; }

private:
  QAccessibleTableInterface *Table() const;
  // Drops the wrappers of the parts Qt has let go.
  void DropGone() const;

  QPointer<QWidget> m_view;
  QAccessible::Id m_viewFace;
  // Qt's part's id to its wrapper's id.
  mutable QHash<QAccessible::Id, QAccessible::Id> m_wrappers;
  mutable qsizetype m_keptAtLastSweep = 0;
};
