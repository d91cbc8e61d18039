/*
 * Draws vertical scroll bars as a thin rounded knob, on top of a proxy of the drawing style, and
 * leaves every other control and the horizontal bars to that base style. One shared instance,
 * owned by the application object, decides three things for vertical bars: whether the bar is
 * transient, how wide it is, and how it is painted. Each of these first asks isVerticalBar and
 * otherwise defers to the base.
 */
#include "controls/OverlayScrollStyle.h"

#include "controls/DrawingStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace {
constexpr int kBarWidth = 7;   // a small scroller
const QColor kKnob(0, 0, 0, 150); // a dark knob

} // namespace

OverlayScrollStyle::OverlayScrollStyle() : QProxyStyle(DrawingStyle::NewCopy())
{
}

OverlayScrollStyle *OverlayScrollStyle::instance()
{
  static OverlayScrollStyle *style = [] {
    auto *s = new OverlayScrollStyle;
    s->setParent(qApp); // lives as long as the application
    return s;
  }();
  return style;
}

bool OverlayScrollStyle::isVerticalBar(const QStyleOption *option, const QWidget *widget)
{
  // The scroll bar widget's orientation comes first. Without a scroll bar widget, the slider
  // option's orientation is used, and anything else counts as not vertical.
  if (const auto *bar = qobject_cast<const QScrollBar *>(widget))
    return bar->orientation() == Qt::Vertical;
  if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option))
    return slider->orientation == Qt::Vertical;
  return false;
}

int OverlayScrollStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                  QStyleHintReturn *returnData) const
{
  // Vertical bars are asked to be transient and horizontal bars not, whatever the base style would
  // answer.
  if (hint == SH_ScrollBar_Transient)
    return isVerticalBar(option, widget) ? 1 : 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int OverlayScrollStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                    const QWidget *widget) const
{
  if (metric == PM_ScrollBarExtent && isVerticalBar(option, widget))
    return kBarWidth;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

void OverlayScrollStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                            QPainter *painter, const QWidget *widget) const
{
  if (control != CC_ScrollBar || !isVerticalBar(option, widget)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // No groove and no arrows: only the rounded knob over the text.
  const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
  // Equal minimum and maximum means there is nothing to scroll, so no knob is drawn.
  if (!slider || slider->minimum == slider->maximum)
    return;
  // The knob is inset one pixel on each side: a knob 7 wide becomes 5, and a radius of half that
  // width, 2.5, rounds both ends fully.
  const QRect knob = subControlRect(CC_ScrollBar, slider, SC_ScrollBarSlider, widget).adjusted(1, 1, -1, -1);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(kKnob);
  const qreal radius = knob.width() / 2.0;
  painter->drawRoundedRect(knob, radius, radius);
  painter->restore();
}
