// A style for text areas whose vertical scroller floats over the text: thin,
// with a dark knob, shown while the text scrolls. The horizontal scroller
// keeps the look of the application's style.
#pragma once
#include <QProxyStyle>

class OverlayScrollStyle final : public QProxyStyle
{
  Q_OBJECT
public:
  // The one shared instance, made on first use on the main thread.
  static OverlayScrollStyle *instance();

  int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                QStyleHintReturn *returnData) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption *option,
                  const QWidget *widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                          QPainter *painter, const QWidget *widget) const override;

private:
  OverlayScrollStyle();
  static bool isVerticalBar(const QStyleOption *option, const QWidget *widget);
};
