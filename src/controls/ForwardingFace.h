// A description for assistive technology that hands every question to
// another description, the one beneath: the base of the wrappers that
// change one part of what Qt reads of a control or of a list's row. The
// description beneath stays in Qt's cache under an id of its own, so that
// Qt keeps the parts it made of it as it made them; it is found by that id
// at each question, and once Qt has let it go the wrapper is no longer
// valid and answers nothing.
#pragma once

#include <QAccessible>

class ForwardingFace : public QAccessibleInterface
{
public:
  explicit ForwardingFace(QAccessibleInterface *beneath);

  // The description beneath, while Qt keeps it; else none.
  QAccessibleInterface *Inner() const;
  QAccessible::Id InnerId() const { return m_beneath; }

  bool isValid() const override;
  QObject *object() const override;
  QWindow *window() const override;
  QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
  relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
  QAccessibleInterface *focusChild() const override;
  QAccessibleInterface *childAt(int x, int y) const override;
  QAccessibleInterface *parent() const override;
  QAccessibleInterface *child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface *child) const override;
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text t, const QString &text) override;
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  QColor foregroundColor() const override;
  QColor backgroundColor() const override;
  void *interface_cast(QAccessible::InterfaceType type) override;
  void virtual_hook(int id, void *data) override;

private:
  QAccessible::Id m_beneath;
  // Only to tell the description beneath from another that took its id
  // after Qt let it go.
  const QAccessibleInterface *m_beneathFace;
};
