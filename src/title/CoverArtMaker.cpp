/*
 * Turns a poster into a cover-art record. Make fits the poster to 500 wide, keeps a thumbnail and
 * a blurred copy, and takes the blur's average colour before darkening the blur. It then darkens
 * the blur until no channel average exceeds 100, and derives four text colours through BaseColor
 * and TextColors. Decode refuses oversized pictures, checking the header size before reading and
 * the picture after. The functions share no state.
 */
#include "title/CoverArtMaker.h"

#include "util/ImagePlay.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace CoverArtMaker {
namespace {

constexpr int kPosterWidth = 500;
constexpr int kPosterHeight = 750;
constexpr int kDarkLimit = 100;

using Histograms = std::array<std::array<qint64, 256>, 3>;

// Per channel (0 red, 1 green, 2 blue), this counts the pixels at each value 0 to 255 after
// conversion to RGB32; alpha is not counted.
Histograms histograms(const QImage &picture)
{
  Histograms h{};
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      ++h[0][qRed(row[x])];
      ++h[1][qGreen(row[x])];
      ++h[2][qBlue(row[x])];
    }
  }
  return h;
}

// The rounded average of one channel after every value lost `passes`.
int averageAfter(const std::array<qint64, 256> &histogram, qint64 pixels, int passes)
{
  qint64 sum = 0;
  // Values at or below passes would reach 0 and add nothing, so the loop starts above them.
  // Example: two pixels at 50 and two at 200, with passes 60, give sum 2*140 = 280 and an average
  // of (280+2)/4 = 70.
  for (int v = passes + 1; v < 256; ++v)
    sum += histogram[v] * (v - passes);
  // Adding half the pixel count rounds to nearest. Callers pass only non-null pictures, so pixels
  // is never zero.
  return int((sum + pixels / 2) / pixels);
}

int channelSum(const QColor &c)
{
  return c.red() + c.green() + c.blue();
}

QColor withValue(const QColor &hueAndSaturation, double value)
{
  float h = 0, s = 0, v = 0;
  hueAndSaturation.getHsvF(&h, &s, &v);
  // The clamp keeps factors such as 1.4 from pushing the value past 1.0.
  return QColor::fromHsvF(h, s, float(std::clamp(value, 0.0, 1.0)));
}

} // namespace

QImage Decode(const QByteArray &bytes)
{
  QBuffer buffer;
  buffer.setData(bytes);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  // The header size refuses a huge picture before decoding it; an invalid size defers to the check
  // after reading.
  if (size.isValid() && (size.width() > kMaxPosterSide || size.height() > kMaxPosterSide))
    return QImage();
  QImage picture = reader.read();
  if (picture.width() > kMaxPosterSide || picture.height() > kMaxPosterSide)
    return QImage();
  return picture;
}

QImage FitPoster(const QImage &picture)
{
  // A null picture passes through, and a width of exactly 500 skips scaling whatever the height.
  if (picture.isNull() || picture.width() == kPosterWidth)
    return picture;
  return ImagePlay::ScaleImage(picture, kPosterWidth, kPosterHeight);
}

QColor AverageColor(const QImage &picture)
{
  if (picture.isNull())
    return QColor(0, 0, 0);
  const Histograms h = histograms(picture);
  const qint64 pixels = qint64(picture.width()) * picture.height();
  return QColor(averageAfter(h[0], pixels, 0), averageAfter(h[1], pixels, 0), averageAfter(h[2], pixels, 0));
}

int DarkeningPasses(const QImage &picture)
{
  if (picture.isNull())
    return 0;
  const Histograms h = histograms(picture);
  const qint64 pixels = qint64(picture.width()) * picture.height();
  int passes = 0;
  // Only the histograms are re-read on each pass, and there are at most 255 passes. Example: every
  // pixel's red at 130 with the other channels under 100 stops at 30. Values clipped at zero lose
  // less, so they need more passes.
  while (passes < 255) {
    const bool tooBright = std::any_of(h.begin(), h.end(), [&](const auto &channel) {
      return averageAfter(channel, pixels, passes) > kDarkLimit;
    });
    if (!tooBright)
      break;
    ++passes;
  }
  return passes;
}

void Darken(QImage &picture, int passes)
{
  if (passes <= 0 || picture.isNull())
    return;
  // After conversion, each scanline reads as QRgb, and any alpha is kept.
  if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
    picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  const auto less = [passes](int v) { return std::max(0, v - passes); };
  for (int y = 0; y < picture.height(); ++y) {
    auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x)
      row[x] = qRgba(less(qRed(row[x])), less(qGreen(row[x])), less(qBlue(row[x])), qAlpha(row[x]));
  }
}

QColor BaseColor(const QColor &average)
{
  float h = 0, s = 0, v = 0;
  average.getHsvF(&h, &s, &v);
  // Example: a value of 0.2 becomes 0.666, and 0.9 becomes 1.0.
  const double raised = std::clamp(double(v) + 0.333, 0.666, 1.0);
  const QColor base = withValue(average, raised);
  int r = base.red(), g = base.green(), b = base.blue();
  const int sum0 = channelSum(average);
  // The test uses the average's sum, not the base's. Example: base (100,120,130), sum 350, gains
  // 17 per channel to (117,137,147), sum 401; it stops earlier if a channel reaches 255.
  if (sum0 < 200) {
    while (!(r + g + b > 399 || r > 254 || g > 254 || b > 254)) {
      ++r;
      ++g;
      ++b;
    }
  } else if (sum0 > 600) {
    // A bright average steps every channel down until the sum falls below 301 or a channel reaches
    // 0.
    while (!(r + g + b < 301 || r < 1 || g < 1 || b < 1)) {
      --r;
      --g;
      --b;
    }
  }
  return QColor(r, g, b);
}

std::array<QColor, 4> TextColors(const QColor &average, const QColor &base)
{
  // Only the base's value is used, while hue and saturation come from the average; 0.8 times 1.4
  // clamps to 1.0.
  const double value = base.valueF();
  return {withValue(average, value * 1.4), withValue(average, value * 1.1), withValue(average, value * 1.2),
          withValue(average, value * 0.8)};
}

std::shared_ptr<structCoverArt> Make(const QImage &poster)
{
  const QImage picture = FitPoster(poster);
  if (picture.isNull())
    return nullptr;
  auto art = std::make_shared<structCoverArt>();
  art->oPosterImage = picture;
  art->oPosterImageShadow = ImagePlay::MakeThumb(picture, true, 300, 600);
  art->oPosterImageBlur = ImagePlay::Blur(picture, 23, 2, 4);
  // The average is taken before Darken changes the blur in place, so the colours follow the
  // undarkened blur.
  const QColor average = AverageColor(art->oPosterImageBlur);
  Darken(art->oPosterImageBlur, DarkeningPasses(art->oPosterImageBlur));
  const std::array<QColor, 4> colors = TextColors(average, BaseColor(average));
  art->cColor1 = colors[0];
  art->cColor2 = colors[1];
  art->cColor3 = colors[2];
  art->cColor4 = colors[3];
  return art;
}

} // namespace CoverArtMaker
