// The converter's progress output, read chunk by chunk: each chunk is known
// by how it begins (never split into lines) and turned into the progress of
// its conversion: a text, a done and a total count for the bar, and the time
// remaining in ticks (1/60 s). Plain values, so a table drives them.
#pragma once
#include <QMetaType>
#include <QString>

#include <limits>

struct ConverterProgress
{
  QString sProgressTxt;     // empty until the first known chunk
  qint64 iProgressDone = 0;
  qint64 iProgressTotal = 0;
  qint64 iTicksStart = 0;   // start of the current phase
  qint64 iTicksRemaining = 0;
};

namespace ConverterChunk {

enum class Kind { None, Ffmpeg, Mp4Track, Mp4Tags, Optimizing, IsoWriting, AddingToTv };

// What no estimate can be made from (nothing counted yet).
inline constexpr qint64 kNoEstimate = std::numeric_limits<qint64>::min();

// The kind of a chunk, by its first characters (letter case ignored).
Kind Classify(const QString &chunk);

// Whether the chunk holds the converter's adding step ("osascript: Adding
// to", letter case ignored) anywhere, not only at its start: a reader that
// falls behind gets the step in one chunk with the one before it, and the
// converter has handed its copy to the TV library all the same.
bool TellsOfAdding(const QString &chunk);

// Applies the chunk to the progress at the tick counter's value `nowTicks`
// and answers its kind. AddingToTv and None leave the progress as it was.
Kind Apply(const QString &chunk, ConverterProgress &progress, qint64 nowTicks);

// The whole part of a quotient as a remaining time: kNoEstimate when it has
// no finite value in range, 0 when the rate is infinite.
qint64 RemainingTicks(double left, double rate);

// The time-remaining text of a conversion (the progress label's tip): empty
// until a progress text shows and while less than a second is left; else
// "Time Remaining: " and the whole seconds as mm:ss (hh:mm:ss from an hour).
QString TimeRemainingText(const QString &progressText, qint64 ticksRemaining);

} // namespace ConverterChunk

Q_DECLARE_METATYPE(ConverterProgress)
