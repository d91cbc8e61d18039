#include "controls/KxMouseTip.h"

#include "controls/DrawnControlAccessible.h"
#include "controls/KxFonts.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kShowDelayMs = 30;
constexpr int kAutohideMs = 1000;
constexpr int kFadeStepMs = 25;
constexpr int kCatchClickMs = 5;
constexpr int kMaxWidth = 300;
constexpr int kBelowPointer = 18;
constexpr int kRightOfPointer = 8;
constexpr int kTextLeft = 4;
constexpr int kWrapMargin = 6;
constexpr float kShownAlpha = 0.94f;
constexpr float kFadeStartAlpha = 0.92f;
constexpr float kFadeStep = 0.1f;

// Lays the text out in lines of the given width, broken between words and,
// for a run wider than a line (a dotted file name), inside it; returns the
// height of the lines.
qreal layOutWrapped(QTextLayout &layout, const QString &text, qreal width)
{
  QString lines = text;
  lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
  layout.setText(lines);
  layout.setFont(KxMouseTip::TipFont());
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  const qreal leading = qMax<qreal>(0, QFontMetricsF(KxMouseTip::TipFont()).leading());
  qreal height = 0;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    if (height > 0)
      height += leading;
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout.endLayout();
  return height;
}

} // namespace

KxMouseTip::KxMouseTip()
  : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_DeleteOnClose);
  setFocusPolicy(Qt::NoFocus);
  // The desktop's ordinary window background lies behind the text.
  setBackgroundRole(QPalette::Window);
  setAutoFillBackground(true);
  resize(232, 64);
  // Only drawn: assistive technology reads its text as a tooltip's.
  DrawnControlAccessible::Expose(this, {{}, [] { return TipText; }, QAccessible::ToolTip, {}});
  oShowDelay = makeTimer(kShowDelayMs, true, &KxMouseTip::tmrShowDelay_Action);
  oAutohide = makeTimer(kAutohideMs, true, &KxMouseTip::tmrAutohide_Action);
  oFadeOut = makeTimer(kFadeStepMs, false, &KxMouseTip::tmrFadeOut_Action);
  oCatchClick = makeTimer(kCatchClickMs, false, &KxMouseTip::tmrCatchClick_Action);
}

QTimer *KxMouseTip::makeTimer(int periodMs, bool singleShot, void (KxMouseTip::*handler)())
{
  auto *t = new QTimer(this);
  t->setInterval(periodMs);
  t->setSingleShot(singleShot);
  t->setTimerType(Qt::PreciseTimer);
  connect(t, &QTimer::timeout, this, handler);
  return t;
}

KxMouseTip *KxMouseTip::instance()
{
  if (!oOpen)
    oOpen = new KxMouseTip;
  return oOpen;
}

KxMouseTip *KxMouseTip::current()
{
  return oOpen;
}

QFont KxMouseTip::TipFont()
{
  return KxFonts::SmallSystem();
}

int KxMouseTip::AutoHideMs(const QString &text, int seconds)
{
  if (seconds != 0)
    return seconds * 1000;
  return int(1000.0 * std::max(2.0, double(text.length()) / 15.0));
}

int KxMouseTip::TipLeft(int pointerX, int width, const QRect &screen)
{
  const int left = pointerX + kRightOfPointer;
  // Only the right edge is kept: the tip may run past the others.
  if (screen.x() + screen.width() < left + width)
    return left - width;
  return left;
}

int KxMouseTip::winWhatScreen() const
{
  const QList<QScreen *> screens = QGuiApplication::screens();
  for (int i = 0; i < screens.size(); ++i) {
    if (screens.at(i)->geometry().contains(pos()))
      return i;
  }
  return 0;
}

void KxMouseTip::Show(const QString &text, int seconds)
{
  if (!kxTipsEnabled || text.isEmpty())
    return;
  KxMouseTip *tip = instance();
  // A new text is painted with the tip's new size, in one paint.
  if (text != TipText) {
    TipText = text;
    tip->update();
    if (QAccessible::isActive()) {
      QAccessibleEvent changed(tip, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&changed);
    }
  }
  tip->ShowTip(seconds);
}

void KxMouseTip::ShowTip(int seconds)
{
  move(x(), QCursor::pos().y() + kBelowPointer);
  const int width = std::min(int(KxFonts::TextWidth(TipFont(), TipText) + 8), kMaxWidth);
  const QList<QScreen *> screens = QGuiApplication::screens();
  const int index = winWhatScreen();
  const QRect screen = index < screens.size() ? screens.at(index)->geometry() : QRect();
  const int left = TipLeft(QCursor::pos().x(), width, screen);
  const qreal lines = layOutWrapped(oLines, TipText, width - kWrapMargin);
  setGeometry(left, y(), width, int(lines * 1.11));

  oAutohide->start(AutoHideMs(TipText, seconds));
  Transparency = kShownAlpha;
  oFadeOut->stop();
  oFadeOut->setInterval(kFadeStepMs);
  oShowDelay->start(kShowDelayMs);
  oCatchClick->start(kCatchClickMs);
  IsActive = true;
}

void KxMouseTip::Hide()
{
  TipText.clear();
  IsActive = false;
  if (KxMouseTip *tip = current()) {
    tip->oShowDelay->stop();
    tip->CloseTip();
  }
}

void KxMouseTip::CloseTip()
{
  if (oOpen == this)
    oOpen = nullptr;
  // Closing ends the window and its four timers.
  for (QTimer *t : {oShowDelay, oAutohide, oFadeOut, oCatchClick})
    t->stop();
  close();
}

void KxMouseTip::tmrShowDelay_Action()
{
  if (!IsActive) {
    CloseTip();
    return;
  }
  // Shown without activation: the tip never takes the focus.
  show();
  raise();
  setWindowOpacity(Transparency);
}

void KxMouseTip::tmrAutohide_Action()
{
  if (oFadeOut->isActive())
    return;
  Transparency = kFadeStartAlpha;
  oFadeOut->start();
}

void KxMouseTip::tmrFadeOut_Action()
{
  Transparency -= kFadeStep;
  if (Transparency <= 0.0f) {
    // The text and the active flag stay: a new Show brings the same tip back.
    CloseTip();
    return;
  }
  setWindowOpacity(Transparency);
}

void KxMouseTip::tmrCatchClick_Action()
{
  if (QGuiApplication::mouseButtons() != Qt::NoButton)
    Hide();
}

void KxMouseTip::paintEvent(QPaintEvent *)
{
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  // The box of the borderless window: without a compositor there is no
  // shadow to set it apart from what lies below.
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  p.setFont(TipFont());
  p.setPen(palette().color(QPalette::WindowText));
  oLines.draw(&p, QPointF(kTextLeft, 0));
}
