/*
 * Holds one static table of page factories, built on first use: Register and RegisterDefault fill
 * it, and Create reads it and attaches the host to each panel it makes.
 */
#include "pages/PanelRegistry.h"

#include "pages/FeaturePanel.h"

#include <array>
#include <utility>

namespace PanelRegistry {
namespace {

struct Registry
{
  std::array<Factory, kPanelPages> factories;
  // Set only by Register, even for an empty factory, so RegisterDefault cannot later replace a
  // page that a test left empty.
  std::array<bool, kPanelPages> given{};
};

Registry &registry()
{
  static Registry r;
  return r;
}

bool isPanelPage(int page)
{
  return page >= 0 && page < kPanelPages;
}

} // namespace

void Register(PageId page, Factory factory)
{
  registry().factories[size_t(page)] = std::move(factory);
  registry().given[size_t(page)] = true;
}

void RegisterDefault(PageId page, Factory factory)
{
  if (!registry().given[size_t(page)])
    registry().factories[size_t(page)] = std::move(factory);
}

FeaturePanel *Create(int page, QWidget *parent, PageHost *host)
{
  if (!isPanelPage(page) || !registry().factories[size_t(page)])
    return nullptr;
  FeaturePanel *panel = registry().factories[size_t(page)](parent);
  if (panel)
    panel->AttachHost(host);
  return panel;
}

} // namespace PanelRegistry
