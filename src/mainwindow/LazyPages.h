// The feature panels on the main window's pages, each built the first time
// something asks for it: the page is shown, a file is handed or opened to it,
// the window or a test looks it up. The pages that start-up does not show
// cost nothing until then.
#pragma once

#include <array>
#include <functional>

#include "pages/PageId.h"

class FeaturePanel;
class PageHost;
class PagePanel;

class LazyPages
{
public:
  // Called once a page's panel has been made and placed on its page.
  using Built = std::function<void(int page, FeaturePanel *panel)>;

  LazyPages(PagePanel *panels, PageHost *host, Built built);

  // The page's panel, built now when it was not; null for a page without
  // one (0 to 8).
  FeaturePanel *Get(int page);
  // The page's panel if it has been built; never builds.
  FeaturePanel *Existing(int page) const;

private:
  PagePanel *oPanels;
  PageHost *pHost;
  Built fnBuilt;
  // The pages asked for once: a page whose factory gave nothing is not asked again.
  std::array<bool, kPanelPages> bAsked{};
};
