/*
 * Keeps a draggable bar between two sibling controls found by object name, moving the bar and
 * resizing both along one axis. Open runs once, on first show or an owner's call: it finds the
 * siblings, fixes the orientation from the bar's shape, records the parent's span and lays them
 * out. AdjustControls does every move, clamping the bar between the two minimums; drags feed it
 * the pointer's offset from the press point, and Update feeds it half of the parent's change of
 * size. Span hides the axis, so the same arithmetic serves both orientations.
 */
#include "controls/KxSplitter.h"

#include "controls/EdgeLocks.h"

#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// Position and extent of a control along the bar's axis of movement.
struct Span
{
  QWidget *w;
  bool horizontal;
  // A horizontal bar moves up and down, so its span is y and height; a vertical one uses x and
  // width.
  int start() const { return horizontal ? w->y() : w->x(); }
  int length() const { return horizontal ? w->height() : w->width(); }
  // Negative lengths become 0, so a squeezed neighbour collapses instead of taking a negative
  // size.
  void set(int start, int length) const
  {
    const QRect g = w->geometry();
    if (horizontal)
      w->setGeometry(g.x(), start, g.width(), std::max(0, length));
    else
      w->setGeometry(start, g.y(), std::max(0, length), g.height());
  }
};

} // namespace

KxSplitter::KxSplitter(QWidget *parent) : QWidget(parent)
{
  setMouseTracking(true);
}

bool KxSplitter::IsSwitchedOn() const
{
  // The bar's own switch: a disabled panel around it does not count.
  return parentWidget() ? isEnabledTo(parentWidget()) : isEnabled();
}

int KxSplitter::Along(const QPoint &p) const
{
  return IsHorizontal() ? p.y() : p.x();
}

int KxSplitter::Across(const QPoint &p) const
{
  return IsHorizontal() ? p.x() : p.y();
}

int KxSplitter::ContainerSpan() const
{
  const QWidget *c = parentWidget();
  if (!c)
    return 0;
  return IsHorizontal() ? c->height() : c->width();
}

Qt::CursorShape KxSplitter::ResizeCursor() const
{
  return IsHorizontal() ? Qt::SizeVerCursor : Qt::SizeHorCursor;
}

void KxSplitter::Open()
{
  if (bIsInitialized)
    return;
  bIsInitialized = true;

  if (QWidget *container = parentWidget()) {
    // Only direct children of the parent are searched; with duplicate names the last match wins.
    const auto controls = container->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *c : controls) {
      if (c->objectName() == kxControlLT)
        oControlLT = c;
      if (c->objectName() == kxControlRB)
        oControlRB = c;
    }
  }
  if (!oControlLT || !oControlRB) {
    QString message;
    // One line per missing name, so two lines when both are missing.
    for (const auto &[found, name] : {std::pair{oControlLT, kxControlLT}, {oControlRB, kxControlRB}}) {
      if (!found)
        message += objectName() + QStringLiteral(" couldn't locate Control: ") + name + QLatin1Char('\n');
    }
    setEnabled(false);
    hide();
    // The box is application modal but opened without blocking, and deletes itself on close; Open
    // carries on past it.
    auto *box = new QMessageBox(QMessageBox::Warning, QString(), message, QMessageBox::Ok, window());
    box->setInformativeText(objectName() + QStringLiteral(" is Disabled."));
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
  }

  // Fixed once here: 9 wide by 536 tall gives 0, a vertical bar that moves along x.
  iOrientation = width() >= height() ? 1 : 0;
  if (IsHorizontal())
    iWinHeight = ContainerSpan();
  else
    iWinWidth = ContainerSpan();
  if (IsSwitchedOn())
    AdjustControls(0);
}

void KxSplitter::AdjustControls(qint64 delta)
{
  if (!IsSwitchedOn() || !bIsInitialized || !oControlLT || !oControlRB)
    return;
  const bool horizontal = IsHorizontal();
  const Span bar{this, horizontal};
  const Span lt{oControlLT, horizontal};
  const Span rb{oControlRB, horizontal};

  // delta is subtracted: a pointer 10 pixels right of the anchor gives delta -10 and moves the bar
  // 10 right.
  qint64 pos = bar.start() - delta;
  // Example: rb at 462 and 500 long, bar 9, minimum 443 gives a limit of 462 + 500 - 9 - 443 =
  // 510.
  const qint64 limitRB = rb.start() + rb.length() - bar.length() - kxControlRBMin;
  if (pos > limitRB)
    pos = limitRB;
  // Applied last, the left or top minimum wins when both cannot be met.
  if (pos < lt.start() + kxControlLTMin)
    pos = lt.start() + kxControlLTMin;
  // Only a negative minimum can reach this; it keeps the bar from passing the left or top
  // neighbour's start.
  if (pos < lt.start())
    pos = lt.start();

  // Measured before the move: hidden only when the left or top neighbour is at or under its
  // minimum and the other has no length.
  setVisible(!(lt.length() <= kxControlLTMin && rb.length() <= 0));

  bar.set(int(pos), bar.length());
  lt.set(lt.start(), int(pos) - lt.start());
  // Read before rb moves, so its far edge stays fixed while its start follows the bar.
  const int farEdge = rb.start() + rb.length();
  const int rbStart = int(pos) + bar.length();
  rb.set(rbStart, farEdge - rbStart);
}

void KxSplitter::Update()
{
  const qint64 now = ContainerSpan();
  qint64 &recorded = IsHorizontal() ? iWinHeight : iWinWidth;
  // Half the change, rounded: a panel 100 pixels wider gives shift 50, delta -50, and the bar
  // moves 50 pixels right or down.
  const qint64 shift = std::llround(double(now - recorded) * 0.5);
  AdjustControls(-shift);
  // Stored whether or not AdjustControls moved anything.
  recorded = now;
}

void KxSplitter::showEvent(QShowEvent *event)
{
  QWidget::showEvent(event);
  Open();
}

void KxSplitter::paintEvent(QPaintEvent *)
{
  // Nothing is drawn before Open has run.
  if (!bIsInitialized)
    return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(kxDotColor);
  const int d = int(kxDotSize);
  const int cx = (width() - d) / 2;
  const int cy = (height() - d) / 2;
  // Three dots two diameters apart along the bar's long side: size 3 gives offsets -6, 0 and 6.
  for (int step : {-2, 0, 2}) {
    if (IsHorizontal())
      p.drawEllipse(cx + step * d, cy, d, d);
    else
      p.drawEllipse(cx, cy + step * d, d, d);
  }
}

void KxSplitter::mousePressEvent(QMouseEvent *event)
{
  // Positions are relative to the bar, which follows the pointer, so each move's offset from this
  // anchor is the step since the previous move.
  iDragAnchor = Along(event->position().toPoint());
  event->accept();
}

void KxSplitter::mouseMoveEvent(QMouseEvent *event)
{
  const QPoint at = event->position().toPoint();
  if (event->buttons() == Qt::NoButton) {
    // Hovering: the resize cursor only in the grip zone around the dots.
    const int m = (IsHorizontal() ? width() : height()) / 2;
    // Grip zone within three dot sizes of the middle: width 100 and size 3 give x strictly between
    // 41 and 59.
    const int z = int(3 * kxDotSize);
    const int a = Across(at);
    setCursor(m - z < a && a < m + z ? ResizeCursor() : Qt::ArrowCursor);
    return;
  }
  setCursor(ResizeCursor());
  AdjustControls(iDragAnchor - Along(at));
  // Movement only across the axis raises no signal.
  if (Along(at) != iDragAnchor)
    emit MouseDrag(at.x(), at.y());
}

void KxSplitter::mouseReleaseEvent(QMouseEvent *)
{
  setCursor(Qt::ArrowCursor);
}

void KxSplitter::leaveEvent(QEvent *event)
{
  QWidget::leaveEvent(event);
  setCursor(Qt::ArrowCursor);
}

KxSplitter *KxSplitter::Make(QWidget *parent, const QString &name, const QRect &place, const QString &lt,
                             qint64 ltMin, const QString &rb, qint64 rbMin, int edges)
{
  auto *bar = new KxSplitter(parent);
  bar->setObjectName(name);
  bar->setGeometry(place);
  bar->kxControlLT = lt;
  bar->kxControlLTMin = ltMin;
  bar->kxControlRB = rb;
  bar->kxControlRBMin = rbMin;
  // The bar is not opened here; showing it or calling Open lays out the neighbours.
  bar->kxDotColor = QColor(150, 150, 150);
  bar->kxDotSize = 3;
  EdgeLocks::Lock(bar, edges);
  return bar;
}
