// Desktop notifications through the freedesktop notification service on the
// session bus (org.freedesktop.Notifications). A notification's sound is
// heard on every desktop: for a service that does not say it plays sounds,
// the sound is played beside it through the desktop's alert sounds
// (Platform::alertSound).
#pragma once

#include "platform/DesktopNotifier.h"

#include <QDBusConnection>
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

class FreedesktopNotifier : public DesktopNotifier
{
public:
  // How long the first notifications wait for the one capability query;
  // the query never holds up the caller.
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
  // What the one capability query learns, and the notifications that wait
  // for its answer; shared with the query's completion, which may come
  // after the notifier is gone.
  struct Capabilities
  {
    std::optional<bool> bBodyMarkup;  // known once the query has ended
    bool bSound = false;              // the service plays the sound itself
    QList<DesktopNotification> oWaiting;  // the query is out while any waits
  };

  void AskCapabilities();
  static void Send(QDBusConnection &bus, const QString &app, const DesktopNotification &n,
                   const Capabilities &capabilities);
  QDBusConnection &Bus();
  QString AppName() const;

  // The session bus is reached on first use, once the application runs.
  std::optional<QDBusConnection> oBus;
  QString sAppName;
  int iCapabilitiesTimeoutMs = kCapabilitiesTimeoutMs;
  std::shared_ptr<Capabilities> oCapabilities = std::make_shared<Capabilities>();
};
