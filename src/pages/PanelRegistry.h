// Which feature panel each page of the main window holds. A panel's folder
// registers a factory for its page; the main window asks for the panels when
// it builds its pages, and a page without a factory stays empty.
//
//   PanelRegistry::Register(PageId::Download,
//                           [](QWidget *page) { return new cntDownload(page); });
//
// The composition root registers the application's panels at start-up; a
// test registers fakes in their place.
#pragma once

#include "pages/PageId.h"

#include <functional>

class FeaturePanel;
class PageHost;
class QWidget;

namespace PanelRegistry {

// Page numbers of the page panel, for the window's loops over its pages.
inline constexpr int kDownload = PageIndex(PageId::Download);
inline constexpr int kUpload = PageIndex(PageId::Upload);
inline constexpr int kSync = PageIndex(PageId::Sync);
inline constexpr int kAddToTV = PageIndex(PageId::AddToTV);
inline constexpr int kSearch = PageIndex(PageId::Search);
using ::kPageCount;
using ::kPanelPages;

using Factory = std::function<FeaturePanel *(QWidget *parent)>;

// Sets the factory of a page, replacing the one it had; an empty factory
// leaves the page empty.
void Register(PageId page, Factory factory);
// Sets the factory of a page unless it has one (the application's own panels,
// which a test's factories given before keep out).
void RegisterDefault(PageId page, Factory factory);

// A new panel for the page (0 to 8) with the window's host attached, or null
// when the page has none.
FeaturePanel *Create(int page, QWidget *parent, PageHost *host);

} // namespace PanelRegistry
