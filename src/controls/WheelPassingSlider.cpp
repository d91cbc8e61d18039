/*
 * Ignoring the wheel event, rather than handling it, lets Qt pass it on to the parent widget.
 * StrongFocus means focus comes from Tab and from a click.
 */
#include "controls/WheelPassingSlider.h"

#include <QWheelEvent>

WheelPassingSlider::WheelPassingSlider(Qt::Orientation orientation, QWidget *parent) : QSlider(orientation, parent)
{
  setFocusPolicy(Qt::StrongFocus);
}

void WheelPassingSlider::wheelEvent(QWheelEvent *event)
{
  event->ignore();
}
