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
  // How long the one capability query may hold up the first notification.
  static constexpr int kCapabilitiesTimeoutMs = 1000;

  // Talks to the service on the user's session bus, as this application.
  FreedesktopNotifier() = default;
  // Talks to the service on the given bus, as the given application; tests
  // on busy machines give the capability query more time.
  explicit FreedesktopNotifier(const QDBusConnection &bus, QString sAppName = QString(),
                               int capabilitiesTimeoutMs = kCapabilitiesTimeoutMs);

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
  QDBusConnection &Bus();

  // The session bus is reached on first use, once the application runs.
  std::optional<QDBusConnection> oBus;
  QString sAppName;
  int iCapabilitiesTimeoutMs = kCapabilitiesTimeoutMs;
  std::optional<bool> bBodyMarkup;
};
