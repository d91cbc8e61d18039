// The application's badge (the count of new finds while the window is in the
// background) and its one request for attention per background spell.
#pragma once

#include <QString>

namespace DockTile {

// Shows the label as the badge and asks once for attention while the
// application is hidden and something was found.
void Set(const QString &label);

// One more find while the application is in the background: the badge
// counts it. Nothing happens while the application is active.
void CountFind();

// Attention asked since the last activation.
inline bool bBouncedOnceAlready = false;

} // namespace DockTile
