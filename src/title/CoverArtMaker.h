// The cover art of one poster: the poster fitted into 500 x 750, a framed
// thumbnail with a shadow, a blurred and darkened background, and four text
// colours taken from the poster's average colour. Pure picture work on
// values: safe on any thread.
#pragma once

#include "util/structCoverArt.h"

#include <QByteArray>
#include <QColor>
#include <QImage>

#include <array>
#include <memory>

namespace CoverArtMaker {

// Posters larger than this on either side are not decoded.
inline constexpr int kMaxPosterSide = 10000;

// The picture the bytes hold; null when they hold none (or one too large).
QImage Decode(const QByteArray &bytes);

// A picture exactly 500 wide stays as it is; any other is scaled by
// min(750 / height, 500 / width), truncated to whole pixels.
QImage FitPoster(const QImage &picture);

// The area average of the picture, each channel rounded to a whole number.
QColor AverageColor(const QImage &picture);

// How many times every channel of every pixel must lose 1 (stopping at 0)
// before no channel of the picture's average exceeds 100.
int DarkeningPasses(const QImage &picture);

// Every channel of every pixel less `passes`, stopping at 0; transparency
// stays.
void Darken(QImage &picture, int passes);

// The base colour of the text colours: the average's hue and saturation at
// a value raised by 0.333 into 0.666 to 1.0, then brightened for a dark
// poster (channel sum of the average below 200) or dimmed for a bright one
// (above 600).
QColor BaseColor(const QColor &average);

// cColor1 to cColor4: the average's hue and saturation at the base's value
// times 1.4, 1.1, 1.2 and 0.8 (at most 1.0).
std::array<QColor, 4> TextColors(const QColor &average, const QColor &base);

// The complete cover-art record of a decoded poster; null for a null picture.
std::shared_ptr<structCoverArt> Make(const QImage &poster);

} // namespace CoverArtMaker
