// Reading an SRT time stamp ("01:02:03,456") into milliseconds: the one rule
// of the pages that read cue times (Add to TV, later Sync).
#pragma once

#include <QString>

namespace SrtTimeStamp {

// The latest time a cue may have: 99:59:59,999.
inline constexpr qint64 kMaxMs = 359999999;

// Hours, minutes, seconds and milliseconds, each read as the number its part
// starts with (0 for none), added up; kMaxMs at most, no lower bound. A text
// that is not three parts at ":" with two at "," in the last gives 0.
qint64 TimeStampTextToMs(const QString &text);

} // namespace SrtTimeStamp
