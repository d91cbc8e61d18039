// Drawing of a queue row's status badge.
#include "controls/StatusBadge.h"

#include "controls/KxFonts.h"

#include <QPainter>

void StatusBadge::Paint(QPainter &g, const QRect &cell) const
{
  const int h = cell.height();
  g.save();
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(Qt::NoPen);
  g.setBrush(cCircle);
  g.drawEllipse(QRect(cell.left() + 10, cell.top() + 1, h - 2, h - 2));
  QFont font = KxFonts::System();
  font.setPixelSize(iSize);
  font.setBold(bBold);
  g.setFont(font);
  g.setPen(cLetters);
  g.drawText(cell.left() + iX, cell.top() + h - iBaseline, QString::fromLatin1(sLetters));
  g.restore();
}
