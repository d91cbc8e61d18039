#include "mainwindow/SplitterLayout.h"

#include "state/KxPrefs.h"
#include "controls/KxSplitter.h"
#include "pages/PanelRegistry.h"

#include <cmath>
#include <optional>

namespace SplitterLayout {
namespace {

using PanelRegistry::kAddToTV;
using PanelRegistry::kDownload;
using PanelRegistry::kSearch;
using PanelRegistry::kSync;
using PanelRegistry::kUpload;

constexpr int kHorizontalDefault = 257;
constexpr int kBelowLeftPanelTop = 160;

KxSplitter *barOf(const PanelLookup &panels, int page, int number)
{
  FeaturePanel *panel = panels(page);
  return panel ? panel->cvsSplitter(number) : nullptr;
}

void update(const PanelLookup &panels, int page, int number)
{
  if (KxSplitter *bar = barOf(panels, page, number))
    bar->Update();
}

// The height of a built page's left panel; 0 when the page is not built.
int LeftPanelHeight(const PanelLookup &panels, int page)
{
  FeaturePanel *panel = panels(page);
  QWidget *left = panel ? panel->cvsLeftPanel() : nullptr;
  return left ? left->height() : 0;
}

// The Search panel's bar moves to where the Download panel's bar stands.
void followDownload(const PanelLookup &panels)
{
  KxSplitter *download = barOf(panels, kDownload, 1);
  KxSplitter *search = barOf(panels, kSearch, 4);
  if (download && search && search->x() != download->x()) {
    SetPosition(search, false, download->x());
    search->Update();
  }
}

} // namespace

const QList<Bar> &Bars()
{
  static const QList<Bar> bars{
    {1, kDownload, false, "iSplitter1", Bar::Centred},
    {2, kDownload, true, "iSplitter2", Bar::At257},
    {3, kUpload, false, "iSplitter3", Bar::Centred},
    {4, kSearch, false, nullptr, Bar::FollowsDownload},
    {5, kSync, true, "iSplitter5", Bar::At257},
    {6, kSync, false, "iSplitter6", Bar::Centred},
    {8, kAddToTV, true, "iSplitter8", Bar::LeftPanelLess160},
    {7, kAddToTV, true, "iSplitter7", Bar::At257},
    {9, kAddToTV, false, "iSplitter9", Bar::Centred},
  };
  return bars;
}

int Position(const KxSplitter *bar, bool horizontal)
{
  return horizontal ? bar->y() : bar->x();
}

void SetPosition(KxSplitter *bar, bool horizontal, int position)
{
  if (horizontal)
    bar->move(bar->x(), position);
  else
    bar->move(position, bar->y());
}

int DefaultPosition(const Bar &bar, int windowWidth, const PanelLookup &panels)
{
  switch (bar.rule) {
  case Bar::Centred: {
    const KxSplitter *splitter = barOf(panels, bar.page, bar.number);
    return windowWidth / 2 - (splitter ? splitter->width() : 0) / 2;
  }
  case Bar::At257: return kHorizontalDefault;
  case Bar::LeftPanelLess160: return LeftPanelHeight(panels, bar.page) - kBelowLeftPanelTop;
  case Bar::FollowsDownload: {
    const KxSplitter *download = barOf(panels, kDownload, 1);
    return download ? download->x() : windowWidth / 2;
  }
  }
  return 0;
}

void Place(const KxPrefs *prefs, int windowWidth, const PanelLookup &panels)
{
  // Two bars of one part limit each other: a bar placed while its neighbour
  // still stands at its old place may stop short. The second pass places
  // every bar against its neighbours' new places.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Bar &bar : Bars()) {
      KxSplitter *splitter = barOf(panels, bar.page, bar.number);
      if (!splitter)
        continue;
      const qint64 fallback = DefaultPosition(bar, windowWidth, panels);
      const qint64 position =
        prefs && bar.key ? prefs->LoadKey(QString::fromLatin1(bar.key), fallback) : fallback;
      SetPosition(splitter, bar.horizontal, int(position));
      splitter->Update();
    }
  }
}

namespace {

// Where a bar placed with the others (at `placedAt`) stands once it has
// followed the window to `now`: its stored position, or its default at the
// placing, moved by half of the change of size. The default below the left
// panel is measured on that panel, whose height (`leftPanelNow`, 0 when
// unknown) follows the window's whole change; nothing when it is unknown.
std::optional<qint64> FollowedPosition(const Bar &bar, const KxPrefs *prefs, const QSize &placedAt, const QSize &now,
                                       int leftPanelNow)
{
  const QString key = bar.key ? QString::fromLatin1(bar.key) : QString();
  const int grown = bar.horizontal ? now.height() - placedAt.height() : now.width() - placedAt.width();
  const qint64 shift = std::llround(double(grown) * 0.5);
  if (prefs && !key.isEmpty() && prefs->HasKey(key))
    return prefs->LoadKey(key, qint64(0)) + shift;
  if (bar.rule == Bar::At257)
    return kHorizontalDefault + shift;
  if (bar.rule == Bar::LeftPanelLess160 && leftPanelNow > 0)
    return qint64(leftPanelNow - grown) - kBelowLeftPanelTop + shift;
  return std::nullopt;
}

} // namespace

void PlacePage(int page, const KxPrefs *prefs, const QSize &placedAt, const QSize &now, const PanelLookup &panels)
{
  for (int pass = 0; pass < 2; ++pass) {
    for (const Bar &bar : Bars()) {
      KxSplitter *splitter = bar.page == page ? barOf(panels, page, bar.number) : nullptr;
      if (!splitter)
        continue;
      // A bar follows half of each change of the window's size; the defaults
      // that depend on the size are taken at the present one.
      const qint64 position =
        FollowedPosition(bar, prefs, placedAt, now, LeftPanelHeight(panels, page))
          .value_or(DefaultPosition(bar, now.width(), panels));
      SetPosition(splitter, bar.horizontal, int(position));
      splitter->Update();
    }
  }
}

void Save(KxPrefs &prefs, const PanelLookup &panels, const QSize &placedAt, const QSize &now, bool fromDefaults,
          const std::function<int(int page)> &pageHeight)
{
  for (const Bar &bar : Bars()) {
    if (!bar.key)
      continue;
    const QString key = QString::fromLatin1(bar.key);
    if (const KxSplitter *splitter = barOf(panels, bar.page, bar.number)) {
      prefs.SaveKey(key, qint64(Position(splitter, bar.horizontal)));
    } else if (const auto followed =
                 FollowedPosition(bar, fromDefaults ? nullptr : &prefs, placedAt, now, pageHeight(bar.page))) {
      prefs.SaveKey(key, *followed);
    } else {
      prefs.RemoveKey(key);
    }
  }
}

void Refit(const PanelLookup &panels)
{
  update(panels, kDownload, 1);
  update(panels, kSearch, 4);
  followDownload(panels);
  update(panels, kDownload, 2);
  update(panels, kUpload, 3);
  update(panels, kSync, 5);
  update(panels, kSync, 6);
  update(panels, kAddToTV, 7);
  update(panels, kAddToTV, 8);
  update(panels, kAddToTV, 9);
}

void RefitPage(int page, const PanelLookup &panels)
{
  static const QList<QList<int>> byPage{{1, 2}, {3}, {5, 6}, {7, 8, 9}};
  if (page < 0 || page >= byPage.size())
    return;
  for (int number : byPage[page])
    update(panels, page, number);
}

} // namespace SplitterLayout
