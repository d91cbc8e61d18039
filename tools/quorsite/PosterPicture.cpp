/*
 * Draws a poster for a title with QPainter and encodes it as PNG. A diagonal gradient and a ring
 * take their colours from a hue hashed from the title. The title's initials sit in the ring and
 * the full title wraps near the bottom.
 */
#include "PosterPicture.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace PosterPicture {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 444;

// A hue from the title, so that every title has its own colours and the
// application's cover colour differs from poster to poster.
int hueOf(const QString &title)
{
  // qHash with the fixed seed 7 gives a title the same hue on every run.
  return int(qHash(title, 7) % 360);
}

} // namespace

QString initials(const QString &title)
{
  static const QStringList skipped{QStringLiteral("the"), QStringLiteral("a"), QStringLiteral("an"),
                                   QStringLiteral("of")};
  QString letters;
  for (const QString &word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    // Skips "the", "a", "an" and "of" in any case, and words that start with punctuation: "The
    // Lord of the Rings" gives "LR".
    if (skipped.contains(word.toLower()) || !word.at(0).isLetterOrNumber())
      continue;
    letters += word.at(0).toUpper();
    if (letters.size() == 2)
      break;
  }
  return letters;
}

QByteArray png(const QString &title, bool square)
{
  const int height = square ? kWidth : kHeight;
  QImage image(kWidth, height, QImage::Format_RGB32);
  const int hue = hueOf(title);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // The gradient runs from the top-left to a point 90 px in at the bottom edge. It goes from light
  // and lightly saturated to dark and saturated, with the hue moved by 40.
  QLinearGradient sky(0, 0, kWidth * 0.3, height);
  sky.setColorAt(0, QColor::fromHsv(hue, 140, 230));
  sky.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 220, 60));
  painter.fillRect(image.rect(), sky);
  // The ring takes the opposite hue, partly transparent and 10 px wide, with its centre at 42% of
  // the height and a radius of 96 px.
  painter.setPen(QPen(QColor::fromHsv((hue + 180) % 360, 90, 250, 170), 10));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QPointF(kWidth / 2.0, height * 0.42), kWidth * 0.32, kWidth * 0.32);
  QFont big(QStringLiteral("DejaVu Sans"));
  big.setPixelSize(kWidth / 4);
  big.setBold(true);
  painter.setFont(big);
  painter.setPen(Qt::white);
  // The initials' box is the ring's bounding square widened to the full width, so the letters
  // centre in the ring.
  const QRectF middle(0, height * 0.42 - kWidth * 0.32, kWidth, kWidth * 0.64);
  painter.drawText(middle, Qt::AlignCenter, initials(title));
  QFont small(QStringLiteral("DejaVu Sans"));
  small.setPixelSize(20);
  painter.setFont(small);
  // The title fills a box from 80% of the height down, 12 px in from each side, wrapping at words.
  painter.drawText(QRectF(12, height * 0.8, kWidth - 24, height * 0.18), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   title);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

} // namespace PosterPicture
