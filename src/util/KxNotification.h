// The queue of the user's desktop notifications. Requests are shown one at a
// time: the first about 100 ms after a request that found the queue idle,
// each further one about 1500 ms after the one before.
//
//   App::instance()->Notification->Show(title, subtitle, message, "Purr");
//
// Show may be called from any thread; the notifications are shown from the
// main thread.
#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>

class DesktopNotifier;
class QTimer;

class KxNotification : public QObject
{
  Q_OBJECT

public:
  // Shows its notifications on the desktop's notification service.
  explicit KxNotification(QObject *parent = nullptr);
  // Shows its notifications through the given notifier (tests pass a fake).
  explicit KxNotification(std::shared_ptr<DesktopNotifier> notifier, QObject *parent = nullptr);
  ~KxNotification() override;

  static constexpr int kFirstDelayMs = 100;
  static constexpr int kIntervalMs = 1500;

  // Queues one notification and returns at once. An empty sound name gives a
  // silent notification.
  virtual void Show(const QString &title, const QString &subtitle, const QString &message,
                    const QString &soundName);
  // Drops every waiting notification.
  virtual void ClearQ();

  // Whether the queue's timer is running (the queue is being worked through).
  bool IsRunning() const;
  int WaitingCount() const;

  // The queue's timer.
  QTimer *tmrQueue() const { return oTimer; }
  // One tick of the queue's timer: shows the next waiting notification, or
  // stops the timer when none waits or notifications are off. Tests call it
  // to work through the queue without waiting for the timer.
  void oTimerAction();

  // Notifications carry their sound; also silences the application's other
  // alert sounds. Read at each notification shown.
  bool bSound = true;
  // Notifications are shown at all. While false, the next tick drops every
  // waiting notification.
  bool bEnabled = true;

private:
  struct Entry
  {
    QString sTitle, sSubtitle, sMessage, sSoundName;
  };

  void Arm();

  std::shared_ptr<DesktopNotifier> oNotifier;
  QTimer *oTimer;
  mutable QMutex oLock;
  QList<Entry> sNotificationsQ;
};
