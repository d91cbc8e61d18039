// Where the main window stands: the frame it opens with, its default place,
// and its return below the main screen's menu bar. Frames are the window's
// left, top, width and height in screen coordinates (y grows downward);
// screens are given by their available areas, the main screen first.
#pragma once

#include <QList>
#include <QRect>

namespace WindowPlacement {

inline constexpr QSize kDefaultSize{1024, 560};
inline constexpr QSize kMinimumSize{900, 500};
inline constexpr QSize kMaximumSize{32000, 32000};
// A zoomed window is never narrower than this.
inline constexpr int kZoomedMinimumWidth = 1024;

// A window of that size centred horizontally on the area, a little above
// its vertical centre (a third of the free height above it).
QRect Centred(const QSize &size, const QRect &available);

// True when no part of the frame lies on any of the screens.
bool LiesOffEveryScreen(const QRect &frame, const QList<QRect> &screens);

// The frame the window opens with, from the stored one: centred on the main
// screen when the stored left and top are both -1; centred there too when it
// would lie off every screen (a screen that has gone, say); then its left
// and top edges kept inside the main screen's available area. Its size is
// never changed here.
QRect OpeningFrame(const QRect &stored, const QList<QRect> &screens);

// The frame moved down to the main screen's available top when its top edge
// is above it; otherwise unchanged.
QRect BelowMenuBar(const QRect &frame, int availableTop);

// The available areas of the desktop's screens, the main screen first.
QList<QRect> AvailableScreens();

} // namespace WindowPlacement
