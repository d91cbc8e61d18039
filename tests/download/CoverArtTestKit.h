// Pictures and answers shared by the tests of the right side: solid
// posters in a known colour, encoded as the image servers send them.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

namespace CoverArtTestKit {

inline QImage solid(int width, int height, const QColor &color)
{
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(color);
  return picture;
}

inline QByteArray encoded(const QImage &picture, const char *format = "PNG")
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, format);
  return bytes;
}

inline QByteArray poster(const QColor &color, int width = 300, int height = 450)
{
  return encoded(solid(width, height, color));
}

} // namespace CoverArtTestKit
