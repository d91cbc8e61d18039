// The application's own pictures, loaded on first use and shared afterwards.
// A picture that cannot be loaded comes back null and is looked up again at
// the next call. The pictures are drawn for the sharpest screen (more
// pixels a point on a high-density screen) and keep their own size in
// points: measure them with deviceIndependentSize(). The five toolbar symbols are handed out as the bytes of their
// vector images (SVG), read once.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QSize>

namespace Pictures {

QImage pCaution();
QImage pEdit();
QImage pEye();
QImage pFlip();
QImage pHashSearch();
QImage pManualSearch();
QImage pReload();
QImage p05_64();
QImage p05_h_64();
QImage p06_h_64();
QImage p07_h_64();
QImage p08_h_64();
QImage p09_h_64();
QImage p10_h_64();
QImage p09_128();
QImage pCoverArtPlaceHolder();

QByteArray pDownload();
QByteArray pUpload();
QByteArray pSync();
QByteArray pTV();
QByteArray pQuit();
QByteArray pPreferences();

// The application's icon.
QIcon AppIcon();

// A picture read afresh and not kept, for a large picture that only serves
// to make a smaller one (the cover-art placeholder and its thumbnail).
QImage ReadUncached(const QString &name);

// A picture drawn with ratio pixels a point, its size in points its own.
QImage ReadForScreen(const QString &name, qreal ratio);

// The size of a picture, read from its description without drawing it.
QSize Size(const QString &name);

// The resource path of a picture asked for by name ("pEye.png", "pCaution").
QString ResourcePath(const QString &name);

} // namespace Pictures
