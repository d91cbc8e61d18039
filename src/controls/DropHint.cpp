#include "controls/DropHint.h"

#include "controls/Canvas.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxFonts.h"
#include "i18n/Loc.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QVBoxLayout>

namespace DropHint {

Parts Install(QAbstractScrollArea *list, const QString &caption)
{
  Parts parts;
  auto *hint = new Canvas(list->viewport());
  hint->setObjectName(QStringLiteral("cvsDropMediaHere"));
  hint->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto *layout = new QVBoxLayout(list->viewport());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(hint);

  auto *button = new KxAutoSizeButton(list->viewport());
  button->setObjectName(QStringLiteral("btnOpenMedia"));
  button->setText(caption);
  button->setKxText(caption);
  button->setAccessibleName(caption);
  button->kxMinimumWidth = 80;
  button->kxMargin = 0;
  button->kxAutoSizeLock = 0;
  button->setGeometry(150, 230, 160, 20);
  button->setAutoDefault(false);
  button->setDefault(false);
  // Centred before the hint is painted, so the first paint does not move it.
  hint->fnResize = [hint, button] { PlaceButton(hint, button); };
  QObject::connect(button, &KxAutoSizeButton::Open, button, [hint, button] { PlaceButton(hint, button); });
  return {hint, button};
}

void Paint(QPainter &g, const QWidget *hint, const QString &dropText)
{
  const int w = hint->width();
  const int m = hint->height() / 2;
  QFont font = KxFonts::System();
  font.setBold(true);
  font.setPixelSize(17);
  g.setFont(font);
  g.setOpacity(0.5);
  g.setPen(QColor(0, 0, 0));
  const QFontMetrics metrics(font);
  const QString orText = Loc::kGenOr();
  g.drawText(w / 2 - metrics.horizontalAdvance(dropText) / 2, m - 20, dropText);
  g.drawText(w / 2 - metrics.horizontalAdvance(orText) / 2, m + 10, orText);
}

void PlaceButton(const QWidget *hint, QWidget *button)
{
  if (!button)
    return;
  const int w = hint->width();
  const int m = hint->height() / 2;
  button->move(hint->x() + w / 2 - button->width() / 2, m + 30);
}

} // namespace DropHint
