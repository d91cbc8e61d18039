// The catalogue's subtitle whose timing a video's subtitles are measured
// against. The video is found as the service helper finds it: the subtitles
// made for its movie hash, else those of the title its file name names. Of
// these, the one the catalogue marks as the timing reference; without a
// mark, the first of them when they all share one sync group (one timing).
#pragma once
#include "Catalogue.h"

#include <QString>

namespace TimingReference {

// Nothing when the video has no subtitle or no clear reference; why says
// which, for the diagnostics.
const Subtitle *find(const Catalogue &catalogue, const QString &hash, const QString &videoPath, QString &why);

} // namespace TimingReference
