/*
 * Builds icons from an SVG drawing tinted with the palette's colours, rendering it once at the
 * application's pixel ratio and recolouring copies of it. A theme icon of the given name is used
 * instead when one exists, and FitInto shrinks a size to a room without enlarging it.
 */
#include "mainwindow/ToolbarIcons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace ToolbarIcons {
namespace {

// The drawing once, on a clear picture; every colour starts from a copy.
QPixmap shapeOf(QSvgRenderer &renderer, QSize size, qreal dpr)
{
  QPixmap pix(size * dpr);
  // Device pixels are size × dpr while painting stays in logical units, so at dpr 2 a 16 × 16 icon
  // is drawn on 32 × 32 pixels.
  pix.setDevicePixelRatio(dpr);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
  return pix;
}

QPixmap tinted(const QPixmap &shape, QSize size, const QColor &colour)
{
  QPixmap pix = shape.copy();
  QPainter p(&pix);
  // SourceIn keeps the drawing's alpha and replaces its colour, so only the shape is filled.
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), colour);
  return pix;
}

} // namespace

QIcon TemplateIcon(const QByteArray &svg, QSize size, const QPalette &palette)
{
  QSvgRenderer renderer(svg);
  // Invalid or empty input gives a null QIcon.
  if (svg.isEmpty() || !renderer.isValid() || size.isEmpty())
    return QIcon();
  const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
  // One drawing in three colours: the states that share a colour share its picture.
  const QPixmap shape = shapeOf(renderer, size, dpr);
  const QPixmap normal = tinted(shape, size, palette.color(QPalette::Active, QPalette::ButtonText));
  const QPixmap checked = tinted(shape, size, palette.color(QPalette::Active, QPalette::Highlight));
  const QPixmap disabled = tinted(shape, size, palette.color(QPalette::Disabled, QPalette::ButtonText));
  QIcon icon;
  for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected}) {
    icon.addPixmap(normal, mode, QIcon::Off);
    icon.addPixmap(checked, mode, QIcon::On);
  }
  icon.addPixmap(disabled, QIcon::Disabled, QIcon::Off);
  icon.addPixmap(disabled, QIcon::Disabled, QIcon::On);
  return icon;
}

QIcon ThemeOrTemplate(const QString &themeName, const QByteArray &svg, QSize size,
                      const QPalette &palette)
{
  if (!themeName.isEmpty() && QIcon::hasThemeIcon(themeName))
    return QIcon::fromTheme(themeName);
  return TemplateIcon(svg, size, palette);
}

QSize FitInto(QSize size, QSize room)
{
  if (size.width() <= room.width() && size.height() <= room.height())
    return size;
  // Shrinks only: 64 × 32 into 32 × 32 gives 32 × 16, while 20 × 10 stays as it is.
  return size.scaled(room, Qt::KeepAspectRatio);
}

} // namespace ToolbarIcons
