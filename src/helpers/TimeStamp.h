// Cue times of subtitle answers: the text HH:MM:SS,mmm and whole
// milliseconds. Reading is lenient (any part may have any length and value,
// a fraction adds its share) and caps at the last time that has a text;
// writing gives the text only for 0 to 359,999,999 ms. Every reader and
// writer of cue times goes through these two, so that all pages agree.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace TimeStamp {

// The last time that has a text: 99:59:59,999.
inline constexpr qint64 kMaxMs = 359999999;

// Milliseconds of a time text; 0 for a text without the shape (three parts
// at ":", the last two pieces at ",") and for one whose sum leaves the
// 64-bit range, never above kMaxMs (the written form included).
qint64 TextToMs(QStringView text);

// The same reading of a time text held as Latin-1 bytes (the cue times of
// a dump answer), without building a string for the usual written form.
qint64 TextToMs(QByteArrayView text);

// The text of a time; empty below 0 and above kMaxMs.
QString MsToText(qint64 ms);

// The same text as Latin-1 bytes appended to `out`; nothing below 0 and
// above kMaxMs.
void AppendText(QByteArray &out, qint64 ms);

} // namespace TimeStamp
