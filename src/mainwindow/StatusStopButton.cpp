/*
 * Paints a 16-pixel red stop disc and tracks a press so that Released is emitted only on a release
 * over the button. Between press and release, moves repaint the pressed look instead of showing
 * the tool tip.
 */
#include "mainwindow/StatusStopButton.h"

#include "state/Globals.h"
#include "controls/DrawnControlAccessible.h"
#include "controls/KxMouseTip.h"
#include "controls/MethodsExtends.h"
#include "i18n/Loc.h"

#include <QMouseEvent>
#include <QPainter>

StatusStopButton::StatusStopButton(QWidget *parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("cvsBtnStop"));
  setFixedSize(16, 16);
  setFocusPolicy(Qt::NoFocus);
  // Tracking delivers moves with no button held, which is when the tool tip shows.
  setMouseTracking(true);
  setAccessibleName(Loc::kGenStopAllWorkers());
  // Assistive technology's press emits Released at once, with no press and release.
  DrawnControlAccessible::Expose(this, {[this] { emit Released(); }, {}, QAccessible::NoRole, {}});
}

void StatusStopButton::paintEvent(QPaintEvent *)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int w = width();
  const int h = height();
  p.setPen(Qt::NoPen);
  p.setBrush(LooksPressed() ? Globals::cGlbColorRedDark : Globals::cGlbColorRed);
  // Inset 2 pixels: on 16 × 16 the disc spans 2 to 14, and the cross runs from 5 to 9.
  p.drawEllipse(QRectF(2, 2, w - 4, h - 4));
  p.setPen(QPen(QColor(110, 0, 0), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(5, 5), QPointF(w - 7, h - 7));
  p.drawLine(QPointF(5, h - 7), QPointF(w - 7, 5));
}

void StatusStopButton::mousePressEvent(QMouseEvent *event)
{
  bMouseDown = true;
  bPointerOver = MethodsExtends::rectPointIsOver(this, event->position().toPoint());
  update();
}

void StatusStopButton::mouseMoveEvent(QMouseEvent *event)
{
  bPointerOver = MethodsExtends::rectPointIsOver(this, event->position().toPoint());
  if (bMouseDown)
    update();
  else
    KxMouseTip::Show(Loc::kGenStopAllWorkers(), 0);
}

void StatusStopButton::mouseReleaseEvent(QMouseEvent *event)
{
  bMouseDown = false;
  bPointerOver = MethodsExtends::rectPointIsOver(this, event->position().toPoint());
  update();
  // A release off the button only restores its look.
  if (bPointerOver)
    emit Released();
}

void StatusStopButton::leaveEvent(QEvent *)
{
  KxMouseTip::Hide();
}
