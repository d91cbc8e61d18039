/*
 * Lock keeps each control's edges as a property on the control and, once per parent, the parent's
 * last size as a property on the parent, with a filter that the parent owns. On each resize of the
 * parent, Follow takes the change from that recorded size, records the new size, and stretches or
 * moves every direct child that has edges by that change. For example, a parent widened from 400
 * to 450 stretches a control locked left and right from 100 to 150 wide, and moves one locked only
 * right 50 to the right.
 */
#include "controls/EdgeLocks.h"

#include <QEvent>
#include <QWidget>

namespace {
const char *const kEdges = "kxLockEdges";
const char *const kSize = "kxLockSize";
} // namespace

void EdgeLocks::Lock(QWidget *control, int edges)
{
  QWidget *parent = control->parentWidget();
  if (!parent)
    return;
  control->setProperty(kEdges, edges);
  // The recorded size also marks that the parent already has its filter, so locking a second
  // control adds no second one.
  if (!parent->property(kSize).isValid()) {
    parent->setProperty(kSize, parent->size());
    parent->installEventFilter(new EdgeLocks(parent));
  }
}

bool EdgeLocks::eventFilter(QObject *watched, QEvent *event)
{
  if (event->type() == QEvent::Resize)
    Follow(static_cast<QWidget *>(watched));
  return false;
}

void EdgeLocks::Follow(QWidget *parent)
{
  const QSize before = parent->property(kSize).toSize();
  const QSize now = parent->size();
  parent->setProperty(kSize, now);
  const int dw = now.width() - before.width();
  const int dh = now.height() - before.height();
  if (dw == 0 && dh == 0)
    return;
  for (QObject *child : parent->children()) {
    auto *control = qobject_cast<QWidget *>(child);
    if (!control || !control->property(kEdges).isValid())
      continue;
    const int edges = control->property(kEdges).toInt();
    QRect r = control->geometry();
    if ((edges & Left) && (edges & Right))
      r.setWidth(r.width() + dw);
    else if (edges & Right)
      r.moveLeft(r.left() + dw);
    if ((edges & Top) && (edges & Bottom))
      r.setHeight(r.height() + dh);
    else if (edges & Bottom)
      r.moveTop(r.top() + dh);
    control->setGeometry(r);
  }
}

void EdgeLocks::Place(QWidget *control, const QString &name, const QRect &place, int edges)
{
  control->setObjectName(name);
  control->setGeometry(place);
  Lock(control, edges);
}
