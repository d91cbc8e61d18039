// Picture routines for posters and cover art. Every routine takes and gives
// QImage, so worker threads may call them; a null image stands for "no
// picture" and gives a null image back.
#pragma once
#include <QColor>
#include <QImage>
#include <QList>

namespace ImagePlay {

// Fits the picture into maxWidth x maxHeight, keeping its aspect ratio;
// small pictures are enlarged. The result has an alpha channel.
QImage ScaleImage(const QImage &picture, qint64 maxWidth, qint64 maxHeight);

// A cheap blur: the picture shrunk by reduction (0 means 1), blended with
// shifted copies of itself in passes from passes down to 1 pixel (pattern 0
// or 1 shifts diagonally, any other value horizontally and vertically), and
// scaled back. The result is opaque and of the picture's size.
QImage Blur(const QImage &picture, int passes, int pattern, int reduction);

// A thumbnail fitted into maxWidth x maxHeight: the picture scaled into the
// box less 36 pixels, over a soft drop shadow, with a white 4-pixel frame
// when framed. The result has an alpha channel and is 36 pixels larger than
// the scaled picture on each axis.
QImage MakeThumb(const QImage &picture, bool framed, qint64 maxWidth, qint64 maxHeight);

// The size of MakeThumb's result for a picture of this size, known without
// the picture; an empty size where MakeThumb gives a null image.
QSize ThumbSize(const QSize &picture, qint64 maxWidth, qint64 maxHeight);

// The 269 palette colours in their fixed order; a new list on every call.
QList<QColor> GetDistinctColors();

} // namespace ImagePlay
