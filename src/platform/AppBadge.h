// The application's badge (a count shown with its launcher entry or window)
// and the request for the user's attention.
#pragma once

#include <QString>

class AppBadge
{
public:
  virtual ~AppBadge() = default;

  // Shows the label as the badge; the empty text removes it.
  virtual void setBadgeLabel(const QString &label) = 0;
  // An informational request: it draws the eye once, not until the user reacts.
  virtual void requestAttention() = 0;
  virtual bool isActive() const = 0;  // the application has the focus
  virtual bool isHidden() const = 0;  // no window of the application is on screen
};
