// Where the status bar's recount reads its figures: the running requests of
// the six counted runners (not the log-in and relaunch runners), and what each
// feature panel reports of itself. A panel joins when it is built:
//
//   StatusSources::SetPanel(PanelLinks::Panel::Download, {
//       .fnFound = [this] { return qint64(oSubList.size()); },
//       .fnSaved = [this] { return iSubsSaved; },
//       .fnWorking = [this] { return tmrProcessGetInfo->isActive(); }});
//   StatusSources::SetPanel(PanelLinks::Panel::AddToTV, {
//       .fnLoaded = [this] { return qint64(oMetaDataSubs.size()); },
//       .fnWorking = [this] { return tmrProcessGetInfo->isActive(); },
//       .fnConverting = [this] { return iActiveConversions; }});
//
// A panel that has not joined counts 0 and is idle.
#pragma once

#include "helpers/PanelLinks.h"
#include "mainwindow/StatusCounts.h"

#include <functional>

struct StatusPanelSource
{
  std::function<qint64()> fnFound{};       // subtitles found (Download, Search)
  std::function<qint64()> fnSaved{};       // subtitles saved (Download, Search)
  std::function<qint64()> fnLoaded{};      // subtitles loaded (Upload, Sync, Add to TV)
  std::function<bool()> fnWorking{};       // the panel's work timer is on
  std::function<qint64()> fnConverting{};  // running conversions (Add to TV)
};

namespace StatusSources {

// Joins or replaces a feature panel's source (the status bar's slot is ignored).
void SetPanel(PanelLinks::Panel panel, StatusPanelSource source);
// Forgets every panel's source.
void ClearPanels();

// Running helper processes of the Download, Upload, Sync, Add to TV, Search
// and metadata runners.
qint64 RunningHelpers();
// Running conversions as the Add-to-TV panel last counted them; 0 until it joins.
qint64 ActiveConversions();

// Every figure of the recount, read before anything on screen changes.
StatusCounts Gather();

} // namespace StatusSources
