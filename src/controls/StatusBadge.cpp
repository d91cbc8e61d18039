/*
 * Paints a queue row's state badge from a Glyph: a filled circle, then the Glyph's letters over it
 * in the small system font.
 */
#include "controls/StatusBadge.h"

#include "controls/KxFonts.h"

#include <QPainter>

namespace StatusBadge {

void Paint(QPainter &g, const QRect &cell, const Glyph &glyph)
{
  const int h = cell.height();
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(Qt::NoPen);
  g.setBrush(glyph.cCircle);
  // A cell 20 high at left 100, top 40 gives a circle at (110, 41), 18 by 18.
  g.drawEllipse(QRect(cell.left() + 10, cell.top() + 1, h - 2, h - 2));
  QFont font = KxFonts::System();
  font.setPixelSize(glyph.iSize);
  font.setBold(glyph.bBold);
  g.setFont(font);
  g.setPen(glyph.cLetters);
  // With the defaults in that cell, the baseline falls at 40 + 20 − 4 = 56.
  g.drawText(cell.left() + glyph.iX, cell.top() + h - glyph.iBaseline, glyph.sLetters);
}

} // namespace StatusBadge
