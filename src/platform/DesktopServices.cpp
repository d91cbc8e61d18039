#include "platform/DesktopServices.h"

#include "platform/CanberraAlertSound.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/FreedesktopFileRevealer.h"
#include "platform/FreedesktopTrash.h"
#include "platform/ServiceSlot.h"
#include "platform/XdgDefaultApplication.h"

namespace Platform {
namespace {

ServiceSlot<AlertSound> g_sound;
ServiceSlot<FileRevealer> g_revealer;
ServiceSlot<Trash> g_trash;
ServiceSlot<DefaultApplication> g_defaultApplication;
ServiceSlot<UrlOpener> g_urlOpener;

} // namespace

AlertSound &alertSound()
{
  return g_sound.get([] { return std::make_unique<CanberraAlertSound>(); });
}
void setAlertSound(std::unique_ptr<AlertSound> sound) { g_sound.set(std::move(sound)); }

FileRevealer &fileRevealer()
{
  return g_revealer.get([] { return std::make_unique<FreedesktopFileRevealer>(); });
}
void setFileRevealer(std::unique_ptr<FileRevealer> revealer) { g_revealer.set(std::move(revealer)); }

Trash &trash()
{
  return g_trash.get([] { return std::make_unique<FreedesktopTrash>(); });
}
void setTrash(std::unique_ptr<Trash> trash) { g_trash.set(std::move(trash)); }

DefaultApplication &defaultApplication()
{
  return g_defaultApplication.get([] { return std::make_unique<XdgDefaultApplication>(); });
}
void setDefaultApplication(std::unique_ptr<DefaultApplication> finder)
{
  g_defaultApplication.set(std::move(finder));
}

UrlOpener &urlOpener()
{
  return g_urlOpener.get([] { return std::make_unique<DesktopUrlOpener>(); });
}
void setUrlOpener(std::unique_ptr<UrlOpener> opener) { g_urlOpener.set(std::move(opener)); }

} // namespace Platform
