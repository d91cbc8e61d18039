// The right panel's background, frame and separator line.
#include "title/TitleSidePaint.h"

#include "state/Globals.h"
#include "title/TitleArtState.h"

#include <QPainter>

namespace TitleSidePaint {
namespace {

constexpr int kSeparatorInset = 10;

// A one-pixel outline along the canvas's edges.
void outline(QPainter &g, QSize size, const QColor &color)
{
  g.setPen(color);
  g.setBrush(Qt::NoBrush);
  // Width and height are one less because a rectangle drawn with a one-pixel pen covers one pixel
  // more than its size: 200x100 draws 0..199 by 0..99.
  g.drawRect(0, 0, size.width() - 1, size.height() - 1);
}

} // namespace

void PaintBackground(QPainter &g, QSize size, const TitleArtState &state)
{
  const QImage &blur = state.oCurrentPosterImageBlur;
  // The blur is stretched over the whole canvas, whatever its aspect ratio.
  if (!blur.isNull() && Globals::bGlbShowFancyColors)
    g.drawImage(QRect(QPoint(0, 0), size), blur, blur.rect());
  else
    g.fillRect(QRect(QPoint(0, 0), size), Globals::cGlbColorDefaultBackGround);
}

void PaintRightPanel(QPainter &g, QSize size, const TitleArtState &state, std::optional<int> separatorY)
{
  PaintBackground(g, size, state);
  // With no title shown, the panel gets the plain light grey outline, with no cover colour and no
  // separator.
  if (!state.bShowBorder) {
    outline(g, size, Globals::cGlbColorGreyLight);
    return;
  }
  g.setPen(state.cBorderColor);
  if (separatorY)
    g.drawLine(kSeparatorInset, *separatorY, size.width() - kSeparatorInset, *separatorY);
  outline(g, size, state.cBorderColor);
}

} // namespace TitleSidePaint
