// The desktop services in use. By default the Linux implementations, created
// on first use; tests install recording fakes in their place.
#pragma once

#include <functional>
#include <memory>

class AppBadge;
class PreferencesStore;

namespace Platform {

PreferencesStore &preferences();
void setPreferences(std::unique_ptr<PreferencesStore> store);

AppBadge &badge();
void setBadge(std::unique_ptr<AppBadge> badge);
// What badge() makes when none was set: the application installs its window
// badge here; without one the badge is silent.
void setBadgeFactory(std::function<std::unique_ptr<AppBadge>()> factory);

// Releases the services (the preferences store writes what is pending); called
// at the end of the run, before the application object goes.
void release();

} // namespace Platform
