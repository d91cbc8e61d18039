// Picture routines: fitting, blurring, thumbnails and the palette.
#include "common/TestMain.h"

#include "state/Globals.h"
#include "util/ImagePlay.h"

#include <QPainter>
#include <QSet>

using namespace ImagePlay;

namespace {

// Format_RGB32 has no alpha channel, so a test that finds alpha in a result shows that the routine
// converted the picture itself.
QImage filled(int w, int h, QColor color)
{
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

} // namespace

class TestImages : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase() { Globals::InitColors(); }
  void scaleImage_data();
  void scaleImage();
  void blurKeepsSizeAndSoftensEdges_data();
  void blurKeepsSizeAndSoftensEdges();
  void blurWithoutPassesOnlyShrinksAndGrows();
  void thumbSizes_data();
  void thumbSizes();
  void thumbDrawsFrameOverSoftShadow();
  void thumbOfAKnownSizeIsTheSameAgain();
  void noPictureGivesNoPicture();
  void distinctColors();
};

void TestImages::scaleImage_data()
{
  QTest::addColumn<QSize>("in");
  QTest::addColumn<QSize>("box");
  QTest::addColumn<QSize>("out");
  // 667 × 0.5 = 333.5 becomes 333. The height is truncated, not rounded to 334.
  QTest::newRow("reduced, truncated") << QSize(1000, 667) << QSize(500, 500) << QSize(500, 333);
  // Fitting also enlarges: 100 × 50 times five gives 500 × 250.
  QTest::newRow("enlarged") << QSize(100, 50) << QSize(500, 500) << QSize(500, 250);
  QTest::newRow("portrait") << QSize(500, 750) << QSize(500, 500) << QSize(333, 500);
  // 1000:1500 has the same ratio as the box 500:750, so the box is filled exactly.
  QTest::newRow("poster box") << QSize(1000, 1500) << QSize(500, 750) << QSize(500, 750);
}

void TestImages::scaleImage()
{
  QFETCH(QSize, in);
  QFETCH(QSize, box);
  QFETCH(QSize, out);
  const QImage scaled = ScaleImage(filled(in.width(), in.height(), Qt::red), box.width(), box.height());
  QCOMPARE(scaled.size(), out);
  QVERIFY(scaled.hasAlphaChannel());
  // The centre of a flat red picture stays exactly red, so scaling leaves no blend with
  // transparency there.
  QCOMPARE(scaled.pixelColor(out.width() / 2, out.height() / 2), QColor(Qt::red));
}

void TestImages::blurKeepsSizeAndSoftensEdges_data()
{
  QTest::addColumn<int>("passes");
  QTest::addColumn<int>("pattern");
  QTest::addColumn<int>("reduction");
  QTest::newRow("poster background") << 23 << 2 << 4;
  QTest::newRow("cover background") << 8 << 2 << 4;
  QTest::newRow("diagonal") << 6 << 1 << 4;
  QTest::newRow("negative pattern") << 6 << -1 << 3;
  // The rows include a negative pattern and a reduction of 0, which the row name calls full size.
  QTest::newRow("full size") << 4 << 3 << 0;
}

void TestImages::blurKeepsSizeAndSoftensEdges()
{
  QFETCH(int, passes);
  QFETCH(int, pattern);
  QFETCH(int, reduction);
  // Left half black, right half white, odd sizes not a multiple of the factor.
  QImage picture = filled(301, 451, Qt::white);
  // Columns 0 to 149 are black, so the edge lies between x = 149 and x = 150.
  QPainter(&picture).fillRect(0, 0, 150, 451, Qt::black);

  const QImage blurred = Blur(picture, passes, pattern, reduction);
  QCOMPARE(blurred.size(), picture.size());
  QVERIFY(!blurred.hasAlphaChannel());
  // Near the edge the two halves mix; far from it they stay as they were.
  const int mid = qGray(blurred.pixel(150, 225));
  // The gray value must lie well away from both 0 and 255, so the pixel on the edge is a visible
  // mix.
  QVERIFY2(mid > 40 && mid < 215, qPrintable(QString::number(mid)));
  // Gray must rise from x = 145 on the black side to x = 156 on the white side, so the blur keeps
  // the halves in order.
  QVERIFY(qGray(blurred.pixel(145, 225)) < qGray(blurred.pixel(156, 225)));
}

void TestImages::blurWithoutPassesOnlyShrinksAndGrows()
{
  const QImage picture = filled(200, 300, QColor(10, 120, 200));
  // With no passes, a flat colour survives shrinking by 4 and growing back exactly. Here 200 and
  // 300 divide by 4 into 50 and 75.
  const QImage blurred = Blur(picture, 0, 2, 4);
  QCOMPARE(blurred.size(), QSize(200, 300));
  QCOMPARE(blurred.pixelColor(100, 150), QColor(10, 120, 200));
  // A transparent picture is blurred over white.
  QImage clear(40, 40, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  QCOMPARE(Blur(clear, 3, 2, 2).pixelColor(20, 20), QColor(Qt::white));
}

void TestImages::thumbSizes_data()
{
  QTest::addColumn<QSize>("in");
  QTest::addColumn<QSize>("out");
  // Each expected size is the fitted picture plus 36 in each direction: 500 × 750 fits 264 × 396
  // inside 300 − 36 wide, giving 300 × 432.
  QTest::newRow("poster") << QSize(500, 750) << QSize(300, 432);
  // A smaller picture is enlarged to the same 264 × 396, so the thumb is the same.
  QTest::newRow("smaller poster, same thumb") << QSize(300, 450) << QSize(300, 432);
  QTest::newRow("square") << QSize(500, 500) << QSize(300, 300);
  // The height decides here: 600 − 36 = 564 rows, and 564 × 200 / 1200 = 94 columns, plus 36 gives
  // 130 × 600.
  QTest::newRow("tall") << QSize(200, 1200) << QSize(130, 600);
  // 564 × 1 / 20000 rounds to a width of 0, so no picture fits.
  QTest::newRow("too narrow to fit") << QSize(1, 20000) << QSize();
}

void TestImages::thumbSizes()
{
  QFETCH(QSize, in);
  QFETCH(QSize, out);
  // Framed and plain thumbs are expected to have the same size, so the frame uses space inside the
  // margin.
  for (bool framed : {true, false}) {
    const QImage thumb = MakeThumb(filled(in.width(), in.height(), Qt::blue), framed, 300, 600);
    if (out.isEmpty()) {
      QVERIFY(thumb.isNull());
      continue;
    }
    QCOMPARE(thumb.size(), out);
    QVERIFY(thumb.hasAlphaChannel());
  }
  // Known beforehand, without a picture.
  QCOMPARE(ThumbSize(in, 300, 600), out);
}

void TestImages::thumbDrawsFrameOverSoftShadow()
{
  const QImage framed = MakeThumb(filled(500, 750, Qt::blue), true, 300, 600);
  // Frame: the 4-pixel band from 9 to 13 around the 264 x 396 picture.
  QCOMPARE(framed.pixelColor(9, 9), QColor(Qt::white));
  QCOMPARE(framed.pixelColor(12, 200), QColor(Qt::white));
  // 13 + 264 + 3 = 280 is the last frame column and row on the far sides. 281 lies outside, as the
  // next check shows.
  QCOMPARE(framed.pixelColor(13 + 264 + 3, 13 + 396 + 3), QColor(Qt::white));
  QCOMPARE(framed.pixelColor(13, 13), QColor(Qt::blue));
  QCOMPARE(framed.pixelColor(13 + 263, 13 + 395), QColor(Qt::blue));
  QVERIFY(framed.pixelColor(13 + 264 + 4, 200) != QColor(Qt::white));

  const QImage plain = MakeThumb(filled(500, 750, Qt::blue), false, 300, 600);
  // The plain picture starts at 9, where the frame begins on a framed thumb, so the frame adds 4
  // pixels on each side.
  QCOMPARE(plain.pixelColor(9, 9), QColor(Qt::blue));
  QCOMPARE(plain.pixelColor(9 + 263, 9 + 395), QColor(Qt::blue));

  // The shadow shows below and right of the picture, fading out over about
  // 18 pixels towards the outer edge, with nothing at the far corners.
  QCOMPARE(plain.pixelColor(278, 200).red(), 0);
  // The plain picture ends at x = 272. Columns 278, 290 and 299 lie ever further into the shadow,
  // so their alpha must fall.
  const int nearEdge = plain.pixelColor(278, 200).alpha();
  const int outside = plain.pixelColor(290, 200).alpha();
  QVERIFY2(nearEdge > outside && outside > plain.pixelColor(299, 200).alpha(),
           qPrintable(QString("%1 %2").arg(nearEdge).arg(outside)));
  QVERIFY(plain.pixelColor(299, 200).alpha() < 20);
  // The bottom-left and top-right corners lie beyond the shadow's reach and must be fully
  // transparent.
  QCOMPARE(plain.pixelColor(0, 431).alpha(), 0);
  QCOMPARE(plain.pixelColor(299, 0).alpha(), 0);

  // Under a clear picture the full shadow shows: black at 60% inside.
  QImage clear(500, 750, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  const QColor inside = MakeThumb(clear, false, 300, 600).pixelColor(150, 216);
  QCOMPARE(inside.red(), 0);
  // 60% of 255 is 153. The blur's rounding is allowed 2 either way.
  QVERIFY2(qAbs(inside.alpha() - 153) <= 2, qPrintable(QString::number(inside.alpha())));
}

void TestImages::thumbOfAKnownSizeIsTheSameAgain()
{
  // The second thumb of a size draws on the kept shadow of the first.
  QImage half(420, 420, QImage::Format_ARGB32);
  half.fill(Qt::transparent);
  // The left half is half-clear red and the right half fully clear, so any error in the reused
  // shadow shows in the result.
  QPainter(&half).fillRect(0, 0, 210, 420, QColor(200, 30, 30, 128));
  const QImage first = MakeThumb(half, false, 250, 250);
  const QImage again = MakeThumb(half, false, 250, 250);
  QCOMPARE(again.format(), first.format());
  QCOMPARE(again, first);
  // Equal content but separate pixel buffers: the second thumb is not a shared copy of the first.
  QVERIFY(again.constBits() != first.constBits());
}

void TestImages::noPictureGivesNoPicture()
{
  // The bytes only begin like a GIF header, so decoding fails and gives a null image.
  const QImage notAPicture = QImage::fromData(QByteArray("GIF89a but not really a picture"));
  QVERIFY(notAPicture.isNull());
  QVERIFY(ScaleImage(notAPicture, 500, 500).isNull());
  QVERIFY(Blur(notAPicture, 23, 2, 4).isNull());
  QVERIFY(MakeThumb(notAPicture, true, 300, 600).isNull());
  // Boxes too small for any picture give none rather than a broken one.
  QVERIFY(MakeThumb(filled(10, 10, Qt::red), true, 30, 30).isNull());
  // A reduction factor larger than the picture still returns the original 3 × 3 size.
  QCOMPARE(Blur(filled(3, 3, Qt::red), 2, 2, 8).size(), QSize(3, 3));
}

void TestImages::distinctColors()
{
  const QList<QColor> colors = GetDistinctColors();
  QCOMPARE(colors.size(), 269);
  const struct { int index; QRgb rgb; } known[] = {
    {0, 0x000000}, {1, 0xFFFF00}, {2, 0x1CE6FF}, {7, 0xA30059}, {8, 0xFFDBE5},
    {15, 0x997D87}, {265, 0x00CCFF}, {266, 0x674E60}, {267, 0xFC009C}, {268, 0x92896B},
  };
  for (const auto &k : known)
    QCOMPARE(colors[k.index].rgb() & 0xFFFFFF, k.rgb);
  QSet<QRgb> seen;
  for (const QColor &c : colors) {
    QCOMPARE(c.alpha(), 255);
    seen.insert(c.rgb());
  }
  // All 269 values land in the set, so no colour repeats.
  QCOMPARE(seen.size(), 269);
}

QUOR_TEST_MAIN(TestImages)
#include "tst_images.moc"
