// Where the main window stands: the frame it opens with, kept on the screen
// it lands on, its default place, and its return below the main screen's
// menu bar. Frames are the window's left, top, width and height in screen
// coordinates (y grows downward); screens are given by their available
// areas, the main screen first.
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

// The screen that holds the largest part of the frame (the first of equals),
// as an index into screens; -1 when the frame lies off every screen.
int LandingScreen(const QRect &frame, const QList<QRect> &screens);

// The frame kept on the area: a side longer than the area's is cut to it,
// the frame then starting at the area's edge on that side, and a left or
// top edge beyond the area's is moved to it. A frame that reaches beyond
// the right or bottom edge is otherwise left where it is.
QRect KeptOn(const QRect &frame, const QRect &area);

// The available area of the screen that holds the largest part of the
// frame; the main screen's when it lies off every screen. Screens must not
// be empty.
QRect HomeScreen(const QRect &frame, const QList<QRect> &screens);

// The frame the window opens with, from the stored one: centred on the main
// screen when the stored left and top are both -1, and when it would lie off
// every screen (a screen that has gone, say); otherwise kept on the screen
// it lands on. A centred frame is cut to the main screen's size first.
QRect OpeningFrame(const QRect &stored, const QList<QRect> &screens);

// The frame moved down to the main screen's available top when its top edge
// is above it; otherwise unchanged.
QRect BelowMenuBar(const QRect &frame, int availableTop);

// The available areas of the desktop's screens, the main screen first.
QList<QRect> AvailableScreens();

} // namespace WindowPlacement
