/*
 * Keeps one instance of each desktop service in a guarded slot, made on first use. The preferences
 * default to a JSON store at the default path, and the badge to what the installed factory makes,
 * or else a silent one. Setting a service destroys the one it replaces.
 */
#include "platform/Platform.h"

#include "platform/JsonPreferencesStore.h"
#include "platform/AppBadge.h"
#include "platform/ServiceSlot.h"

#include <functional>

namespace Platform {
namespace {
ServiceSlot<PreferencesStore> g_preferences;
ServiceSlot<AppBadge> g_badge;
std::function<std::unique_ptr<AppBadge>()> g_badgeFactory;

// Where no window shows a badge (a program without widgets), it is silent.
class SilentBadge : public AppBadge
{
public:
  void setBadgeLabel(const QString &) override {}
  void requestAttention() override {}
  bool isActive() const override { return false; }
  bool isHidden() const override { return true; }
};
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
  return g_badge.get([]() -> std::unique_ptr<AppBadge> {
    // The factory is consulted only when the slot is empty, so it must be installed before the
    // first badge() call to matter.
    if (g_badgeFactory)
      return g_badgeFactory();
    return std::make_unique<SilentBadge>();
  });
}

void setBadge(std::unique_ptr<AppBadge> badge)
{
  g_badge.set(std::move(badge));
}

void setBadgeFactory(std::function<std::unique_ptr<AppBadge>()> factory)
{
  g_badgeFactory = std::move(factory);
}

void release()
{
  g_preferences.set(nullptr);
  g_badge.set(nullptr);
}

} // namespace Platform
