// The one identity of a feature page: its place on the main window's page
// panel. Pages 5 to 8 of the panel exist and hold no feature page.
#pragma once

enum class PageId : int { Download = 0, Upload = 1, Sync = 2, AddToTV = 3, Search = 4 };

// Pages that may hold a feature page, and all pages of the page panel.
inline constexpr int kPanelPages = 5;
inline constexpr int kPageCount = 9;

// The page panel's index of a page.
constexpr int PageIndex(PageId page)
{
  return static_cast<int>(page);
}

// The feature pages in the order in which they are driven and refreshed.
inline constexpr PageId kFeaturePages[] = {PageId::Download, PageId::Upload, PageId::Sync, PageId::AddToTV,
                                           PageId::Search};
