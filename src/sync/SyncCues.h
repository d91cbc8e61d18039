// Work on the cue content of a Sync record: the "dump" answer's lines as
// bytes, one "subtitle" record per cue (number, start, end, text lines), the
// cue text in the file's own bytes. Times are the only fields rewritten, so
// the content keeps its encoding.
#pragma once

#include <QByteArray>
#include <QList>

namespace SyncCues {

struct Span
{
  qint64 iStartMs = 0;  // earliest start of all cues
  qint64 iStopMs = 0;   // latest end of all cues
  int iCues = 0;
};

// The earliest start and the latest end of the cues (records of at least
// four fields); 0 and 0 without cues.
Span Extremes(const QByteArray &content, const QByteArray &delimiter);

// Every cue moved by deltaMs (negative: earlier): lines that are no cue
// records are dropped, numbers and text lines kept as they are. A time that
// would leave 00:00:00,000 to 99:59:59,999 is held at that edge, so that no
// cue ever gets an empty time.
QByteArray Shift(const QByteArray &content, const QByteArray &delimiter, qint64 deltaMs);

} // namespace SyncCues
