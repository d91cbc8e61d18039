#include "mainwindow/StatusSources.h"

#include "app/Globals.h"
#include "helpers/clsMyShellAddToTV.h"
#include "helpers/clsMyShellDownload.h"
#include "helpers/clsMyShellGetMetadata.h"
#include "helpers/clsMyShellSearch.h"
#include "helpers/clsMyShellSync.h"
#include "helpers/clsMyShellUpload.h"

#include <array>

namespace StatusSources {
namespace {

using PanelLinks::Panel;

constexpr size_t kPanels = size_t(Panel::Search) + 1;

std::array<StatusPanelSource, kPanels> &panels()
{
  static std::array<StatusPanelSource, kPanels> table;
  return table;
}

template <class Fn>
auto ask(const Fn &fn) -> decltype(fn())
{
  return fn ? fn() : decltype(fn()){};
}

qint64 sum(std::initializer_list<Panel> from, std::function<qint64()> StatusPanelSource::*field)
{
  qint64 total = 0;
  for (Panel panel : from)
    total += ask(panels()[size_t(panel)].*field);
  return total;
}

} // namespace

void SetPanel(Panel panel, StatusPanelSource source)
{
  if (size_t(panel) < kPanels)
    panels()[size_t(panel)] = std::move(source);
}

void ClearPanels()
{
  panels() = {};
}

qint64 RunningHelpers()
{
  return clsMyShellDownload::ActivePids().size() + clsMyShellUpload::ActivePids().size()
         + clsMyShellSync::ActivePids().size() + clsMyShellAddToTV::ActivePids().size()
         + clsMyShellSearch::ActivePids().size() + clsMyShellGetMetadata::ActivePids().size();
}

qint64 ActiveConversions()
{
  return ask(panels()[size_t(Panel::AddToTV)].fnConverting);
}

StatusCounts Gather()
{
  StatusCounts counts;
  counts.iConverting = ActiveConversions();
  counts.iWorkers = RunningHelpers() + counts.iConverting;
  counts.iFound = sum({Panel::Download, Panel::Search}, &StatusPanelSource::fnFound);
  counts.iSaved = sum({Panel::Download, Panel::Search}, &StatusPanelSource::fnSaved);
  counts.iLoaded = sum({Panel::AddToTV, Panel::Upload, Panel::Sync}, &StatusPanelSource::fnLoaded);
  counts.iMetadata = Globals::dicGlbMetaData.size();
  counts.bBusy = counts.iWorkers > 0;
  for (Panel panel : {Panel::Download, Panel::Upload, Panel::Sync, Panel::AddToTV, Panel::Search}) {
    if (counts.bBusy)
      break;
    counts.bBusy = ask(panels()[size_t(panel)].fnWorking);
  }
  return counts;
}

} // namespace StatusSources
