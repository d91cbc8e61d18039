/*
 * Draws a twelve-spoke busy wheel. Its timer runs only between showEvent and hideEvent, advancing
 * a step index every 80 ms and repainting, and paintEvent shades each spoke by how far it lags
 * that step.
 */
#include "mainwindow/StatusProgressWheel.h"

#include "controls/DrawnControlAccessible.h"
#include "i18n/Loc.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int kSpokes = 12;
constexpr int kStepMs = 80;
}

StatusProgressWheel::StatusProgressWheel(QWidget *parent)
  : QWidget(parent), oTurn(new QTimer(this))
{
  setObjectName(QStringLiteral("whlStatus"));
  setFixedSize(16, 16);
  setFocusPolicy(Qt::NoFocus);
  setAccessibleName(Loc::kStsWorking());
  DrawnControlAccessible::Expose(this, {{}, {}, QAccessible::Animation, {}});
  oTurn->setInterval(kStepMs);
  connect(oTurn, &QTimer::timeout, this, [this] {
    // Wraps after spoke 11, so one full turn takes 12 × 80 = 960 ms.
    iStep = (iStep + 1) % kSpokes;
    update();
  });
}

bool StatusProgressWheel::IsTurning() const
{
  return oTurn->isActive();
}

void StatusProgressWheel::paintEvent(QPaintEvent *)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(width() / 2.0, height() / 2.0);
  QColor colour = palette().color(QPalette::WindowText);
  for (int i = 0; i < kSpokes; ++i) {
    // The spoke at the current step is the darkest; the others fade behind it.
    const int age = (iStep - i + kSpokes) % kSpokes;
    // Alpha falls from 1.0 at age 0 to 1 − 0.8 × 11/12 ≈ 0.27 at age 11, so no spoke vanishes.
    colour.setAlphaF(1.0 - 0.8 * age / kSpokes);
    p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -3.5), QPointF(0, -7));
    p.rotate(360.0 / kSpokes);
  }
}

void StatusProgressWheel::showEvent(QShowEvent *)
{
  oTurn->start();
}

void StatusProgressWheel::hideEvent(QHideEvent *)
{
  oTurn->stop();
}
