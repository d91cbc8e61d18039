/*
 * Show appends each notification's four texts as one list to the end of sNotificationsQ; nothing
 * in this file displays them.
 */
#include "controls/KxNotification.h"

#include <QTimer>

KxNotification::KxNotification() = default;
KxNotification::~KxNotification() = default;

void KxNotification::Show(const QString &title, const QString &subtitle, const QString &message, const QString &soundName)
{
  sNotificationsQ.append({title, subtitle, message, soundName});
}
