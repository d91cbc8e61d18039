/*
 * Geometry helpers for the window's frame, and one reader of the desktop's screens. OpeningFrame
 * finds the landing screen with LandingScreen, then keeps the frame on it with KeptOn, or centres
 * it on the first area with Centred. AvailableScreens lists the primary screen first, which
 * OpeningFrame and HomeScreen take as the main screen.
 */
#include "mainwindow/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace WindowPlacement {

QRect Centred(const QSize &size, const QRect &available)
{
  const int left = available.left() + (available.width() - size.width()) / 2;
  // For a 1024x560 window on a 1920x1080 area at 0,0, the window's left is 448 and its top is 520
  // / 3 = 173.
  const int top = available.top() + (available.height() - size.height()) / 3;
  return QRect(QPoint(left, top), size);
}

int LandingScreen(const QRect &frame, const QList<QRect> &screens)
{
  int landing = -1;
  qint64 largest = 0;
  for (int i = 0; i < screens.size(); ++i) {
    const QRect shared = screens.at(i).intersected(frame);
    // Multiplying as 64-bit keeps large areas from overflowing. Because the test is strictly
    // greater, a frame that misses a screen adds area 0 and is never chosen, and on a tie the
    // first screen is kept.
    const qint64 area = qint64(shared.width()) * shared.height();
    if (area > largest) {
      largest = area;
      landing = i;
    }
  }
  return landing;
}

QRect KeptOn(const QRect &frame, const QRect &area)
{
  // A frame 3000x800 at 100,50 on the area 0,25,1920x1055 is cut to 1920 wide and moved to left 0.
  // Its top stays at 50.
  QRect kept(frame.topLeft(), frame.size().boundedTo(area.size()));
  if (kept.width() < frame.width() || kept.left() < area.left())
    kept.moveLeft(area.left());
  if (kept.height() < frame.height() || kept.top() < area.top())
    kept.moveTop(area.top());
  return kept;
}

QRect HomeScreen(const QRect &frame, const QList<QRect> &screens)
{
  // An index of -1 becomes 0, the main screen.
  return screens.at(std::max(LandingScreen(frame, screens), 0));
}

QRect OpeningFrame(const QRect &stored, const QList<QRect> &screens)
{
  if (screens.isEmpty())
    return stored;
  const int landing = LandingScreen(stored, screens);
  if ((stored.left() == -1 && stored.top() == -1) || landing < 0) {
    const QRect &main = screens.first();
    return Centred(stored.size().boundedTo(main.size()), main);
  }
  return KeptOn(stored, screens.at(landing));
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
  // Qt may report no primary screen, and then only the other screens are listed.
  if (QScreen *main = QGuiApplication::primaryScreen())
    areas << main->availableGeometry();
  for (QScreen *screen : QGuiApplication::screens()) {
    if (screen != QGuiApplication::primaryScreen())
      areas << screen->availableGeometry();
  }
  return areas;
}

} // namespace WindowPlacement
