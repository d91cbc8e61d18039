// Pictures and answers shared by the tests of the right side: posters in a
// known colour, encoded and answered as the image servers send them, and the
// waits for their fetches and processing to end.
#pragma once

#include "common/LocalHttpServer.h"
#include "common/TestWait.h"
#include "services/WebFetch.h"
#include "state/Globals.h"
#include "util/structCoverArt.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QThreadPool>
#include <QtTest>

#include <memory>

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

// A poster with something to see: a gradient of the colour and a light disc.
inline QByteArray paintedPoster(const QColor &color, int width = 300, int height = 450)
{
  QImage picture(width, height, QImage::Format_RGB32);
  QPainter p(&picture);
  QLinearGradient gradient(0, 0, 0, height);
  gradient.setColorAt(0, color.lighter(160));
  gradient.setColorAt(1, color.darker(250));
  p.fillRect(picture.rect(), gradient);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 240, 200));
  p.drawEllipse(QPoint(width / 2, height / 3), width / 5, width / 5);
  p.end();
  return encoded(picture);
}

// The answer of an image server with these bytes, after a delay.
inline LocalHttpServer::Response imageAnswer(const QByteArray &bytes, int delayMs = 0)
{
  LocalHttpServer::Response r;
  r.body = bytes;
  r.contentType = "image/png";
  r.delayMs = delayMs;
  return r;
}

// Lets every poster's processing end and hands its result to the main
// thread: after it, no processing started so far can still store anything.
inline void finishPosterWork()
{
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::sendPostedEvents();
}

// Waits until every fetch has ended, then for the processing it started.
inline void settlePosters()
{
  QTRY_COMPARE_WITH_TIMEOUT(WebFetch::Underway(), 0, TestSupport::kWaitMs);
  finishPosterWork();
}

// A cover in the cache under that address, whose pictures and colours are
// told apart by their values.
inline std::shared_ptr<structCoverArt> cacheCover(const QString &address, const QColor &color)
{
  auto art = std::make_shared<structCoverArt>();
  art->oPosterImage = solid(500, 750, color);
  art->oPosterImageShadow = QImage(300, 486, QImage::Format_ARGB32_Premultiplied);
  art->oPosterImageShadow.fill(color);
  art->oPosterImageBlur = solid(500, 750, color.darker());
  art->cColor1 = QColor(250, 250, 210);
  art->cColor2 = QColor(200, 200, 160);
  art->cColor3 = QColor(220, 220, 180);
  art->cColor4 = QColor(140, 140, 110);
  Globals::dicGlbCoverArt.insert(address, art);
  return art;
}

} // namespace CoverArtTestKit
