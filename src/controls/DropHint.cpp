// Drawing and placing the drop hint of the video queues.
#include "controls/DropHint.h"

#include "controls/KxFonts.h"
#include "i18n/Loc.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace DropHint {

void Paint(QPainter &g, const QSize &size)
{
  const int w = size.width();
  const int m = size.height() / 2;
  QFont font = KxFonts::System();
  font.setBold(true);
  font.setPixelSize(17);
  g.setFont(font);
  g.setOpacity(0.5);
  g.setPen(QColor(0, 0, 0));
  const QFontMetrics metrics(font);
  const QString drop = Loc::kGenDropVideosHere();
  const QString orText = Loc::kGenOr();
  g.drawText(w / 2 - metrics.horizontalAdvance(drop) / 2, m - 20, drop);
  g.drawText(w / 2 - metrics.horizontalAdvance(orText) / 2, m + 10, orText);
}

QPoint ButtonPlace(const QWidget *hint, const QWidget *button)
{
  return {hint->x() + hint->width() / 2 - button->width() / 2, hint->height() / 2 + 30};
}

} // namespace DropHint
