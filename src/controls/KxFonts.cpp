/*
 * Builds the controls' fonts from the desktop's general font at fixed pixel sizes, resolves a font
 * name to a QFont with a fallback, and measures one-line text widths with QFontMetricsF.
 */
#include "controls/KxFonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>

namespace KxFonts {

namespace {

QFont desktopFont(double pixelSize)
{
  QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  // int() truncates, so a fractional size is cut down: 11.7 would give 11.
  f.setPixelSize(int(pixelSize));
  return f;
}

} // namespace

QFont System()
{
  return desktopFont(kSystemSize);
}

QFont SmallSystem()
{
  return desktopFont(kSmallSystemSize);
}

QFont Named(const QString &name, const QFont &fallback)
{
  if (name.isEmpty())
    return fallback;
  if (name == QLatin1String("System"))
    return System();
  if (name == QLatin1String("SmallSystem"))
    return SmallSystem();
  // Any other name becomes a family over the regular system font, so it keeps the 13-pixel size.
  QFont f = System();
  f.setFamilies({name});
  return f;
}

double DefaultSize(const QString &name)
{
  return name == QLatin1String("SmallSystem") ? kSmallSystemSize : kSystemSize;
}

qreal TextWidth(const QFont &font, const QString &text)
{
  return QFontMetricsF(font).horizontalAdvance(text);
}

} // namespace KxFonts
