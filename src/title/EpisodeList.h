// The episode popup of a title side (the Search page, the Add-to-TV details
// pane): the series row, a separator and a row per known episode of the
// series; the text of an episode's row, which row the arrows step to, and
// which ids to ask for ahead.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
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

// Gives the popup its rows: the series row (its title cut to 45 characters,
// the series id as its tag), a separator, then a row per episode of the
// series in the order the lookups delivered them (the episode's id as its
// tag); the first row whose tag isChosen is chosen (the separator's tag
// reads as the empty text), none when no tag is.
// Rows and choice that are there already stay untouched.
void Fill(QComboBox *popup, const QString &seriesTitle, const QString &series,
          const std::function<bool(const QString &tag)> &isChosen);
// The list the popup opens is at least as wide as its longest row, so that
// every row reads whole; the closed popup keeps its own width.
void WidenOpenedList(QComboBox *popup);

// The ids of the series' known episodes, then the series itself.
QStringList SeriesIds(const QString &series);

} // namespace EpisodeList
