// Desktop notifications through the freedesktop notification service on the
// session bus (org.freedesktop.Notifications).
#pragma once

#include "platform/DesktopNotifier.h"

#include <QDBusConnection>
#include <QString>
#include <QVariantList>

#include <optional>

class FreedesktopNotifier : public DesktopNotifier
{
public:
  // Talks to the service on the given bus, as the given application.
  explicit FreedesktopNotifier(const QDBusConnection &bus = QDBusConnection::sessionBus(),
                               QString sAppName = QString());

  void Notify(const DesktopNotification &n) override;

  // The arguments of the service's Notify call for n. bBodyMarkup says that
  // the service reads the body as markup; the texts are then escaped, so
  // that they are still shown exactly as given.
  static QVariantList NotifyArguments(const DesktopNotification &n, const QString &sAppName,
                                      bool bBodyMarkup);
  // The desktop sound theme's name for one of the application's alert sounds.
  static QString SoundThemeName(const QString &sSoundName);

private:
  bool ServiceReadsMarkup();

  QDBusConnection oBus;
  QString sAppName;
  std::optional<bool> bBodyMarkup;
};
