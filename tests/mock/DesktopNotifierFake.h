// A notifier for tests: it shows nothing and writes down every notification.
#pragma once

#include "platform/DesktopNotifier.h"

#include <QList>

class DesktopNotifierFake : public DesktopNotifier
{
public:
  struct Entry
  {
    DesktopNotification oNotification;
  };

  void Notify(const DesktopNotification &n) override;

  QList<Entry> oShown;
  // When set, the next Notify records its notification and then fails.
  bool bFailNext = false;
};
