// A notifier for tests: it shows nothing and writes down every notification
// with the time it arrived.
#pragma once

#include "platform/DesktopNotifier.h"

#include <QElapsedTimer>
#include <QList>

class DesktopNotifierFake : public DesktopNotifier
{
public:
  struct Entry
  {
    DesktopNotification oNotification;
    qint64 iAtMs; // milliseconds since the notifier was created
  };

  DesktopNotifierFake();
  void Notify(const DesktopNotification &n) override;

  QList<Entry> oShown;
  // When set, the next Notify records its notification and then fails.
  bool bFailNext = false;

private:
  QElapsedTimer oClock;
};
