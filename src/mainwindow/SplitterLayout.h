// The nine splitter bars of the feature panels: where each stands by default,
// its stored position, and their following of the window's size. Vertical
// bars are placed by their left edge, horizontal bars by their top edge. The
// Search panel's bar has no position of its own: it stands where the Download
// panel's main bar stands.
#pragma once

#include <functional>

#include "pages/FeaturePanel.h"

#include <QList>
#include <QSize>

class KxPrefs;
class KxSplitter;

namespace SplitterLayout {

struct Bar
{
  int number;        // cvsSplitter<number>
  int page;          // the panel's page
  bool horizontal;
  const char *key;   // the preference; null for the Search panel's bar
  enum Rule { Centred, At257, LeftPanelLess160, FollowsDownload } rule;
};

// The bars in the order they are placed: 1, 2, 3, 4, 5, 6, 8, 7, 9.
const QList<Bar> &Bars();

// The position a bar takes by default in a window of that width.
int DefaultPosition(const Bar &bar, int windowWidth, const PanelLookup &panels);

// Places every bar at its stored position (its default when none is
// stored, or when prefs is null), each followed by its Update.
void Place(const KxPrefs *prefs, int windowWidth, const PanelLookup &panels);

// Places the bars of one page built after the others were placed (at the
// content size `placedAt`): each stands where it would stand had it been
// placed with them (at its stored position, or its default when none is
// stored or prefs is null) and followed the window's size since (`now`).
void PlacePage(int page, const KxPrefs *prefs, const QSize &placedAt, const QSize &now, const PanelLookup &panels);

// Stores the position of every bar that has a key. A bar of a page not
// built in this run is stored where it would stand had its page been built
// (`PlacePage`): its stored position (none with `fromDefaults`, after a
// reset of the layout) or its default, moved by half of the window's change
// of size since `placedAt`. The page's left panel fills its page, whose
// height `pageHeight` gives; a default that follows the window by itself is
// left unstored.
void Save(KxPrefs &prefs, const PanelLookup &panels, const QSize &placedAt, const QSize &now, bool fromDefaults,
          const std::function<int(int page)> &pageHeight);

// After a change of the window's size: every bar follows it, whatever page
// shows, and the Search panel's bar stays with the Download panel's.
void Refit(const PanelLookup &panels);

// The bars of one page follow the window's size, in their order.
void RefitPage(int page, const PanelLookup &panels);

// A bar's position and its move.
int Position(const KxSplitter *bar, bool horizontal);
void SetPosition(KxSplitter *bar, bool horizontal, int position);

} // namespace SplitterLayout
