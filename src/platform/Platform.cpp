#include "platform/Platform.h"

#include "platform/JsonPreferencesStore.h"
#include "platform/LinuxAppBadge.h"

namespace Platform {
namespace {
std::unique_ptr<PreferencesStore> g_preferences;
std::unique_ptr<AppBadge> g_badge;
}

PreferencesStore &preferences()
{
  if (!g_preferences)
    g_preferences = std::make_unique<JsonPreferencesStore>(JsonPreferencesStore::defaultFilePath());
  return *g_preferences;
}

void setPreferences(std::unique_ptr<PreferencesStore> store)
{
  g_preferences = std::move(store);
}

AppBadge &badge()
{
  if (!g_badge)
    g_badge = std::make_unique<LinuxAppBadge>();
  return *g_badge;
}

void setBadge(std::unique_ptr<AppBadge> badge)
{
  g_badge = std::move(badge);
}

void release()
{
  g_preferences.reset();
  g_badge.reset();
}

} // namespace Platform
