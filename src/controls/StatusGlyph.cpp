// Painting a queue row's status glyph.
#include "controls/StatusGlyph.h"

#include "controls/KxFonts.h"
#include "state/Globals.h"

#include <QPainter>

void StatusGlyph::Paint(QPainter &g, const QRect &cell) const
{
  const int h = cell.height();
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(Qt::NoPen);
  g.setBrush(circle);
  // The circle sits 10 pixels in from the cell and is as high as the cell less 2, so its size
  // follows the row height.
  g.drawEllipse(QRect(cell.left() + 10, cell.top() + 1, h - 2, h - 2));
  QFont font = KxFonts::System();
  font.setPixelSize(size);
  font.setBold(bold);
  g.setFont(font);
  g.setPen(Globals::cGlbColorWhite);
  // The letters are always white, and their position comes from x and baseline; with a cell 20
  // high at top 0, the baseline is at 16.
  g.drawText(cell.left() + x, cell.top() + h - baseline, QString::fromLatin1(letters));
}
