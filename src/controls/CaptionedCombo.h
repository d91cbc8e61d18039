// Popups named by their captions for assistive technology. On this platform
// Qt names a combo box by its current row ("S01E01 - Arrival"), so a screen
// reader never says what the popup is for; a popup marked here keeps its
// accessible name as its name and offers its row as its value and text,
// its rows as its child list, and a change of the row as a value change.
//
//   CaptionedCombo::Mark(popEpisodes, Loc::kMetaEpisode());
#pragma once

#include <QString>

class QComboBox;

namespace CaptionedCombo {

// Names the popup by the caption and exposes it as described above.
void Mark(QComboBox *popup, const QString &caption);

} // namespace CaptionedCombo
