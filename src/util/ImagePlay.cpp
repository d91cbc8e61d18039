#include "util/ImagePlay.h"

#include "state/Globals.h"
#include "util/ShadowMask.h"

#include <QMutex>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstring>

namespace ImagePlay {
namespace {

constexpr int kShadowMargin = 18;   // on every side of the scaled picture
constexpr int kPictureInset = 9;    // from the top-left corner
constexpr int kFramePen = 4;
constexpr int kShadowGrey = 0x66;
constexpr int kShadowRadius = 18;
constexpr qreal kOverlayOpacity = 128.0 / 255.0; // a mask of grey 0x7F7F7F

QImage smoothScaled(const QImage &picture, int width, int height)
{
  return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// An opaque copy: what shows through transparent parts is white.
QImage opaqueScaled(const QImage &picture, int width, int height)
{
  QImage out(width, height, QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRect(0, 0, width, height), picture);
  return out;
}

// The picture's size fitted into maxWidth x maxHeight, keeping its aspect
// ratio (rounded down); an empty size when that gives no pixel or more than a
// picture may have.
QSize fittedSize(const QSize &picture, qint64 maxWidth, qint64 maxHeight)
{
  if (picture.isEmpty())
    return QSize();
  const double ratio = std::min(double(maxHeight) / picture.height(), double(maxWidth) / picture.width());
  const auto width = static_cast<qint64>(picture.width() * ratio);
  const auto height = static_cast<qint64>(picture.height() * ratio);
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
    return QSize();
  return QSize(int(width), int(height));
}

// The last shadow built, shared by every thread; replaced only by a complete
// one. A shadow is black at varying opacity, so its opacities alone are kept
// (a quarter of the memory); each call gets a picture of its own to draw on.
QMutex shadowLock;
QImage cachedShadow;

QImage shadowFor(int width, int height)
{
  {
    QMutexLocker lock(&shadowLock);
    if (cachedShadow.width() == width && cachedShadow.height() == height)
      return cachedShadow.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  const QRect inner(kShadowMargin, kShadowMargin, width - 2 * kShadowMargin,
                    height - 2 * kShadowMargin);
  // Black at the opacity that a grey mask of 0x66 gives, blurred outwards.
  QImage shadow = ShadowMask::blurredRect(QSize(width, height), inner, 255 - kShadowGrey,
                                          kShadowRadius);
  const QImage opacities = shadow.convertToFormat(QImage::Format_Alpha8);
  QMutexLocker lock(&shadowLock);
  cachedShadow = opacities;
  return shadow;
}

} // namespace

QImage ScaleImage(const QImage &picture, qint64 maxWidth, qint64 maxHeight)
{
  if (picture.isNull())
    return QImage();
  const QSize size = fittedSize(picture.size(), maxWidth, maxHeight);
  if (size.isEmpty())
    return QImage();
  return smoothScaled(picture, size.width(), size.height())
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Blur(const QImage &picture, int passes, int pattern, int reduction)
{
  if (picture.isNull())
    return QImage();
  const int w = picture.width(), h = picture.height();
  if (reduction == 0)
    reduction = 1;
  reduction = std::abs(reduction);
  // A picture smaller than the factor is blurred at one pixel on that axis.
  const int sw = std::max(1, w / reduction), sh = std::max(1, h / reduction);

  QImage work = opaqueScaled(picture, sw, sh);
  QImage overlay(sw, sh, QImage::Format_RGB32);
  const bool diagonal = pattern == 0 || pattern == 1;
  {
    QPainter p(&work);
    p.setOpacity(kOverlayOpacity);
    for (int k = passes; k >= 1; --k) {
      const std::array<QPoint, 4> shifts = diagonal
          ? std::array{QPoint(-k, -k), QPoint(-k, k), QPoint(k, k), QPoint(k, -k)}
          : std::array{QPoint(-k, 0), QPoint(k, 0), QPoint(0, -k), QPoint(0, k)};
      for (const QPoint &shift : shifts) {
        std::memcpy(overlay.bits(), work.constBits(), work.sizeInBytes());
        p.drawImage(shift, overlay);
      }
    }
  }
  QImage result(w, h, QImage::Format_RGB32);
  QPainter p(&result);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRect(0, 0, w, h), work);
  return result;
}

namespace {
// The shadow's margin on both sides of a thumbnail.
constexpr int kThumbEdge = 2 * kShadowMargin;

// The picture's size inside a thumbnail of at most maxWidth x maxHeight,
// its shadow around it; empty where no thumbnail can be made.
QSize thumbPictureSize(const QSize &picture, qint64 maxWidth, qint64 maxHeight)
{
  return fittedSize(picture, maxWidth - kThumbEdge, maxHeight - kThumbEdge);
}
} // namespace

QSize ThumbSize(const QSize &picture, qint64 maxWidth, qint64 maxHeight)
{
  const QSize size = thumbPictureSize(picture, maxWidth, maxHeight);
  return size.isEmpty() ? QSize() : size + QSize(kThumbEdge, kThumbEdge);
}

QImage MakeThumb(const QImage &picture, bool framed, qint64 maxWidth, qint64 maxHeight)
{
  if (picture.isNull())
    return QImage();
  const QSize size = thumbPictureSize(picture.size(), maxWidth, maxHeight);
  if (size.isEmpty())
    return QImage();
  const int sw = size.width(), sh = size.height();
  const QImage scaled = smoothScaled(picture, sw, sh);
  const int width = sw + kThumbEdge, height = sh + kThumbEdge;

  QImage thumb = shadowFor(width, height);
  QPainter p(&thumb);
  if (framed) {
    // A 4-pixel band just around the picture: the pen is centred on the line.
    QPen pen(Globals::cGlbColorWhite);
    pen.setWidth(kFramePen);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const qreal half = kFramePen / 2.0;
    p.drawRect(QRectF(kPictureInset + half, kPictureInset + half, sw + kFramePen, sh + kFramePen));
    p.drawImage(kPictureInset + kFramePen, kPictureInset + kFramePen, scaled);
  } else {
    p.drawImage(kPictureInset, kPictureInset, scaled);
  }
  return thumb;
}

} // namespace ImagePlay
