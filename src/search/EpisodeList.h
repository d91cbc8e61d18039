// The rules of the Search page's episode popup without the popup: the text
// of an episode's row, and which row the arrows step to.
#pragma once

#include <QString>
#include <QStringList>

struct structMetaDataEpisodes;

namespace EpisodeList {

// Titles are cut to this many characters, then "...".
inline constexpr int kTitleLength = 45;

// "S01E02 - Pilot": season and episode as whole numbers of at least two
// digits (anything else counts as 0), then the title cut to 45 characters.
QString RowText(const structMetaDataEpisodes &episode);

// The nearest row before (step -1) or after (step +1) the current one
// whose tag is not empty; the current row when there is none. The
// separator's tag is empty, so it is never chosen.
int Step(const QStringList &tags, int current, int step);

} // namespace EpisodeList
