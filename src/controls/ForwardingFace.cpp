/*
 * Wraps a description for assistive technology so that each question goes to the description
 * beneath, which is looked up again by its cache id at every call. When Qt has dropped that
 * description, or the id now names another one, each method gives an empty answer instead: null,
 * 0, -1, an empty string, rect or colour, no role or an empty state. The setters then do nothing.
 */
#include "controls/ForwardingFace.h"

#include <QColor>
#include <QRect>

ForwardingFace::ForwardingFace(QAccessibleInterface *beneath)
  : m_beneath(QAccessible::uniqueId(beneath)), m_beneathFace(beneath)
{}

QAccessibleInterface *ForwardingFace::Inner() const
{
  // The lookup runs again on each call. The pointer comparison rejects a later description that
  // was given the same id after the first one was dropped.
  QAccessibleInterface *beneath = QAccessible::accessibleInterface(m_beneath);
  return beneath == m_beneathFace ? beneath : nullptr;
}

bool ForwardingFace::isValid() const
{
  // This is false both when the description beneath is gone and when it reports itself invalid.
  const QAccessibleInterface *inner = Inner();
  return inner && inner->isValid();
}

QObject *ForwardingFace::object() const
{
  return Inner() ? Inner()->object() : nullptr;
}

QWindow *ForwardingFace::window() const
{
  return Inner() ? Inner()->window() : nullptr;
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>> ForwardingFace::relations(QAccessible::Relation match) const
{
  return Inner() ? Inner()->relations(match) : QList<QPair<QAccessibleInterface *, QAccessible::Relation>>{};
}

QAccessibleInterface *ForwardingFace::focusChild() const
{
  return Inner() ? Inner()->focusChild() : nullptr;
}

QAccessibleInterface *ForwardingFace::childAt(int x, int y) const
{
  return Inner() ? Inner()->childAt(x, y) : nullptr;
}

QAccessibleInterface *ForwardingFace::parent() const
{
  return Inner() ? Inner()->parent() : nullptr;
}

QAccessibleInterface *ForwardingFace::child(int index) const
{
  return Inner() ? Inner()->child(index) : nullptr;
}

int ForwardingFace::childCount() const
{
  return Inner() ? Inner()->childCount() : 0;
}

int ForwardingFace::indexOfChild(const QAccessibleInterface *child) const
{
  return Inner() ? Inner()->indexOfChild(child) : -1;
}

QString ForwardingFace::text(QAccessible::Text t) const
{
  return Inner() ? Inner()->text(t) : QString();
}

void ForwardingFace::setText(QAccessible::Text t, const QString &text)
{
  if (QAccessibleInterface *inner = Inner())
    inner->setText(t, text);
}

QRect ForwardingFace::rect() const
{
  return Inner() ? Inner()->rect() : QRect();
}

QAccessible::Role ForwardingFace::role() const
{
  return Inner() ? Inner()->role() : QAccessible::NoRole;
}

QAccessible::State ForwardingFace::state() const
{
  return Inner() ? Inner()->state() : QAccessible::State();
}

QColor ForwardingFace::foregroundColor() const
{
  return Inner() ? Inner()->foregroundColor() : QColor();
}

QColor ForwardingFace::backgroundColor() const
{
  return Inner() ? Inner()->backgroundColor() : QColor();
}

void *ForwardingFace::interface_cast(QAccessible::InterfaceType type)
{
  // The pointer returned is the description beneath's own interface, not one that belongs to this
  // wrapper.
  return Inner() ? Inner()->interface_cast(type) : nullptr;
}

void ForwardingFace::virtual_hook(int id, void *data)
{
  // The hook reaches the description beneath only while it is still held; otherwise the call is
  // dropped.
  if (QAccessibleInterface *inner = Inner())
    inner->virtual_hook(id, data);
}
