// Where the metadata parser starts the fetches that a new title record needs:
// its series' episode list and its poster. The fetchers live above the
// helpers; the composition root installs them at start-up. Until then the
// links are empty and nothing is fetched, so a test drives the parser alone.
#pragma once

#include <QString>

#include <functional>

namespace TitleFetchLinks {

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

} // namespace TitleFetchLinks
