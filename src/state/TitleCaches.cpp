/*
 * Makes the single TitleCaches on first call; it is never deleted.
 */
#include "state/TitleCaches.h"

TitleCaches *TitleCaches::instance()
{
  static TitleCaches *caches = new TitleCaches();
  return caches;
}
