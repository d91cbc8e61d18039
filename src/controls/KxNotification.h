// The application's queue of user notifications (one instance: App's
// Notification). Each entry is four texts: title, subtitle, message, sound name.
#pragma once

#include <QList>
#include <QStringList>
#include <memory>

class QTimer;

class KxNotification
{
public:
  KxNotification();
  virtual ~KxNotification();

  // Queues one notification and returns at once.
  virtual void Show(const QString &title, const QString &subtitle, const QString &message, const QString &soundName);

  bool bSound = true;    // notifications carry their sound; also silences the other alert sounds
  bool bEnabled = true;  // notifications are shown at all

protected:
  std::unique_ptr<QTimer> oTimer;         // created by the first Show
  QList<QStringList> sNotificationsQ;     // oldest first
};
