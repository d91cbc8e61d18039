// Soft shadows: a rectangle of black at a given opacity whose edge fades out
// over about a radius of pixels, as a premultiplied ARGB picture.
#pragma once
#include <QImage>
#include <QRect>

namespace ShadowMask {

QImage blurredRect(QSize size, QRect rect, int alpha, int radius);

} // namespace ShadowMask
