// Soft shadows: the blurred rectangle equals three plain running-sum box
// passes on every row and then every column, bit for bit, whatever shortcuts
// the blur takes.
#include "common/TestMain.h"

#include "util/ShadowMask.h"

#include <vector>

namespace {

// Every line blurred on its own, exactly as the passes are defined.
void plainBoxLine(uint16_t *line, int n, int step, int half)
{
  // A copy, so that the sums read the original values while the line is being overwritten.
  std::vector<uint32_t> in(n);
  for (int i = 0; i < n; ++i)
    in[i] = line[i * step];
  // A window of half pixels on each side of the centre: a half of 6 gives 13.
  const uint32_t width = 2 * half + 1;
  uint32_t sum = 0;
  // Pixels past the ends count as 0 while the divisor stays width, so the blur fades towards the
  // edges.
  for (int i = 0; i <= half && i < n; ++i)
    sum += in[i];
  for (int i = 0; i < n; ++i) {
    // Adding width / 2 rounds to the nearest value: with width 13, a sum of 97 gives (97 + 6) / 13
    // = 7.
    line[i * step] = uint16_t((sum + width / 2) / width);
    if (i + half + 1 < n)
      sum += in[i + half + 1];
    if (i - half >= 0)
      sum -= in[i - half];
  }
}

QImage plainBlurredRect(QSize size, QRect rect, int alpha, int radius)
{
  const int w = size.width(), h = size.height();
  std::vector<uint16_t> mask(size_t(w) * h, 0);
  const QRect inner = rect.intersected(QRect(QPoint(0, 0), size));
  for (int y = inner.top(); y <= inner.bottom(); ++y)
    for (int x = inner.left(); x <= inner.right(); ++x)
      mask[size_t(y) * w + x] = uint16_t(alpha << 8 >> 1);
  // Radius 18 gives a half of 6. Radius 2 would give 0, which is raised to 1.
  const int half = std::max(1, radius / 3);
  for (int pass = 0; pass < 3; ++pass) {
    // Each of the three passes blurs all rows, then all columns, in place.
    for (int y = 0; y < h; ++y)
      plainBoxLine(mask.data() + size_t(y) * w, w, 1, half);
    for (int x = 0; x < w; ++x)
      plainBoxLine(mask.data() + x, h, w, half);
  }
  QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out.setPixel(x, y, qRgba(0, 0, 0, std::min(255, (mask[size_t(y) * w + x] + 64) >> 7)));
  return out;
}

} // namespace

class TestShadowMask : public QObject
{
  Q_OBJECT

private slots:
  void sameAsPlainBoxPasses_data()
  {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("radius");
    QTest::newRow("poster thumb") << QSize(300, 432) << QRect(18, 18, 264, 396) << 153 << 18;
    QTest::newRow("square thumb") << QSize(300, 300) << QRect(18, 18, 264, 264) << 153 << 18;
    QTest::newRow("off centre, small radius") << QSize(61, 47) << QRect(5, 9, 30, 20) << 255 << 2;
    QTest::newRow("touches the edges") << QSize(40, 30) << QRect(0, 0, 40, 30) << 200 << 9;
    // The part outside the picture is cut away by intersected before any pass.
    QTest::newRow("reaches past the picture") << QSize(40, 30) << QRect(-10, 12, 80, 50) << 120 << 12;
    QTest::newRow("picture narrower than the box") << QSize(5, 90) << QRect(1, 10, 3, 60) << 255 << 30;
    QTest::newRow("one pixel") << QSize(1, 1) << QRect(0, 0, 1, 1) << 255 << 18;
    // The rectangle misses the picture entirely, so the whole mask stays 0.
    QTest::newRow("nothing to blur") << QSize(30, 20) << QRect(50, 50, 10, 10) << 255 << 18;
  }

  void sameAsPlainBoxPasses()
  {
    QFETCH(QSize, size);
    QFETCH(QRect, rect);
    QFETCH(int, alpha);
    QFETCH(int, radius);
    const QImage shadow = ShadowMask::blurredRect(size, rect, alpha, radius);
    QCOMPARE(shadow.format(), QImage::Format_ARGB32_Premultiplied);
    // The result must equal the plain passes pixel for pixel.
    QCOMPARE(shadow, plainBlurredRect(size, rect, alpha, radius));
  }
};

QUOR_TEST_MAIN(TestShadowMask)
#include "tst_shadowmask.moc"
