/*
 * Records each notification with its time since construction, even one it then fails with an
 * exception.
 */
#include "platform/RecordingNotifier.h"

#include <stdexcept>

RecordingNotifier::RecordingNotifier()
{
  oClock.start();
}

void RecordingNotifier::Notify(const DesktopNotification &n)
{
  oShown.append({n, oClock.elapsed()});
  if (bFailNext) {
    bFailNext = false;
    throw std::runtime_error("notification service failed");
  }
}
