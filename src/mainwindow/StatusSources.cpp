/*
 * Gathers the status recount by asking each feature page through the lookup. It sums one
 * FeaturePanel figure over chosen pages through a member-function pointer, and reads conversions
 * only from the Add to TV page, and only when that page is a ConversionPage. A missing page or an
 * empty lookup adds nothing.
 */
#include "mainwindow/StatusSources.h"

#include "pages/ConversionPage.h"
#include "pages/PageId.h"
#include "state/Globals.h"

namespace StatusSources {
namespace {

FeaturePanel *pageOf(const PanelLookup &pages, PageId page)
{
  return pages ? pages(PageIndex(page)) : nullptr;
}

qint64 sum(const PanelLookup &pages, std::initializer_list<PageId> from, qint64 (FeaturePanel::*figure)() const)
{
  qint64 total = 0;
  for (PageId page : from) {
    if (const FeaturePanel *panel = pageOf(pages, page))
      total += (panel->*figure)();
  }
  return total;
}

} // namespace

qint64 RunningHelpers(const PanelLookup &pages)
{
  qint64 total = 0;
  for (PageId page : kFeaturePages) {
    if (const FeaturePanel *panel = pageOf(pages, page))
      total += panel->RunningHelpers();
  }
  return total;
}

qint64 ActiveConversions(const PanelLookup &pages)
{
  // Null when the page is missing or is not a ConversionPage, which gives 0.
  const auto *converting = dynamic_cast<const ConversionPage *>(pageOf(pages, PageId::AddToTV));
  return converting ? converting->RunningConversions() : 0;
}

StatusCounts Gather(const PanelLookup &pages)
{
  StatusCounts counts;
  counts.iConverting = ActiveConversions(pages);
  // Conversions count as workers too: 3 helpers and 1 conversion show 4.
  counts.iWorkers = RunningHelpers(pages) + counts.iConverting;
  counts.iFound = sum(pages, {PageId::Download, PageId::Search}, &FeaturePanel::SubtitlesFound);
  counts.iSaved = sum(pages, {PageId::Download, PageId::Search}, &FeaturePanel::SubtitlesSaved);
  counts.iLoaded = sum(pages, {PageId::AddToTV, PageId::Upload, PageId::Sync}, &FeaturePanel::SubtitlesLoaded);
  counts.iMetadata = Globals::dicGlbMetaData.size();
  counts.bBusy = counts.iWorkers > 0;
  for (PageId page : kFeaturePages) {
    // Stops at the first page whose work runs; any worker already makes it busy.
    if (counts.bBusy)
      break;
    const FeaturePanel *panel = pageOf(pages, page);
    counts.bBusy = panel && panel->IsWorking();
  }
  return counts;
}

} // namespace StatusSources
