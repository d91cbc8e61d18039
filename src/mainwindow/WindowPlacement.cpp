#include "mainwindow/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace WindowPlacement {

QRect Centred(const QSize &size, const QRect &available)
{
  const int left = available.left() + (available.width() - size.width()) / 2;
  const int top = available.top() + (available.height() - size.height()) / 3;
  return QRect(QPoint(left, top), size);
}

bool LiesOffEveryScreen(const QRect &frame, const QList<QRect> &screens)
{
  for (const QRect &screen : screens) {
    if (screen.intersects(frame))
      return false;
  }
  return true;
}

QRect OpeningFrame(const QRect &stored, const QList<QRect> &screens)
{
  if (screens.isEmpty())
    return stored;
  const QRect &main = screens.first();
  QRect frame = stored;
  if ((stored.left() == -1 && stored.top() == -1) || LiesOffEveryScreen(stored, screens))
    frame = Centred(stored.size(), main);
  if (frame.left() < main.left())
    frame.moveLeft(main.left());
  if (frame.top() < main.top())
    frame.moveTop(main.top());
  return frame;
}

QRect BelowMenuBar(const QRect &frame, int availableTop)
{
  if (frame.top() >= availableTop)
    return frame;
  return QRect(frame.left(), availableTop, frame.width(), frame.height());
}

QList<QRect> AvailableScreens()
{
  QList<QRect> areas;
  if (QScreen *main = QGuiApplication::primaryScreen())
    areas << main->availableGeometry();
  for (QScreen *screen : QGuiApplication::screens()) {
    if (screen != QGuiApplication::primaryScreen())
      areas << screen->availableGeometry();
  }
  return areas;
}

} // namespace WindowPlacement
