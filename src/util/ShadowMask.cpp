#include "util/ShadowMask.h"

#include <vector>

namespace ShadowMask {
namespace {

// One running-sum box blur of the given half-width along a line of n values
// spaced step apart; values beyond the ends count as 0.
void boxLine(uint16_t *line, int n, int step, int half, std::vector<uint32_t> &tmp)
{
  tmp.resize(n);
  for (int i = 0; i < n; ++i)
    tmp[i] = line[i * step];
  const int width = 2 * half + 1;
  uint32_t sum = 0;
  for (int i = 0; i <= half && i < n; ++i)
    sum += tmp[i];
  for (int i = 0; i < n; ++i) {
    line[i * step] = static_cast<uint16_t>((sum + width / 2) / width);
    const int add = i + half + 1, drop = i - half;
    if (add < n)
      sum += tmp[add];
    if (drop >= 0)
      sum -= tmp[drop];
  }
}

} // namespace

QImage blurredRect(QSize size, QRect rect, int alpha, int radius)
{
  const int w = size.width(), h = size.height();
  // Values carry 8 extra bits of precision through the passes.
  std::vector<uint16_t> mask(size_t(w) * h, 0);
  const QRect inner = rect.intersected(QRect(QPoint(0, 0), size));
  for (int y = inner.top(); y <= inner.bottom(); ++y)
    std::fill_n(mask.begin() + y * w + inner.left(), inner.width(), uint16_t(alpha << 8 >> 1));

  // Three box passes on each axis approach a Gaussian; their joint reach is
  // the radius.
  const int half = std::max(1, radius / 3);
  std::vector<uint32_t> tmp;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y)
      boxLine(mask.data() + size_t(y) * w, w, 1, half, tmp);
    for (int x = 0; x < w; ++x)
      boxLine(mask.data() + x, h, w, half, tmp);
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
