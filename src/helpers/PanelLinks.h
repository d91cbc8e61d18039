// Where the session and the metadata parser reach the panels, the main window
// and the poster and episode fetches. Each of those joins when it is built;
// until then its link is empty and nothing is called. So the helpers do not
// depend on the windows, and a test drives them without any.
//
//   PanelLinks::SetQueueDriver(PanelLinks::Panel::Download, [this] { ProcFileDrop(); });
//   PanelLinks::SetMetaRefresh(PanelLinks::Panel::Download,
//       [this](const QString &) { return iLbxFileDropListIdx >= 0 && !bCoverShown; },
//       PanelLinks::Deferred(this, &cntDownload::UpdMetaData));
#pragma once

#include "controls/SingleActionTimer.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace PanelLinks {

// The panels, in the order in which they are driven and refreshed.
enum class Panel { Download, Upload, Sync, AddToTV, Search, StatusBar };

// One pass of a panel's queue driver (its ProcFileDrop).
void SetQueueDriver(Panel panel, std::function<void()> driver);
// Runs the drivers of Download, Upload, Sync and Add to TV once, in this
// order: after a log-in, the work that waited for the session starts.
void RunQueueDrivers();

// A panel's refresh after a "meta" answer: the refresh runs when the test,
// given the id of the last record stored (empty when none), says so. An
// empty test always passes.
using RefreshTest = std::function<bool(const QString &lastStoredId)>;
void SetMetaRefresh(Panel panel, RefreshTest test, std::function<void()> refresh);
// Runs the refreshes of every panel in the order of Panel.
void RefreshAfterMeta(const QString &lastStoredId);

// A panel's refresh after a poster was stored in the cover-art cache: the
// refresh runs when the test says so (an empty test always passes).
void SetPosterRefresh(Panel panel, std::function<bool()> test, std::function<void()> refresh);
// Runs the refreshes of every panel in the order of Panel.
void RefreshAfterPoster();

// The panel whose page the main window shows; an empty link counts as none.
inline std::function<std::optional<Panel>()> fnPanelOnScreen;
// A panel's rebuild of its episode list once a series' list is complete
// (given the series id); the panel checks itself whether the series is its.
void SetEpisodesRefresh(Panel panel, std::function<void(const QString &seriesId)> refresh);
// Runs the rebuild of the panel on screen only.
void RefreshAfterEpisodes(const QString &seriesId);

// A refresh that calls the method 50 ms later, once however often it is
// asked for meanwhile (the pending call is cancelled and scheduled anew).
template <class Obj, class Method>
std::function<void()> Deferred(Obj *target, Method method)
{
  QPointer<Obj> guard(target);
  return [guard, method] {
    if (!guard)
      return;
    SingleActionTimer::CancelCall(guard.data(), method);
    SingleActionTimer::CallLater(50, guard.data(), method);
  };
}

// Asks the main window to repaint.
inline std::function<void()> fnRepaintMainWindow;
// Asks the status bar to repaint its text (the sign-on text in it).
inline std::function<void()> fnRepaintSignonStatus;
// Starts the episode-list lookup of a series (its 7-digit id) for a season.
inline std::function<void(const QString &seriesId, const QString &season)> fnGetEpisodes;
// Starts the download of a poster picture (an http or https address).
inline std::function<void(const QString &address)> fnRequestPoster;

// Calls the link when it is set.
template <class Fn, class... Args>
void Call(const Fn &link, Args &&...args)
{
  if (link)
    link(std::forward<Args>(args)...);
}

} // namespace PanelLinks
