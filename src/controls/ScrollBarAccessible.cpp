/*
 * Gives every QScrollBar an accessible interface of the ScrollBar role that also answers as a
 * value interface. Install registers a factory once, and the factory builds a ScrollBarAccessible
 * only for scroll bars. The interface reads and sets the bar's value, range and single step
 * directly. An unnamed bar borrows the accessible name of the scroll area that owns it.
 */
#include "controls/ScrollBarAccessible.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace {

// Null for any other object leaves it to the other factories and to Qt's own interfaces.
QAccessibleInterface *ScrollBarFactory(const QString &, QObject *object)
{
  auto *bar = qobject_cast<QScrollBar *>(object);
  return bar ? new ScrollBarAccessible(bar) : nullptr;
}

// The area whose bar this is; a bar sits in a container between them.
QAbstractScrollArea *AreaOf(const QScrollBar *bar)
{
  // Walks up every ancestor, not only the parent, because the bar sits in a container. Matching
  // the area's own bars skips an outer area that merely contains an inner area's bar.
  for (QWidget *at = bar->parentWidget(); at; at = at->parentWidget()) {
    auto *area = qobject_cast<QAbstractScrollArea *>(at);
    if (area && (area->verticalScrollBar() == bar || area->horizontalScrollBar() == bar))
      return area;
  }
  return nullptr;
}

} // namespace

ScrollBarAccessible::ScrollBarAccessible(QScrollBar *bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

void ScrollBarAccessible::Install()
{
  // The static is initialised only once, so calling Install again registers no second factory.
  static const bool installed = [] {
    QAccessible::installFactory(ScrollBarFactory);
    return true;
  }();
  Q_UNUSED(installed)
}

QScrollBar *ScrollBarAccessible::Bar() const
{
  return static_cast<QScrollBar *>(widget());
}

QString ScrollBarAccessible::text(QAccessible::Text t) const
{
  if (t == QAccessible::Value)
    return QString::number(Bar()->value());
  // A name given to the bar itself wins; only an empty Name falls back to the area's name.
  const QString own = QAccessibleWidget::text(t);
  if (t != QAccessible::Name || !own.isEmpty())
    return own;
  QAbstractScrollArea *area = AreaOf(Bar());
  QAccessibleInterface *face = area ? QAccessible::queryAccessibleInterface(area) : nullptr;
  return face ? face->text(QAccessible::Name) : own;
}

void *ScrollBarAccessible::interface_cast(QAccessible::InterfaceType t)
{
  // Offering the value interface lets assistive technology read and move the bar's position.
  if (t == QAccessible::ValueInterface)
    return static_cast<QAccessibleValueInterface *>(this);
  return QAccessibleWidget::interface_cast(t);
}

QVariant ScrollBarAccessible::currentValue() const
{
  return Bar()->value();
}

void ScrollBarAccessible::setCurrentValue(const QVariant &value)
{
  // A variant that is not a number gives 0, and QScrollBar keeps the value within its minimum and
  // maximum.
  Bar()->setValue(value.toInt());
}

QVariant ScrollBarAccessible::maximumValue() const
{
  return Bar()->maximum();
}

QVariant ScrollBarAccessible::minimumValue() const
{
  return Bar()->minimum();
}

QVariant ScrollBarAccessible::minimumStepSize() const
{
  return Bar()->singleStep();
}
