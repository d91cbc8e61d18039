/*
 * Sets the application badge text and, while badge display is on, counts finds into it. Attention
 * is requested at most once while bBouncedOnceAlready stays true.
 */
#include "state/DockTile.h"

#include "platform/AppBadge.h"
#include "platform/Platform.h"
#include "state/Globals.h"

namespace DockTile {

void Set(const QString &label)
{
  AppBadge &badge = Platform::badge();
  badge.setBadgeLabel(label);
  // Attention is asked only once the count has reached 1, and only while the badge reports the
  // application inactive and hidden.
  if (Globals::bGlbShowDockTile && !bBouncedOnceAlready && Globals::iGlbDockTileValue >= 1
      && !badge.isActive() && badge.isHidden()) {
    badge.requestAttention();
    bBouncedOnceAlready = true;
  }
}

void CountFind()
{
  if (!Globals::bGlbShowDockTile)
    return;
  ++Globals::iGlbDockTileValue;
  Set(QString::number(Globals::iGlbDockTileValue));
}

} // namespace DockTile
