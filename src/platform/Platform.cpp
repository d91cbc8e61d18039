#include "platform/Platform.h"

#include "platform/JsonPreferencesStore.h"
#include "platform/LinuxAppBadge.h"
#include "platform/ServiceSlot.h"

namespace Platform {
namespace {
ServiceSlot<PreferencesStore> g_preferences;
ServiceSlot<AppBadge> g_badge;
}

PreferencesStore &preferences()
{
  return g_preferences.get(
    [] { return std::make_unique<JsonPreferencesStore>(JsonPreferencesStore::defaultFilePath()); });
}

void setPreferences(std::unique_ptr<PreferencesStore> store)
{
  g_preferences.set(std::move(store));
}

AppBadge &badge()
{
  return g_badge.get([] { return std::make_unique<LinuxAppBadge>(); });
}

void setBadge(std::unique_ptr<AppBadge> badge)
{
  g_badge.set(std::move(badge));
}

void release()
{
  g_preferences.set(nullptr);
  g_badge.set(nullptr);
}

} // namespace Platform
