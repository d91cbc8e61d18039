// Desktop services of MethodsTools, through the platform layer.
#include "util/MethodsTools.h"

#include "state/AppInfo.h"
#include "util/KxNotification.h"
#include "platform/AlertSound.h"
#include "platform/DesktopServices.h"
#include "platform/FileRevealer.h"
#include "platform/Trash.h"

namespace MethodsTools {

void SoundPlay(const QString &name)
{
  // Nothing plays when no notification settings object exists or while its bSound flag is off.
  if (!AppInfo::oNotification || !AppInfo::oNotification->bSound)
    return;
  for (const char *known : {"Pop", "Submarine"}) {
    // The name is matched ignoring case, but the platform always receives the listed spelling, so
    // "pop" plays "Pop".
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
  // An empty path returns false without reaching the platform layer.
  return !path.isEmpty() && Platform::trash().moveToTrash(path);
}

} // namespace MethodsTools
