// The preferences' reach into the feature pages, by the page contract.
#include "preferences/PanelReach.h"

#include <QTimer>
#include <QVariant>

namespace {

FeaturePanel *Download(const PanelLookup &panels)
{
  // A null lookup counts as no page, so each reader returns its fallback.
  return panels ? panels(PageIndex(PageId::Download)) : nullptr;
}

constexpr char kHearingImpaired[] = "iPrefHI";
constexpr char kWatchFolders[] = "sPrefWatchFolders";

} // namespace

namespace PanelReach {

int WorkDelay(const PanelLookup &panels, int fallback)
{
  FeaturePanel *download = Download(panels);
  // Only the Download page's info timer is read; SetWorkDelay gives every page's timers one value,
  // so this one stands for all.
  return download ? download->tmrProcessGetInfo()->interval() : fallback;
}

void SetWorkDelay(const PanelLookup &panels, int ms)
{
  if (!panels)
    return;
  for (PageId page : kFeaturePages) {
    FeaturePanel *panel = panels(PageIndex(page));
    if (!panel)
      continue;
    panel->tmrProcessGetInfo()->setInterval(ms);
    // Only pages that have an upload timer get it set; for the others it is null.
    if (QTimer *uploads = panel->tmrProcessUploads())
      uploads->setInterval(ms);
  }
}

void RefreshDisplays(const PanelLookup &panels)
{
  if (!panels)
    return;
  for (PageId page : kFeaturePages) {
    if (FeaturePanel *panel = panels(PageIndex(page)))
      panel->UpdMetaData();
  }
}

qint64 HearingImpaired(const PanelLookup &panels)
{
  FeaturePanel *download = Download(panels);
  // A property never set gives an invalid QVariant, which converts to 0, not -1.
  return download ? download->property(kHearingImpaired).toLongLong() : -1;
}

void SetHearingImpaired(const PanelLookup &panels, qint64 choice)
{
  if (FeaturePanel *download = Download(panels))
    download->setProperty(kHearingImpaired, choice);
}

QStringList WatchFolders(const PanelLookup &panels)
{
  FeaturePanel *download = Download(panels);
  // A property never set gives an empty list.
  return download ? download->property(kWatchFolders).toStringList() : QStringList();
}

void SetWatchFolders(const PanelLookup &panels, const QStringList &folders)
{
  if (FeaturePanel *download = Download(panels))
    download->setProperty(kWatchFolders, folders);
}

} // namespace PanelReach
