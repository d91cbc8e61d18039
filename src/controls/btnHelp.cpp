#include "controls/btnHelp.h"

#include "state/Globals.h"
#include "controls/DrawnControlAccessible.h"
#include "controls/KxFonts.h"
#include "controls/KxMouseTip.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
constexpr int kMarkSize = 12;
const QColor kMarkColor(30, 120, 255);
constexpr qreal kDisabledOpacity = 0.2;
} // namespace

btnHelp::btnHelp(QWidget *parent) : QWidget(parent)
{
  setMouseTracking(true);
  resize(sizeHint());
  // Assistive technology reads the help as the text it explains, named by
  // its tip; a press does nothing, so it offers none.
  DrawnControlAccessible::Expose(this, {{}, [this] { return accessibleName().isEmpty() ? kxTipText : accessibleName(); },
                                        QAccessible::StaticText, {}});
}

void btnHelp::paintEvent(QPaintEvent *)
{
  if (!KxMouseTip::kxTipsEnabled)
    return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const int W = width();
  const int H = height();
  const bool enabled = isEnabled();
  if (!enabled)
    p.setOpacity(kDisabledOpacity);
  // A disc with a one-pixel rim; disabled, the rim is as white as the disc.
  p.setBrush(enabled ? Globals::cGlbColorGrey : Globals::cGlbColorWhite);
  p.drawEllipse(0, 0, W, H);
  p.setBrush(Globals::cGlbColorWhite);
  p.drawEllipse(1, 1, W - 2, H - 2);

  QFont f = KxFonts::System();
  f.setPixelSize(kMarkSize);
  p.setFont(f);
  p.setPen(enabled ? kMarkColor : Globals::cGlbColorBlack);
  const QFontMetricsF fm(f);
  const QString mark = QStringLiteral("?");
  const int w = int(fm.horizontalAdvance(mark));
  const int a = int(fm.ascent());
  p.drawText(QPointF(W / 2 - w / 2, H / 2 + a / 2 - 1), mark);
}

void btnHelp::showEvent(QShowEvent *event)
{
  QWidget::showEvent(event);
  if (!bOpened) {
    bOpened = true;
    emit Open();
  }
}

void btnHelp::mouseMoveEvent(QMouseEvent *)
{
  if (isEnabled())
    KxMouseTip::Show(kxTipText, 0);
}

void btnHelp::leaveEvent(QEvent *event)
{
  QWidget::leaveEvent(event);
  KxMouseTip::Hide();
  emit MouseExit();
}
