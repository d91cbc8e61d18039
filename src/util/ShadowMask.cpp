#include "util/ShadowMask.h"

#include <algorithm>
#include <vector>

// A shadow is a blurred rectangle: most of its rows equal the row above and
// most of its columns equal the column to their left. The passes blur each
// distinct row and column once and copy the result to its repeats, which
// gives exactly the values of blurring every line.
namespace ShadowMask {
namespace {

struct Mask
{
  int w = 0, h = 0;
  std::vector<uint16_t> values;
  // repeatsAbove[y]: row y equals row y - 1.
  std::vector<char> repeatsAbove;

  uint16_t *row(int y) { return values.data() + size_t(y) * w; }
  const uint16_t *row(int y) const { return values.data() + size_t(y) * w; }
};

// The rounded mean of a box of `width` values that add up to `sum`.
inline uint16_t boxMean(uint32_t sum, uint32_t width)
{
  return static_cast<uint16_t>((sum + width / 2) / width);
}

// One running-sum box blur of the given half-width along every row; values
// beyond the ends count as 0.
void blurRows(Mask &mask, int half)
{
  const int w = mask.w;
  const uint32_t width = 2 * half + 1;
  std::vector<uint16_t> input(w);
  for (int y = 0; y < mask.h; ++y) {
    uint16_t *row = mask.row(y);
    mask.repeatsAbove[y] = y > 0 && std::equal(row, row + w, input.begin());
    if (mask.repeatsAbove[y]) {
      std::copy(row - w, row, row);
      continue;
    }
    std::copy(row, row + w, input.begin());
    uint32_t sum = 0;
    for (int i = 0; i <= half && i < w; ++i)
      sum += input[i];
    for (int i = 0; i < w; ++i) {
      row[i] = boxMean(sum, width);
      if (i + half + 1 < w)
        sum += input[i + half + 1];
      if (i - half >= 0)
        sum -= input[i - half];
    }
  }
}

// The columns that differ from the column to their left, each with the
// number of columns from it up to the next such column.
struct Runs
{
  std::vector<int> start, length;
};

Runs columnRuns(const Mask &mask)
{
  std::vector<char> sameAsLeft(mask.w, 1);
  sameAsLeft[0] = 0;
  for (int y = 0; y < mask.h; ++y) {
    if (mask.repeatsAbove[y])
      continue;
    const uint16_t *row = mask.row(y);
    for (int x = 1; x < mask.w; ++x)
      sameAsLeft[x] &= row[x] == row[x - 1];
  }
  Runs runs;
  for (int x = 0; x < mask.w; ++x) {
    if (!sameAsLeft[x]) {
      runs.start.push_back(x);
      runs.length.push_back(1);
    } else {
      ++runs.length.back();
    }
  }
  return runs;
}

// The same blur down every column, worked row by row on the distinct columns.
void blurColumns(Mask &mask, int half)
{
  const int h = mask.h;
  const uint32_t width = 2 * half + 1;
  const Runs runs = columnRuns(mask);
  const size_t n = runs.start.size();

  // The pass's input of the distinct columns, row after row.
  std::vector<uint16_t> input(n * h);
  for (int y = 0; y < h; ++y) {
    const uint16_t *row = mask.row(y);
    for (size_t k = 0; k < n; ++k)
      input[y * n + k] = row[runs.start[k]];
  }
  std::vector<uint32_t> sums(n, 0);
  for (int y = 0; y <= half && y < h; ++y) {
    for (size_t k = 0; k < n; ++k)
      sums[k] += input[y * n + k];
  }
  for (int y = 0; y < h; ++y) {
    uint16_t *row = mask.row(y);
    for (size_t k = 0; k < n; ++k)
      std::fill_n(row + runs.start[k], runs.length[k], boxMean(sums[k], width));
    if (y + half + 1 < h) {
      for (size_t k = 0; k < n; ++k)
        sums[k] += input[(y + half + 1) * n + k];
    }
    if (y - half >= 0) {
      for (size_t k = 0; k < n; ++k)
        sums[k] -= input[(y - half) * n + k];
    }
  }
}

} // namespace

QImage blurredRect(QSize size, QRect rect, int alpha, int radius)
{
  Mask mask;
  mask.w = size.width();
  mask.h = size.height();
  if (mask.w <= 0 || mask.h <= 0)
    return QImage();
  // Values carry 8 extra bits of precision through the passes.
  mask.values.assign(size_t(mask.w) * mask.h, 0);
  mask.repeatsAbove.assign(mask.h, 0);
  const QRect inner = rect.intersected(QRect(QPoint(0, 0), size));
  for (int y = inner.top(); y <= inner.bottom(); ++y)
    std::fill_n(mask.row(y) + inner.left(), inner.width(), uint16_t(alpha << 8 >> 1));

  // Three box passes on each axis approach a Gaussian; their joint reach is
  // the radius.
  const int half = std::max(1, radius / 3);
  for (int pass = 0; pass < 3; ++pass) {
    blurRows(mask, half);
    blurColumns(mask, half);
  }

  QImage out(mask.w, mask.h, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < mask.h; ++y) {
    auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
    const uint16_t *src = mask.row(y);
    if (y > 0 && std::equal(src, src + mask.w, mask.row(y - 1))) {
      const auto *above = reinterpret_cast<const QRgb *>(out.constScanLine(y - 1));
      std::copy(above, above + mask.w, row);
      continue;
    }
    for (int x = 0; x < mask.w; ++x) {
      const int a = std::min(255, (src[x] + 64) >> 7);
      row[x] = qRgba(0, 0, 0, a);
    }
  }
  return out;
}

} // namespace ShadowMask
