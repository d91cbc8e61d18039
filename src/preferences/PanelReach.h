// What the preferences reach of the feature pages, through the page contract
// only: the work timers, the displays that depend on the colours, and the
// Download page's preference mirrors (its Qt properties "iPrefHI" and
// "sPrefWatchFolders"). A missing page is skipped.
#pragma once

#include "pages/FeaturePanel.h"

#include <QStringList>

namespace PanelReach {

// The worker delay in milliseconds: the period of the Download page's work
// timer; `fallback` without that page.
int WorkDelay(const PanelLookup &panels, int fallback);
// Sets the period of the six work timers, in the order Download, Upload (its
// request timer, then its upload timer), Sync, Add to TV, Search.
void SetWorkDelay(const PanelLookup &panels, int ms);

// Every page redraws its metadata side, Download first, then Upload, Sync,
// Add to TV and Search.
void RefreshDisplays(const PanelLookup &panels);

// The Download page's hearing-impaired choice (0 to 2); -1 without the page.
qint64 HearingImpaired(const PanelLookup &panels);
void SetHearingImpaired(const PanelLookup &panels, qint64 choice);

// The Download page's watched folders, in stored order.
QStringList WatchFolders(const PanelLookup &panels);
void SetWatchFolders(const PanelLookup &panels, const QStringList &folders);

} // namespace PanelReach
