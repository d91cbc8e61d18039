#include "mainwindow/PanelRegistry.h"

#include "download/cntDownload.h"
#include "mainwindow/FeaturePanel.h"

#include <array>
#include <utility>

namespace PanelRegistry {
namespace {

struct Registry
{
  std::array<Factory, kPanelPages> factories;
  std::array<bool, kPanelPages> given{};
  bool applicationPanelsAdded = false;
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

// Registers the application's panel of a page unless the page has a factory.
void registerDefault(int page, Factory factory)
{
  if (!registry().given[size_t(page)])
    registry().factories[size_t(page)] = std::move(factory);
}

} // namespace

void Register(int page, Factory factory)
{
  if (!isPanelPage(page))
    return;
  registry().factories[size_t(page)] = std::move(factory);
  registry().given[size_t(page)] = true;
}

void RegisterApplicationPanels()
{
  if (std::exchange(registry().applicationPanelsAdded, true))
    return;
  // The feature panels join here as they are built.
  registerDefault(kDownload, [](QWidget *page) { return new cntDownload(page); });
}

FeaturePanel *Create(int page, QWidget *parent)
{
  RegisterApplicationPanels();
  if (!isPanelPage(page) || !registry().factories[size_t(page)])
    return nullptr;
  return registry().factories[size_t(page)](parent);
}

} // namespace PanelRegistry
