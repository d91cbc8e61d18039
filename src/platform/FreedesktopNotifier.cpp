#include "platform/FreedesktopNotifier.h"

#include "platform/AlertSound.h"
#include "platform/DesktopServices.h"
#include "platform/SoundTheme.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include <utility>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// Lets the service decide how long a notification stays.
constexpr int kServerDefaultTimeout = -1;

QDBusMessage serviceCall(const QString &method)
{
  return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

} // namespace

FreedesktopNotifier::FreedesktopNotifier(const QDBusConnection &bus, QString name, int capabilitiesTimeoutMs)
  : oBus(bus), sAppName(std::move(name)), iCapabilitiesTimeoutMs(capabilitiesTimeoutMs)
{
}

QDBusConnection &FreedesktopNotifier::Bus()
{
  if (!oBus)
    oBus = QDBusConnection::sessionBus();
  return *oBus;
}

QString FreedesktopNotifier::SoundThemeName(const QString &sSoundName)
{
  const QString event = SoundTheme::EventFor(sSoundName);
  return event.isEmpty() ? sSoundName : event;
}

QVariantList FreedesktopNotifier::NotifyArguments(const DesktopNotification &n,
                                                  const QString &sAppName, bool bBodyMarkup)
{
  QStringList lines;
  for (const QString &part : {n.sSubtitle, n.sMessage}) {
    if (!part.isEmpty())
      lines << (bBodyMarkup ? part.toHtmlEscaped() : part);
  }
  QVariantMap hints;
  if (n.sSoundName.isEmpty())
    hints.insert(QStringLiteral("suppress-sound"), true);
  else
    hints.insert(QStringLiteral("sound-name"), SoundThemeName(n.sSoundName));

  return {sAppName,
          uint(0), // replaces no earlier notification
          QString(), // no icon of its own
          n.sTitle, // the summary is always plain text
          lines.join(QLatin1Char('\n')),
          QStringList(), // no actions
          hints,
          kServerDefaultTimeout};
}

QString FreedesktopNotifier::AppName() const
{
  return sAppName.isEmpty() ? QCoreApplication::applicationName() : sAppName;
}

void FreedesktopNotifier::Send(QDBusConnection &bus, const QString &app, const DesktopNotification &n,
                               const Capabilities &capabilities)
{
  QDBusMessage call = serviceCall(QStringLiteral("Notify"));
  call.setArguments(NotifyArguments(n, app, capabilities.bBodyMarkup.value_or(true)));
  // A failure is not reported: that notification is lost, its sound too.
  const QDBusPendingCall sent = bus.asyncCall(call);
  if (capabilities.bSound || n.sSoundName.isEmpty())
    return;
  // Many services show a notification silently: the sound that goes with it
  // is then played here, once the service has taken the notification (its
  // answer is the notification's id), so that it is heard with it.
  auto *watcher = new QDBusPendingCallWatcher(sent);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, sound = n.sSoundName]() {
    watcher->deleteLater();
    const QDBusPendingReply<uint> id = *watcher;
    if (id.isValid())
      Platform::alertSound().play(sound);
  });
}

// Asked once, without waiting: the notifications given meanwhile go out in
// their order when the answer comes. Without an answer the texts are
// escaped, so that a service that reads markup still shows them as they
// are, and the sounds of the notifications a service takes are played here,
// as for a service without sounds.
void FreedesktopNotifier::AskCapabilities()
{
  const QDBusPendingCall query = Bus().asyncCall(serviceCall(QStringLiteral("GetCapabilities")), iCapabilitiesTimeoutMs);
  auto *watcher = new QDBusPendingCallWatcher(query);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [watcher, bus = Bus(), app = AppName(), weak = std::weak_ptr<Capabilities>(oCapabilities)]() mutable {
                     watcher->deleteLater();
                     const std::shared_ptr<Capabilities> capabilities = weak.lock();
                     if (!capabilities)
                       return;
                     const QDBusMessage reply = watcher->reply();
                     const bool answered = reply.type() == QDBusMessage::ReplyMessage;
                     const QStringList offered =
                       answered && !reply.arguments().isEmpty() ? reply.arguments().first().toStringList() : QStringList();
                     capabilities->bBodyMarkup = !answered || offered.contains(QStringLiteral("body-markup"));
                     capabilities->bSound = offered.contains(QStringLiteral("sound"));
                     const QList<DesktopNotification> waiting = std::exchange(capabilities->oWaiting, {});
                     for (const DesktopNotification &n : waiting)
                       Send(bus, app, n, *capabilities);
                   });
}

void FreedesktopNotifier::Notify(const DesktopNotification &n)
{
  if (!Bus().isConnected())
    return;
  if (oCapabilities->bBodyMarkup) {
    Send(Bus(), AppName(), n, *oCapabilities);
    return;
  }
  const bool first = oCapabilities->oWaiting.isEmpty();
  oCapabilities->oWaiting.append(n);
  if (first)
    AskCapabilities();
}
