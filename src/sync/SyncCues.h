// The times of the cue content of a Sync record (helpers/CueContent): read,
// moved and rescaled. Only times are ever rewritten, so the content keeps
// its encoding.
#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

namespace SyncCues {

struct Span
{
  qint64 iStartMs = 0;  // earliest start of all cues
  qint64 iStopMs = 0;   // latest end of all cues
  int iCues = 0;
};

// The earliest start and the latest end of the cues; 0 and 0 without cues.
Span Extremes(const QByteArray &content, const QByteArray &delimiter);

// Every cue moved by deltaMs (negative: earlier). A time that would leave
// 00:00:00,000 to 99:59:59,999 is held at that edge, so that no cue ever
// gets an empty time.
QByteArray Shift(const QByteArray &content, const QByteArray &delimiter, qint64 deltaMs);

// Every time multiplied by factor and rounded to the nearest millisecond
// (halves away from zero); none when a time would leave the range of time
// texts, so that nothing is half converted.
std::optional<QByteArray> Rescale(const QByteArray &content, const QByteArray &delimiter, double factor);

} // namespace SyncCues
