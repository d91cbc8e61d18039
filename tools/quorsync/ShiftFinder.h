// Finds the single shift that brings the most cue starts of a subtitle into
// line with those of a reference: a cue agrees when a reference cue starts
// within the tolerance of its shifted start. The shift is what must be added
// to every cue time of the subtitle (a subtitle that comes late gets a
// negative shift). It counts only when at least half the cues of the shorter
// of the two, and at least three, agree: a subtitle made for another frame
// rate drifts and agrees with no single shift.
#pragma once
#include <QtGlobal>

#include <optional>
#include <vector>

namespace ShiftFinder {

inline constexpr qint64 kToleranceMs = 100;
// Shifts beyond this are not looked for.
inline constexpr qint64 kMaxShiftMs = 10 * 60 * 1000;
inline constexpr int kMinAgreeing = 3;

struct Shift
{
  qint64 ms = 0;     // 0 when the best shift lies within the tolerance of 0
  int agreeing = 0;  // the cues that agree with it
};

// The starts in milliseconds, in any order. Nothing when no shift can be
// determined.
std::optional<Shift> find(std::vector<qint64> starts, std::vector<qint64> referenceStarts);

} // namespace ShiftFinder
