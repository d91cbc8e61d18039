// The status strip along the bottom of a page's right side: the selected
// row's state text on one line, centred in a rounded band of the state's
// colour. A text too wide for the strip is cut to end in "..." and the whole
// text becomes the strip's tip. The Download and Upload pages paint their
// strips with it; each keeps its own table of colours.
#pragma once

#include <QColor>
#include <QFontMetricsF>
#include <QSize>
#include <QString>

class QPainter;

namespace StatusStrip {

// The band and text colours of a state; no band draws the text alone.
struct Style
{
  bool bBand = false;
  QColor cBand;
  QColor cText;
};

// How the page draws its band.
struct Look
{
  qreal dOpacity = 1.0;  // of the band and the text over it
  qreal dCorner = 4;     // radius of the band's corners
};

// The text as drawn and the tip for it: a text that does not fit with room
// for "..." is cut and ends in "..."; the tip then holds the whole text.
// Cutting stops when nothing is left, however narrow the strip.
struct FittedText
{
  QString sDraw;
  QString sHelpTag;
};
FittedText Fit(const QString &text, const QFontMetricsF &metrics, int width);

// The text with every line end turned into a blank.
QString OneLine(QString text);

// Paints the band and the text (put on one line) and returns the strip's tip.
QString Paint(QPainter &g, QSize size, const Style &style, const QString &text, const Look &look);

} // namespace StatusStrip
