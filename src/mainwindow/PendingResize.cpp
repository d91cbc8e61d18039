#include "mainwindow/PendingResize.h"

#include <QCoreApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QWidget>

namespace PendingResize {

void Deliver(QWidget *widget)
{
  if (!widget->testAttribute(Qt::WA_PendingResizeEvent))
    return;
  widget->setAttribute(Qt::WA_PendingResizeEvent, false);
  // A layout that has never run lays out here; one that has runs again on
  // the resize event.
  if (QLayout *layout = widget->layout())
    layout->activate();
  QResizeEvent resize(widget->size(), QSize());
  QCoreApplication::sendEvent(widget, &resize);
  for (QObject *child : widget->children()) {
    auto *childWidget = qobject_cast<QWidget *>(child);
    if (childWidget && !childWidget->isWindow())
      Deliver(childWidget);
  }
}

} // namespace PendingResize
