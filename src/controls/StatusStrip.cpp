/*
 * Paints the status strip: the text is put on one line, cut to fit with "..." by Fit, and centred.
 * An optional rounded band is drawn behind it first. Paint returns Fit's tip, empty when nothing
 * was cut.
 */
#include "controls/StatusStrip.h"

#include "controls/KxFonts.h"

#include <QPainter>

namespace StatusStrip {
namespace {

// This margin is held back from the strip's width, so a strip 200 wide leaves 164 pixels for the
// text.
constexpr int kFitMargin = 36;
constexpr int kBandPadding = 12;
constexpr int kBandTop = 3;
const QString kDots = QStringLiteral("...");

} // namespace

FittedText Fit(const QString &text, const QFontMetricsF &metrics, int width)
{
  QString candidate = text;
  bool cut = false;
  // The text is always measured with "..." added, even before any cut. Characters are chopped one
  // at a time from the end, and blanks left at the end are trimmed before the dots are added.
  while (!candidate.isEmpty() && metrics.horizontalAdvance(candidate.trimmed() + kDots) > width - kFitMargin) {
    candidate.chop(1);
    cut = true;
  }
  // A text that fit at once comes back unchanged, with no tip.
  if (!cut)
    return {text, QString()};
  return {candidate.trimmed() + kDots, text};
}

QString OneLine(QString text)
{
  // CR LF is replaced first, so that one line end becomes one blank and not two.
  text.replace(QLatin1String("\r\n"), QLatin1String(" "));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return text;
}

QString Paint(QPainter &g, QSize size, const Style &style, const QString &text, const Look &look)
{
  const QFont font = KxFonts::SmallSystem();
  const QFontMetricsF metrics(font);
  const int W = size.width(), H = size.height();
  const FittedText fitted = Fit(OneLine(text), metrics, W);
  const qreal w = metrics.horizontalAdvance(fitted.sDraw);
  // This is the centred left edge: a strip 200 wide with text 120 wide gives X = 40.
  const int X = int((W - w) / 2);
  if (style.bBand) {
    g.setOpacity(look.dOpacity);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(style.cBand);
    // The band reaches 12 pixels past the text on each side and stays 3 pixels clear of the top
    // and bottom, so a strip 24 high gets a band 18 high.
    g.drawRoundedRect(QRectF(X - kBandPadding, kBandTop, w + 2 * kBandPadding, H - 2 * kBandTop), look.dCorner,
                      look.dCorner);
  }
  g.setFont(font);
  g.setPen(style.cText);
  // The baseline sits half the font's ascent plus one pixel above the bottom.
  g.drawText(QPointF(X, H - metrics.ascent() * 0.5 - 1), fitted.sDraw);
  return fitted.sHelpTag;
}

} // namespace StatusStrip
