// The metadata text of a title as the right side shows it: two title lines
// and the lines of the text area, in the episode or the movie form. Values
// that read "N/A" (any case) leave their line out.
#pragma once

#include <QString>

struct structMetaData;

namespace MetaDisplayText {

// "episode" in any letter case.
bool IsEpisode(const structMetaData &meta);

// The episode title of an episode, else the year.
QString SecondTitleLine(const structMetaData &meta);

// Every line ends with "\n"; empty when every line is left out.
QString Text(const structMetaData &meta);

} // namespace MetaDisplayText
