/*
 * A blank widget whose painting and mouse handling are callbacks supplied by its owner. Each
 * handler checks its callback first and skips the call when it is unset.
 */
#include "download/DownloadCanvas.h"

#include <QMouseEvent>
#include <QPainter>

DownloadCanvas::DownloadCanvas(QWidget *parent) : QWidget(parent)
{
  // NoFocus keeps a click on the canvas from taking the keyboard focus away from other controls.
  setFocusPolicy(Qt::NoFocus);
  // Mouse tracking makes move events arrive with no button held, and these feed fnMouseMove.
  setMouseTracking(true);
}

void DownloadCanvas::paintEvent(QPaintEvent *)
{
  if (!fnPaint)
    return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  fnPaint(painter);
}

void DownloadCanvas::mousePressEvent(QMouseEvent *event)
{
  // The press is accepted only when fnMouseDown reports it as handled; otherwise it is ignored and
  // Qt offers it to the parent widget.
  if (fnMouseDown && fnMouseDown(event->position().toPoint()))
    event->accept();
  else
    event->ignore();
}

void DownloadCanvas::mouseReleaseEvent(QMouseEvent *event)
{
  if (fnMouseUp)
    fnMouseUp(event->position().toPoint());
}

void DownloadCanvas::mouseMoveEvent(QMouseEvent *event)
{
  const QPoint pos = event->position().toPoint();
  // With any button held, the move goes to fnMouseDrag and never to fnMouseMove, even when no drag
  // callback is set.
  if (event->buttons() != Qt::NoButton) {
    if (fnMouseDrag)
      fnMouseDrag(pos);
  } else if (fnMouseMove) {
    fnMouseMove(pos);
  }
}

void DownloadCanvas::enterEvent(QEnterEvent *)
{
  if (fnMouseEnter)
    fnMouseEnter();
}

void DownloadCanvas::leaveEvent(QEvent *)
{
  if (fnMouseExit)
    fnMouseExit();
}

void DownloadCanvas::resizeEvent(QResizeEvent *event)
{
  // The base handler runs first, then the owner's callback.
  QWidget::resizeEvent(event);
  if (fnResize)
    fnResize();
}
