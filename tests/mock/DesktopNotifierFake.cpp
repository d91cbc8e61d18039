/*
 * Records every notification it is given, and can make one call throw after recording, so that a
 * failed notification still shows in oShown.
 */
#include "mock/DesktopNotifierFake.h"

#include <stdexcept>

void DesktopNotifierFake::Notify(const DesktopNotification &n)
{
  oShown.append({n});
  if (bFailNext) {
    // Cleared before the throw, so only the next call fails and later calls succeed.
    bFailNext = false;
    throw std::runtime_error("notification service failed");
  }
}
