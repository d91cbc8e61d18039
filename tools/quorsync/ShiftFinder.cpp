// The shift search: a histogram of start differences, then exact counts.
#include "ShiftFinder.h"

#include <algorithm>

namespace ShiftFinder {

namespace {

// Differences are counted in bins of half the tolerance; a window of four
// bins spans the tolerance on either side of its middle.
constexpr qint64 kBinMs = kToleranceMs / 2;
constexpr int kWindowBins = 4;
constexpr qint64 kBins = 2 * kMaxShiftMs / kBinMs + 1;
// The best windows of the histogram that are counted exactly.
constexpr int kCandidates = 8;

qint64 binOf(qint64 difference)
{
  return (difference + kMaxShiftMs) / kBinMs;
}

// How many reference starts lie at each difference from a start.
std::vector<int> histogram(const std::vector<qint64> &starts, const std::vector<qint64> &reference)
{
  std::vector<int> bins(size_t(kBins), 0);
  for (const qint64 start : starts) {
    auto r = std::lower_bound(reference.begin(), reference.end(), start - kMaxShiftMs);
    for (; r != reference.end() && *r <= start + kMaxShiftMs; ++r)
      ++bins[size_t(binOf(*r - start))];
  }
  return bins;
}

// The middles of the windows with the highest sums.
std::vector<qint64> candidateShifts(const std::vector<int> &bins)
{
  std::vector<std::pair<int, qint64>> windows;
  int sum = 0;
  for (qint64 i = 0; i < kBins; ++i) {
    sum += bins[size_t(i)];
    if (i >= kWindowBins)
      sum -= bins[size_t(i - kWindowBins)];
    if (i >= kWindowBins - 1 && sum > 0)
      windows.emplace_back(-sum, (i + 1 - kWindowBins / 2) * kBinMs - kMaxShiftMs);
  }
  const size_t keep = std::min(windows.size(), size_t(kCandidates));
  std::partial_sort(windows.begin(), windows.begin() + qsizetype(keep), windows.end());
  std::vector<qint64> shifts;
  for (size_t i = 0; i < keep; ++i)
    shifts.push_back(windows[i].second);
  return shifts;
}

// The differences of the starts that agree with the shift: each start with
// its nearest reference start, when that lies within the tolerance.
std::vector<qint64> agreeing(const std::vector<qint64> &starts, const std::vector<qint64> &reference, qint64 shift)
{
  std::vector<qint64> differences;
  for (const qint64 start : starts) {
    const qint64 wanted = start + shift;
    const auto r = std::lower_bound(reference.begin(), reference.end(), wanted);
    qint64 best = kToleranceMs + 1;
    if (r != reference.end())
      best = *r - wanted;
    if (r != reference.begin() && wanted - *(r - 1) < qAbs(best))
      best = *(r - 1) - wanted;
    if (qAbs(best) <= kToleranceMs)
      differences.push_back(shift + best);
  }
  return differences;
}

qint64 median(std::vector<qint64> values)
{
  const auto middle = values.begin() + qsizetype(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

} // namespace

std::optional<Shift> find(std::vector<qint64> starts, std::vector<qint64> referenceStarts)
{
  if (starts.empty() || referenceStarts.empty())
    return std::nullopt;
  std::sort(starts.begin(), starts.end());
  std::sort(referenceStarts.begin(), referenceStarts.end());
  std::optional<Shift> best;
  for (const qint64 candidate : candidateShifts(histogram(starts, referenceStarts))) {
    const std::vector<qint64> differences = agreeing(starts, referenceStarts, candidate);
    if (differences.empty())
      continue;
    const qint64 shift = median(differences);
    const int count = int(agreeing(starts, referenceStarts, shift).size());
    if (!best || count > best->agreeing || (count == best->agreeing && qAbs(shift) < qAbs(best->ms)))
      best = Shift{shift, count};
  }
  const size_t shorter = std::min(starts.size(), referenceStarts.size());
  if (!best || best->agreeing < kMinAgreeing || size_t(best->agreeing) * 2 < shorter)
    return std::nullopt;
  if (qAbs(best->ms) <= kToleranceMs)
    best->ms = 0;
  return best;
}

} // namespace ShiftFinder
