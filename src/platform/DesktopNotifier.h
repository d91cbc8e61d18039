// Shows one notification on the user's desktop.
#pragma once

#include <QString>

// One notification as the application asks for it. The texts are shown as
// they are: no part of them is read as markup or as a command.
struct DesktopNotification
{
  QString sTitle;
  QString sSubtitle;
  QString sMessage;
  // Name of the alert sound that goes with it; empty for a silent one.
  QString sSoundName;
};

class DesktopNotifier
{
public:
  virtual ~DesktopNotifier() = default;
  // Hands the notification to the desktop and returns at once. A desktop
  // that cannot show it loses it without an error.
  virtual void Notify(const DesktopNotification &n) = 0;
};
