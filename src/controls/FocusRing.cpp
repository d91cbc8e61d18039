// The focus frame follows its control's place and focus.
#include "controls/FocusRing.h"

#include <QEvent>
#include <QPainter>

// Parented to the control's parent, the frame is a sibling that can be stacked under the control.
// It starts hidden but already placed, and shows only on the control's next FocusIn.
FocusRing::FocusRing(QWidget *control) : QWidget(control->parentWidget()), m_control(control)
{
  setObjectName(control->objectName() + QStringLiteral("FocusRing"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  Follow();
  control->installEventFilter(this);
}

void FocusRing::Follow()
{
  // The frame is one pixel larger on each side: a control at (10,10) sized 100x20 gives a frame at
  // (9,9) sized 102x22. The control then covers all of the frame except its outer pixel ring.
  setGeometry(m_control->geometry().adjusted(-1, -1, 1, 1));
  stackUnder(m_control);
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == m_control) {
    switch (event->type()) {
    case QEvent::FocusIn:
      Follow();
      show();
      break;
    case QEvent::FocusOut:
    case QEvent::Hide:
      hide();
      break;
    case QEvent::Move:
    case QEvent::Resize:
      Follow();
      break;
    default:
      break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent *)
{
  // One crisp line in the selection colour, as a focused field's frame.
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Highlight));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
