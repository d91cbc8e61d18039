// The metadata text of the Add-to-TV page's right side: one entry per known
// fact of the selected video's title. A movie (or series) leaves out every
// value that is "N/A" or empty; an episode's season, episode and release
// date are left out only for "N/A", so an empty one still shows its caption.
#pragma once
#include <QString>

struct structMetaData;

namespace AddToTvMetaText {

QString Text(const structMetaData &meta);

}  // namespace AddToTvMetaText
