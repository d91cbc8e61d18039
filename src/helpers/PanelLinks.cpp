/*
 * Keeps one slot per panel in each of four function-local tables, filled by the Set functions and
 * read by the Run and RefreshAfter functions. Each setter replaces its slot; each runner copies
 * the table, or the one link it needs, before calling, so a link that joins, leaves or replaces
 * itself during a pass changes only later passes.
 */
#include "helpers/PanelLinks.h"

#include <array>

namespace PanelLinks {
namespace {

// One slot per Panel value, which holds as long as StatusBar stays the last enumerator.
constexpr size_t kPanels = size_t(Panel::StatusBar) + 1;

struct MetaRefresh
{
  RefreshTest test;
  std::function<void()> refresh;
};

std::array<std::function<void()>, kPanels> &drivers()
{
  // Built on first use, so a panel may join before or after any other static is set up.
  static std::array<std::function<void()>, kPanels> table;
  return table;
}

std::array<MetaRefresh, kPanels> &refreshes()
{
  static std::array<MetaRefresh, kPanels> table;
  return table;
}

struct PosterRefresh
{
  std::function<bool()> test;
  std::function<void()> refresh;
};

std::array<PosterRefresh, kPanels> &posterRefreshes()
{
  static std::array<PosterRefresh, kPanels> table;
  return table;
}

std::array<std::function<void(const QString &)>, kPanels> &episodeRefreshes()
{
  static std::array<std::function<void(const QString &)>, kPanels> table;
  return table;
}

} // namespace

void SetQueueDriver(Panel panel, std::function<void()> driver)
{
  drivers()[size_t(panel)] = std::move(driver);
}

void RunQueueDrivers()
{
  const auto table = drivers();  // a driver may join or leave while they run
  // The Search and StatusBar drivers may be stored but are never run here.
  for (Panel panel : {Panel::Download, Panel::Upload, Panel::Sync, Panel::AddToTV})
    Call(table[size_t(panel)]);
}

void SetMetaRefresh(Panel panel, RefreshTest test, std::function<void()> refresh)
{
  refreshes()[size_t(panel)] = {std::move(test), std::move(refresh)};
}

void RefreshAfterMeta(const QString &lastStoredId)
{
  const auto table = refreshes();
  for (const MetaRefresh &entry : table) {
    // An entry whose refresh is empty is skipped by Call even when its test passes.
    if (!entry.test || entry.test(lastStoredId))
      Call(entry.refresh);
  }
}

void SetPosterRefresh(Panel panel, std::function<bool()> test, std::function<void()> refresh)
{
  posterRefreshes()[size_t(panel)] = {std::move(test), std::move(refresh)};
}

void RefreshAfterPoster()
{
  const auto table = posterRefreshes();
  for (const PosterRefresh &entry : table) {
    if (!entry.test || entry.test())
      Call(entry.refresh);
  }
}

void SetEpisodesRefresh(Panel panel, std::function<void(const QString &)> refresh)
{
  episodeRefreshes()[size_t(panel)] = std::move(refresh);
}

void RefreshAfterEpisodes(const QString &seriesId)
{
  // No screen link, or no panel shown, means no rebuild at all.
  const std::optional<Panel> shown = fnPanelOnScreen ? fnPanelOnScreen() : std::nullopt;
  if (!shown)
    return;
  const auto refresh = episodeRefreshes()[size_t(*shown)];
  Call(refresh, seriesId);
}

} // namespace PanelLinks
