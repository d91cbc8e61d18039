// Desktop services of MethodsTools, through the platform layer.
#include "util/MethodsTools.h"

#include "app/App.h"
#include "controls/KxNotification.h"
#include "platform/AlertSound.h"
#include "platform/DesktopServices.h"
#include "platform/FileRevealer.h"
#include "platform/Trash.h"
#include "util/OverlayScrollStyle.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace MethodsTools {

void SoundPlay(const QString &name)
{
  const App *app = App::instance();
  if (!app->Notification || !app->Notification->bSound)
    return;
  for (const char *known : {"Pop", "Submarine"}) {
    if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) {
      Platform::alertSound().play(QLatin1String(known));
      return;
    }
  }
}

void ShowFileOnDisk(const QString &path)
{
  if (!path.isEmpty())
    Platform::fileRevealer().reveal(path);
}

bool MoveToTrash(const QString &path)
{
  return !path.isEmpty() && Platform::trash().moveToTrash(path);
}

void SetOverlayScroller(QAbstractScrollArea *area)
{
  if (!area)
    return;
  OverlayScrollStyle *style = OverlayScrollStyle::instance();
  area->setStyle(style);
  area->verticalScrollBar()->setStyle(style);
}

} // namespace MethodsTools
