#include "mainwindow/ToolbarIcons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace ToolbarIcons {
namespace {

QPixmap tinted(QSvgRenderer &renderer, QSize size, qreal dpr, const QColor &colour)
{
  QPixmap pix(size * dpr);
  pix.setDevicePixelRatio(dpr);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size)));
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), colour);
  return pix;
}

} // namespace

QIcon TemplateIcon(const QByteArray &svg, QSize size, const QPalette &palette)
{
  QSvgRenderer renderer(svg);
  if (svg.isEmpty() || !renderer.isValid() || size.isEmpty())
    return QIcon();
  const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
  const QColor normal = palette.color(QPalette::Active, QPalette::ButtonText);
  const QColor checked = palette.color(QPalette::Active, QPalette::Highlight);
  const QColor disabled = palette.color(QPalette::Disabled, QPalette::ButtonText);
  QIcon icon;
  for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected}) {
    icon.addPixmap(tinted(renderer, size, dpr, normal), mode, QIcon::Off);
    icon.addPixmap(tinted(renderer, size, dpr, checked), mode, QIcon::On);
  }
  icon.addPixmap(tinted(renderer, size, dpr, disabled), QIcon::Disabled, QIcon::Off);
  icon.addPixmap(tinted(renderer, size, dpr, disabled), QIcon::Disabled, QIcon::On);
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
  return size.scaled(room, Qt::KeepAspectRatio);
}

} // namespace ToolbarIcons
