// Cue times of subtitle answers: the text HH:MM:SS,mmm and whole
// milliseconds. Reading is lenient (any part may have any length and value,
// a fraction adds its share) and caps at the last time that has a text;
// writing gives the text only for 0 to 359,999,999 ms. Every reader and
// writer of cue times goes through these two, so that all pages agree.
#pragma once

#include <QString>

namespace TimeStamp {

// The last time that has a text: 99:59:59,999.
inline constexpr qint64 kMaxMs = 359999999;

// Milliseconds of a time text; 0 for a text without the shape (three parts
// at ":", the last two pieces at ","), never above kMaxMs.
qint64 TextToMs(QStringView text);

// The text of a time; empty below 0 and above kMaxMs.
QString MsToText(qint64 ms);

} // namespace TimeStamp
