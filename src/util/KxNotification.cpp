#include "util/KxNotification.h"

#include "platform/DesktopNotifier.h"
#include "platform/FreedesktopNotifier.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

KxNotification::KxNotification(QObject *parent)
  : KxNotification(std::make_shared<FreedesktopNotifier>(), parent)
{
}

KxNotification::KxNotification(std::shared_ptr<DesktopNotifier> notifier, QObject *parent)
  : QObject(parent), oNotifier(std::move(notifier)), oTimer(new QTimer(this))
{
  // The timer exists from the start: a tick may come before any request
  // (tests work the queue by hand) and then finds nothing to show.
  oTimer->setTimerType(Qt::PreciseTimer);
  connect(oTimer, &QTimer::timeout, this, &KxNotification::oTimerAction);
}

KxNotification::~KxNotification() = default;

void KxNotification::Show(const QString &title, const QString &subtitle, const QString &message,
                          const QString &soundName)
{
  {
    QMutexLocker locker(&oLock);
    sNotificationsQ.append({title, subtitle, message, soundName});
  }
  // Whether notifications are enabled is decided when the entry's turn comes.
  if (QThread::currentThread() == thread())
    Arm();
  else
    QMetaObject::invokeMethod(this, &KxNotification::Arm, Qt::QueuedConnection);
}

void KxNotification::ClearQ()
{
  QMutexLocker locker(&oLock);
  sNotificationsQ.clear();
}

bool KxNotification::IsRunning() const
{
  return oTimer->isActive();
}

int KxNotification::WaitingCount() const
{
  QMutexLocker locker(&oLock);
  return int(sNotificationsQ.size());
}

void KxNotification::Arm()
{
  // A running queue takes the new entry in its turn.
  if (!oTimer->isActive())
    oTimer->start(kFirstDelayMs);
}

void KxNotification::oTimerAction()
{
  Entry next;
  {
    QMutexLocker locker(&oLock);
    if (sNotificationsQ.isEmpty() || !bEnabled) {
      oTimer->stop();
      sNotificationsQ.clear();
      return;
    }
    next = sNotificationsQ.takeFirst();
  }
  oTimer->setInterval(kIntervalMs);
  const bool withSound = bSound && !next.sSoundName.isEmpty();
  try {
    oNotifier->Notify({next.sTitle, next.sSubtitle, next.sMessage,
                       withSound ? next.sSoundName : QString()});
  } catch (...) {
    // A notification the desktop could not show is lost; the queue goes on.
  }
}
