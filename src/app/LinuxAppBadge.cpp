/*
 * Shows a label on Linux in two places. sendLauncherEntry sends the launcher entry's Update signal
 * on the session bus, and setBadgeLabel also puts a "(label) " prefix in front of every main
 * window's title. The prefix in use is kept in m_titlePrefix, so the next call can strip it before
 * adding the new one. requestAttention raises the urgent flag and clears it again after
 * kAttentionMs, while visible main windows are alerted for the same time.
 */
#include "app/LinuxAppBadge.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QMainWindow>
#include <QTimer>

namespace {
constexpr int kAttentionMs = 3000;
const char *const kLauncherPath = "/com/quorlight/quorlight/launcherentry";
}

QString LinuxAppBadge::TitlePrefix(const QString &label)
{
  // An empty label gives an empty prefix, which takes the badge off the titles.
  return label.isEmpty() ? QString() : QStringLiteral("(%1) ").arg(label);
}

QList<QMainWindow *> LinuxAppBadge::mainWindows()
{
  QList<QMainWindow *> windows;
  for (QWidget *w : QApplication::topLevelWidgets()) {
    if (auto *mw = qobject_cast<QMainWindow *>(w))
      windows.append(mw);
  }
  return windows;
}

// Without a session bus there is no launcher to tell; asking for one then
// would make D-Bus start a bus of its own.
static bool sessionBusAvailable()
{
  return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
         || QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus"));
}

void LinuxAppBadge::sendLauncherEntry(const QVariantMap &properties)
{
  if (!sessionBusAvailable())
    return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected())
    return;
  QDBusMessage signal = QDBusMessage::createSignal(QLatin1String(kLauncherPath),
                                                   QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                   QStringLiteral("Update"));
  // Falls back to "quorlight" when the application set no desktop file name.
  const QString desktopFile = QGuiApplication::desktopFileName().isEmpty()
                                ? QStringLiteral("quorlight")
                                : QGuiApplication::desktopFileName();
  signal << QStringLiteral("application://%1.desktop").arg(desktopFile) << properties;
  bus.send(signal);
}

void LinuxAppBadge::setBadgeLabel(const QString &label)
{
  bool numeric = false;
  // "3" sends count 3 and shows it, while "0" or a label that is not a number, like "!", sends
  // count 0 and hides it; either way, the titles still get the prefix.
  const qint64 count = label.toLongLong(&numeric);
  sendLauncherEntry({{QStringLiteral("count"), numeric ? count : 0},
                     {QStringLiteral("count-visible"), numeric && count > 0}});

  const QString prefix = TitlePrefix(label);
  for (QMainWindow *w : mainWindows()) {
    QString title = w->windowTitle();
    // Only a title that still begins with the old prefix loses it, so a title set afresh elsewhere
    // keeps all of its text.
    if (!m_titlePrefix.isEmpty() && title.startsWith(m_titlePrefix))
      title.remove(0, m_titlePrefix.size());
    w->setWindowTitle(prefix + title);
  }
  m_titlePrefix = prefix;
}

void LinuxAppBadge::requestAttention()
{
  sendLauncherEntry({{QStringLiteral("urgent"), true}});
  // The urgent flag is cleared by the static sender, so the timer needs no object to outlive.
  QTimer::singleShot(kAttentionMs, [] { sendLauncherEntry({{QStringLiteral("urgent"), false}}); });
  for (QMainWindow *w : mainWindows()) {
    if (w->isVisible())
      QApplication::alert(w, kAttentionMs);
  }
}

bool LinuxAppBadge::isActive() const
{
  return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

bool LinuxAppBadge::isHidden() const
{
  for (QWidget *w : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = w->windowType();
    // Only plain windows and dialogs count: when every one of them is hidden or minimized, the
    // application is hidden.
    const bool ordinary = type == Qt::Window || type == Qt::Dialog;
    if (ordinary && w->isVisible() && !w->isMinimized())
      return false;
  }
  return true;
}
