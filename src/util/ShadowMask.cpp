#include "util/ShadowMask.h"

#include <algorithm>
#include <vector>

namespace ShadowMask {
namespace {

// The rounded mean of a box of `width` values that add up to `sum`.
inline uint16_t boxMean(uint32_t sum, uint32_t width)
{
  return static_cast<uint16_t>((sum + width / 2) / width);
}

// One running-sum box blur of the given half-width along every row; values
// beyond the ends count as 0. A shadow is a blurred rectangle, so most rows
// equal the row above them: such a row takes the row above's result.
void blurRows(uint16_t *mask, int w, int h, int half)
{
  const uint32_t width = 2 * half + 1;
  std::vector<uint16_t> input(w);
  bool computed = false;
  for (int y = 0; y < h; ++y) {
    uint16_t *row = mask + size_t(y) * w;
    if (computed && std::equal(row, row + w, input.begin())) {
      std::copy(row - w, row, row);
      continue;
    }
    std::copy(row, row + w, input.begin());
    computed = true;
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

// The same blur down every column, worked row by row. Columns that equal the
// column to their left are blurred once and copied.
void blurColumns(uint16_t *mask, int w, int h, int half)
{
  const uint32_t width = 2 * half + 1;
  std::vector<char> sameAsLeft(w, 1);
  sameAsLeft[0] = 0;
  for (int y = 0; y < h; ++y) {
    const uint16_t *row = mask + size_t(y) * w;
    for (int x = 1; x < w; ++x)
      sameAsLeft[x] &= row[x] == row[x - 1];
  }
  std::vector<int> distinct;
  for (int x = 0; x < w; ++x) {
    if (!sameAsLeft[x])
      distinct.push_back(x);
  }
  const size_t n = distinct.size();

  // The pass's input of the distinct columns, row after row.
  std::vector<uint16_t> input(n * h);
  for (int y = 0; y < h; ++y) {
    const uint16_t *row = mask + size_t(y) * w;
    for (size_t k = 0; k < n; ++k)
      input[y * n + k] = row[distinct[k]];
  }
  std::vector<uint32_t> sums(n, 0);
  for (int y = 0; y <= half && y < h; ++y) {
    for (size_t k = 0; k < n; ++k)
      sums[k] += input[y * n + k];
  }
  for (int y = 0; y < h; ++y) {
    uint16_t *row = mask + size_t(y) * w;
    for (size_t k = 0; k < n; ++k)
      row[distinct[k]] = boxMean(sums[k], width);
    for (int x = 1; x < w; ++x) {
      if (sameAsLeft[x])
        row[x] = row[x - 1];
    }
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
  const int w = size.width(), h = size.height();
  if (w <= 0 || h <= 0)
    return QImage();
  // Values carry 8 extra bits of precision through the passes.
  std::vector<uint16_t> mask(size_t(w) * h, 0);
  const QRect inner = rect.intersected(QRect(QPoint(0, 0), size));
  for (int y = inner.top(); y <= inner.bottom(); ++y)
    std::fill_n(mask.begin() + y * w + inner.left(), inner.width(), uint16_t(alpha << 8 >> 1));

  // Three box passes on each axis approach a Gaussian; their joint reach is
  // the radius.
  const int half = std::max(1, radius / 3);
  for (int pass = 0; pass < 3; ++pass) {
    blurRows(mask.data(), w, h, half);
    blurColumns(mask.data(), w, h, half);
  }

  QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < h; ++y) {
    auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
    const uint16_t *src = mask.data() + size_t(y) * w;
    for (int x = 0; x < w; ++x) {
      const int a = std::min(255, (src[x] + 64) >> 7);
      row[x] = qRgba(0, 0, 0, a);
    }
  }
  return out;
}

} // namespace ShadowMask
