#include "download/clsMyThreadPreloadSounds.h"

#include "app/App.h"
#include "controls/KxNotification.h"
#include "platform/AlertSound.h"
#include "platform/DesktopServices.h"

#include <QThreadPool>

void clsMyThreadPreloadSounds::Start()
{
  // The switch is read on the main thread; the worker touches no shared state.
  App *app = App::instance();
  if (!app || !app->Notification || !app->Notification->bSound)
    return;
  auto *thread = new clsMyThreadPreloadSounds();
  thread->oSound = &Platform::alertSound();
  QThreadPool::globalInstance()->start(thread);
}

void clsMyThreadPreloadSounds::run()
{
  oSound->preload();
}
