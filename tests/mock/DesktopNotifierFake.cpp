#include "mock/DesktopNotifierFake.h"

#include <stdexcept>

DesktopNotifierFake::DesktopNotifierFake()
{
  oClock.start();
}

void DesktopNotifierFake::Notify(const DesktopNotification &n)
{
  oShown.append({n, oClock.elapsed()});
  if (bFailNext) {
    bFailNext = false;
    throw std::runtime_error("notification service failed");
  }
}
