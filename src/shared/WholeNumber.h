// A number read from outside (a helper's answer, the catalogue) as a whole
// number: cut toward zero, and none when it is not finite or no qint64 holds
// it, which counts as a malformed value instead of an overflow.
#pragma once

#include <QtGlobal>

#include <cmath>
#include <optional>

inline std::optional<qint64> WholeNumber(double value)
{
  // The largest doubles below 2^63 in size; anything beyond does not fit.
  constexpr double kLimit = 9.2e18;
  const double whole = std::trunc(value);
  if (!std::isfinite(whole) || whole > kLimit || whole < -kLimit)
    return std::nullopt;
  return qint64(whole);
}
