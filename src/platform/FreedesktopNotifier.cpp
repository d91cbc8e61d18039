#include "platform/FreedesktopNotifier.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QHash>
#include <QStringList>
#include <QVariantMap>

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
  // The application names its alert sounds after the classic system sounds;
  // the desktop's sound theme names them after what they mean.
  static const QHash<QString, QString> names = {
    {QStringLiteral("Submarine"), QStringLiteral("dialog-error")},
    {QStringLiteral("Pop"), QStringLiteral("dialog-warning")},
    {QStringLiteral("Purr"), QStringLiteral("complete")},
  };
  return names.value(sSoundName, sSoundName);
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

bool FreedesktopNotifier::ServiceReadsMarkup()
{
  if (!bBodyMarkup) {
    const QDBusMessage reply = Bus().call(
      serviceCall(QStringLiteral("GetCapabilities")), QDBus::Block, iCapabilitiesTimeoutMs);
    // Asked once only. Without an answer the texts are escaped: a service
    // that reads markup then still shows them as they are.
    bBodyMarkup = reply.type() != QDBusMessage::ReplyMessage ||
                  (!reply.arguments().isEmpty() &&
                   reply.arguments().first().toStringList().contains(QStringLiteral("body-markup")));
  }
  return *bBodyMarkup;
}

void FreedesktopNotifier::Notify(const DesktopNotification &n)
{
  if (!Bus().isConnected())
    return;
  const QString app = sAppName.isEmpty() ? QCoreApplication::applicationName() : sAppName;
  QDBusMessage call = serviceCall(QStringLiteral("Notify"));
  call.setArguments(NotifyArguments(n, app, ServiceReadsMarkup()));
  // The answer (the notification's id) is not needed; a failure is not reported.
  Bus().asyncCall(call);
}
