/*
 * Holds one replaceable slot per desktop service: each accessor hands its slot a factory that
 * makes the Linux implementation, and each setter puts another implementation in that slot, so the
 * rest of the program reaches every service only through these pairs.
 */
#include "platform/DesktopServices.h"

#include "platform/CanberraAlertSound.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/FreedesktopFileRevealer.h"
#include "platform/FreedesktopTrash.h"
#include "platform/LinuxTvLibrary.h"
#include "platform/ServiceSlot.h"
#include "platform/XdgDefaultApplication.h"

#include <QLoggingCategory>

namespace Platform {
namespace {

ServiceSlot<AlertSound> g_sound;
ServiceSlot<FileRevealer> g_revealer;
ServiceSlot<Trash> g_trash;
ServiceSlot<DefaultApplication> g_defaultApplication;
ServiceSlot<UrlOpener> g_urlOpener;
ServiceSlot<TvLibrary> g_tvLibrary;

// Notes from the default TV library go to this category, which shows warnings and above unless the
// logging rules say otherwise.
Q_LOGGING_CATEGORY(lcTvLibrary, "quorlight.tvlibrary", QtWarningMsg)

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
TvLibrary &tvLibrary()
{
  return g_tvLibrary.get([] {
    // The default library takes its folder from the environment and turns each note into a warning
    // in lcTvLibrary; passing the note through "%s" keeps a percent sign in it from being read as
    // a format.
    return std::make_unique<LinuxTvLibrary>(TvLibraryIndex::folderFromEnvironment(),
                                            [](const QString &why) { qCWarning(lcTvLibrary, "%s", qPrintable(why)); });
  });
}
void setTvLibrary(std::unique_ptr<TvLibrary> library) { g_tvLibrary.set(std::move(library)); }

} // namespace Platform
