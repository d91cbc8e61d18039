/*
 * Paints a one-line label from its stored appearance fields and answers mouse input against the
 * drawn text. Setters store a value and schedule a repaint; paintEvent resolves the font through
 * PaintFont, records it in ActiveTextFont and draws the text, elided or not. The mouse handlers
 * reuse that recorded font through IsOverText to choose tooltip, cursor and signals on each event,
 * so hit tests follow the last paint rather than a pending change.
 */
#include "controls/KxLabel.h"

#include "controls/DrawnControlAccessible.h"
#include "controls/KxFonts.h"
#include "controls/KxMouseTip.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

bool sameCursor(const QCursor &a, const QCursor &b)
{
  if (a.shape() != b.shape())
    return false;
  // Shapes must match; bitmap cursors also need the same pixmap by cache key, so an equal cursor
  // is not set again on every move.
  return a.shape() != Qt::BitmapCursor || a.pixmap().cacheKey() == b.pixmap().cacheKey();
}

} // namespace

KxLabel::KxLabel(QWidget *parent) : QWidget(parent)
{
  // A fresh paint starts in the regular system font.
  setFont(KxFonts::System());
  // Seeds the hit-test font so IsOverText has a font before the first paint.
  ActiveTextFont = font();
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  // Assistive technology reads the drawn text.
  DrawnControlAccessible::Install();
  DrawnControlAccessible::Renew(this);
}

void KxLabel::setKxText(const QString &v)
{
  if (cText == v)
    return;
  setRepainted(cText, v);
  // A reader that shows the text hears of the new one, as of a label's;
  // a label named apart from its text is told of by its name's changes,
  // or, where its text is its value, by the value's.
  if (QAccessible::isActive() && accessibleName().isEmpty()) {
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
  } else {
    DrawnControlAccessible::TellValue(this);
  }
}

QFont KxLabel::PaintFont() const
{
  QFont f = KxFonts::Named(cTextFont, font());
  // kTextSizeKeep leaves the resolved font's size; 0 takes the name's default, e.g. "SmallSystem"
  // gives 11; other sizes round to the nearest pixel, at least 1, so 0.4 becomes 1.
  if (cTextSize != kTextSizeKeep) {
    const double size = cTextSize == 0 ? KxFonts::DefaultSize(cTextFont) : cTextSize;
    f.setPixelSize(std::max(1, int(std::lround(size))));
  }
  return f;
}

void KxLabel::paintEvent(QPaintEvent *)
{
  QPainter p(this);
  const int W = width();
  const int H = height();
  if (cHasBackColor)
    p.fillRect(0, 0, W, H, cBackColor);
  if (cBorder) {
    p.setPen(cBorderColor);
    p.drawRect(0, 0, W - 1, H - 1);
  }
  if (cAntiAlias)
    p.setRenderHint(QPainter::Antialiasing);

  QFont f = PaintFont();
  // Recorded before the bold, italic and underline styles are added; IsOverText reapplies only
  // bold.
  ActiveTextFont = f;
  if (cBold)
    f.setBold(true);
  if (cItalic)
    f.setItalic(true);
  if (cUnderLine)
    f.setUnderline(true);
  p.setFont(f);

  const QFontMetricsF fm(f);
  // Centred baseline: ascent 10 in a height of 24 gives int(34) / 2 = 17; otherwise the baseline
  // sits one line height down.
  const int y = cTextCenterV ? int(fm.ascent() + H) / 2 : int(fm.height());
  p.setPen(cTextColor);
  const qreal w = fm.horizontalAdvance(cText);
  // Centres only text that fits; wider text starts at 0 so its beginning stays visible.
  const int x = (cTextCenterH && w < W) ? int(W - w) / 2 : 0;
  if (cEllipsis) {
    p.drawText(QPointF(x, y), fm.elidedText(cText, Qt::ElideRight, W));
    // Compared on the full width, so it is true just when elidedText had to cut.
    kxIsEllipsed = w > W;
  } else {
    p.drawText(QPointF(x, y), cText);
    kxIsEllipsed = false;
  }
}

bool KxLabel::IsOverText(int X, int Y) const
{
  QFont f = ActiveTextFont;
  f.setBold(cBold);
  const QFontMetricsF fm(f);
  const qreal textWidth = fm.horizontalAdvance(cText);
  const int w = int(textWidth);
  // The hit box uses the vertically centred baseline whatever cTextCenterV is.
  const int b = int(fm.ascent() + height()) / 2;
  const int x0 = cTextCenterH ? int(width() - textWidth) / 2 : 0;
  // Bounds are inclusive: x from x0 to x0 + w, y from one line height above the baseline down to
  // it.
  return x0 <= X && X <= x0 + w && Y <= b && Y >= b - fm.height();
}

void KxLabel::SetCursorShown(const QCursor &c)
{
  if (!sameCursor(cursor(), c))
    setCursor(c);
}

void KxLabel::showEvent(QShowEvent *event)
{
  QWidget::showEvent(event);
  if (!bOpened) {
    bOpened = true;
    emit Open();
  }
}

void KxLabel::enterEvent(QEnterEvent *event)
{
  QWidget::enterEvent(event);
  emit MouseEnter();
}

void KxLabel::mouseMoveEvent(QMouseEvent *event)
{
  const QPoint at = event->position().toPoint();
  // With no text-dependent behaviour, no tooltip and no cursor, every move is passed on without a
  // hit test.
  if (!cMouseMoveOnText && !cTooltipOnText && cToolTip.isEmpty() && !kxMouseCursor) {
    emit MouseMove(at.x(), at.y());
    return;
  }
  if (!kxMouseCursorOnText && kxMouseCursor)
    SetCursorShown(*kxMouseCursor);
  const bool over = IsOverText(at.x(), at.y());
  // Show runs on each move, which places the tip again below and right of the pointer.
  if (cToolTip.isEmpty() || (cTooltipOnText && !over))
    KxMouseTip::Hide();
  else
    KxMouseTip::Show(cToolTip, 0);
  if (kxMouseCursorOnText && kxMouseCursor)
    SetCursorShown(over ? *kxMouseCursor : QCursor(Qt::ArrowCursor));
  if (!cMouseMoveOnText || over)
    emit MouseMove(at.x(), at.y());
}

void KxLabel::mousePressEvent(QMouseEvent *event)
{
  // The press is kept here, so it reaches no control below the label.
  const QPoint at = event->position().toPoint();
  // Presses off the text are dropped here, without hiding the tooltip or emitting MouseDown.
  if (cMouseDownOnText && !IsOverText(at.x(), at.y()))
    return;
  KxMouseTip::Hide();
  emit MouseDown(at.x(), at.y());
}

void KxLabel::leaveEvent(QEvent *event)
{
  QWidget::leaveEvent(event);
  KxMouseTip::Hide();
  SetCursorShown(QCursor(Qt::ArrowCursor));
  emit MouseExit();
}
