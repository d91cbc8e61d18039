// The timing that the benchmark programs share: the median and the worst of a
// number of runs of a piece of work, in milliseconds.
#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

struct Timing
{
  double median;
  double worst;
};

// Median and worst of `runs` calls of the work, in milliseconds.
inline Timing measure(int runs, const std::function<void()> &work)
{
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer clock;
    clock.start();
    work();
    ms.push_back(clock.nsecsElapsed() / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.back()};
}
