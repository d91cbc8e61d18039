// The badge on Linux: a count in the launcher entry (the launcher-entry D-Bus
// signal that docks and task managers follow) and in front of the titles of the
// application's main windows; attention through the window manager's urgency
// hint and the launcher entry's urgent flag.
#pragma once

#include "platform/AppBadge.h"

#include <QVariantMap>

class QMainWindow;

class LinuxAppBadge : public AppBadge
{
public:
  void setBadgeLabel(const QString &label) override;
  void requestAttention() override;
  bool isActive() const override;
  bool isHidden() const override;

  // The title prefix that shows a label: "(3) " for "3".
  static QString TitlePrefix(const QString &label);

private:
  static QList<QMainWindow *> mainWindows();
  static void sendLauncherEntry(const QVariantMap &properties);

  QString m_titlePrefix;
};
