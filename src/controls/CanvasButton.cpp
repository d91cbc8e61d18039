// The press, drag and release rule of the drawn canvas buttons.
#include "controls/CanvasButton.h"

#include "controls/DrawnControlAccessible.h"
#include "controls/KxMouseTip.h"
#include "controls/MethodsExtends.h"
#include "state/Globals.h"

#include <QAccessible>
#include <QPainter>
#include <QPointer>
#include <QShortcut>

namespace {

// The click's action; then, for a toggle still there whose state it turned,
// the new state told to assistive technology, so that a screen reader says
// what the click (or the toggle's keys) did.
std::function<void()> TellingToggle(CanvasButton *button, std::function<void()> action)
{
  return [button, action] {
    const QPointer<CanvasButton> alive(button);
    const bool before = button->fnChecked && button->fnChecked();
    action();
    if (!alive || !alive->fnChecked || alive->fnChecked() == before)
      return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(alive.data(), changed);
    QAccessible::updateAccessibility(&event);
  };
}

} // namespace

CanvasButton::CanvasButton(QWidget *parent, bool &pressedFlag, const QString &tip, std::function<void()> action,
                           std::function<void(QPainter &, bool pressed)> paint)
  : Canvas(parent), m_pressed(pressedFlag), m_action(TellingToggle(this, action))
{
  setAccessibleName(tip);
  fnPaint = [this, paint](QPainter &g) {
    g.setRenderHint(QPainter::Antialiasing, false);
    paint(g, LooksPressed());
  };
  fnMouseDown = [this](const QPoint &pos) {
    m_pressed = true;
    m_inside = MethodsExtends::rectPointIsOver(this, pos);
    update();
    if (bHidesTipOnPress)
      KxMouseTip::Hide();
    return true;
  };
  fnMouseDrag = [this](const QPoint &pos) {
    m_inside = MethodsExtends::rectPointIsOver(this, pos);
    update();
  };
  fnMouseUp = [this, action = m_action](const QPoint &pos) {
    m_pressed = false;
    const bool inside = MethodsExtends::rectPointIsOver(this, pos);
    // The pressed look is this press's alone: a sibling's later press sets
    // the page's shared flag, and this button, repainted meanwhile, must
    // not look pressed by it.
    m_inside = false;
    repaint();
    // The click may take the page away (Clear All, another page shown):
    // nothing of the button is touched after it.
    if (inside && fnClickedInstead)
      fnClickedInstead(this);
    else if (inside)
      action();
  };
  fnMouseMove = [tip](const QPoint &) { KxMouseTip::Show(tip, 0); };
  fnMouseExit = [] { KxMouseTip::Hide(); };
}

void CanvasButton::TakeKeys(QKeyCombination keys, QWidget *scope)
{
  auto *shortcut = new QShortcut(QKeySequence(keys), scope);
  shortcut->setContext(Qt::WidgetWithChildrenShortcut);
  DrawnControlAccessible::SetKeys(this, QKeySequence(keys));
  connect(shortcut, &QShortcut::activated, this, [this] {
    if (isVisible() && isEnabled())
      m_action();
  });
}

QImage CanvasButton::Silhouette(const QImage &picture, qreal scale, const QColor &colour)
{
  // The picture's own size, in points: a picture drawn for a high-density
  // screen has more pixels.
  const QRectF area(QPointF(0, 0), picture.deviceIndependentSize());
  QImage shape(int(area.width() * scale), int(area.height() * scale), QImage::Format_ARGB32_Premultiplied);
  shape.setDotsPerMeterX(qRound(72 * scale / 0.0254));
  shape.setDotsPerMeterY(qRound(72 * scale / 0.0254));
  shape.fill(Qt::transparent);
  QPainter p(&shape);
  p.scale(scale, scale);
  p.drawImage(area, picture);
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(area, colour);
  p.end();
  return shape;
}

namespace {
void linePen(QPainter &g, bool pressed, bool on = false)
{
  g.setPen(QPen(pressed ? Globals::cGlbColorGreyDark : on ? Globals::cGlbColorBlue : Globals::cGlbColorBlack, 1));
}
} // namespace

void CanvasButton::PaintPlus(QPainter &g, bool pressed)
{
  linePen(g, pressed);
  g.drawLine(2, 8, 16, 8);
  g.drawLine(9, 2, 9, 14);
}

void CanvasButton::PaintMinus(QPainter &g, bool pressed)
{
  linePen(g, pressed);
  g.drawLine(2, 8, 16, 8);
}

void CanvasButton::PaintCross(QPainter &g, bool pressed)
{
  linePen(g, pressed);
  g.drawLine(2, 2, 15, 13);
  g.drawLine(2, 13, 15, 2);
}

void CanvasButton::PaintStack(QPainter &g, bool pressed)
{
  linePen(g, pressed);
  g.drawLine(2, 5, 15, 5);
  g.drawLine(4, 8, 13, 8);
  g.drawLine(6, 11, 11, 11);
}

void CanvasButton::PaintStripHtml(QPainter &g, bool pressed, bool on)
{
  linePen(g, pressed, on);
  g.drawLines(QList<QLine>{QLine(1, 8, 5, 5), QLine(1, 8, 5, 11), QLine(16, 8, 12, 5), QLine(16, 8, 12, 11),
                           QLine(7, 12, 10, 4)});
}

void CanvasButton::PaintStripSpaces(QPainter &g, bool pressed, bool on)
{
  linePen(g, pressed, on);
  g.drawLines(QList<QLine>{QLine(2, 5, 12, 5), QLine(6, 8, 15, 8), QLine(4, 11, 10, 11)});
}
