// Which feature panel each page of the main window holds. A panel's folder
// registers a factory for its page; the main window asks for the panels when
// it builds its pages, and a page without a factory stays empty.
//
//   PanelRegistry::Register(PanelRegistry::kDownload,
//                           [](QWidget *page) { return new cntDownload(page); });
#pragma once

#include <functional>

class FeaturePanel;
class QWidget;

namespace PanelRegistry {

// The pages of the feature panels; pages 5 to 8 hold none.
enum Page { kDownload = 0, kUpload = 1, kSync = 2, kAddToTV = 3, kSearch = 4 };
inline constexpr int kPanelPages = 5;
inline constexpr int kPageCount = 9;

using Factory = std::function<FeaturePanel *(QWidget *parent)>;

// Sets the factory of a page (0 to 4), replacing the one it had; an empty
// factory leaves the page empty.
void Register(int page, Factory factory);

// A new panel for the page, or null when the page has none. The application's
// own panels are registered on the first call; pages given a factory before
// keep it.
FeaturePanel *Create(int page, QWidget *parent);

// Registers the application's feature panels on the pages that have no
// factory yet. Each panel adds its line here when it is built.
void RegisterApplicationPanels();

} // namespace PanelRegistry
