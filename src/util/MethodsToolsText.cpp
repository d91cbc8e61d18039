// Text functions of MethodsTools: measuring texts in a font and the short
// forms of sizes, times and titles shown in the interface.
#include "util/MethodsTools.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <cmath>

namespace MethodsTools {
namespace {

// The interface's sizes are pixels, like every position and size of the
// windows' layouts, so a size given here is a pixel size: measured in
// points, a 13-pixel heading would come out a third wider than it is drawn.
QFont fontOf(const QString &family, int pixelSize)
{
  QFont font = QGuiApplication::font();
  if (!family.isEmpty())
    font.setFamily(family);
  if (pixelSize > 0)
    font.setPixelSize(pixelSize);
  return font;
}

// A control's font by its name and size only, in whatever unit the control
// was given its size: bold, italic and other styles do not count.
QFont fontOf(const QFont &shown)
{
  QFont font = fontOf(shown.family(), 0);
  if (shown.pixelSize() > 0)
    font.setPixelSize(shown.pixelSize());
  else if (shown.pointSizeF() > 0)
    font.setPointSizeF(shown.pointSizeF());
  return font;
}

int widthIn(const QFont &font, const QString &text)
{
  return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

int heightIn(const QFont &font, const QString &text)
{
  const QFontMetricsF fm(font);
  const QRectF box = fm.boundingRect(QRectF(0, 0, MethodsTools::kStringHeightWrapWidth, 1e6), Qt::TextWordWrap, text);
  const qreal halfAscent = static_cast<int>(fm.ascent()) / 2;
  return static_cast<int>(std::ceil(box.height() + halfAscent));
}

// A number with the pattern "00": at least two digits, zero-padded.
QString twoDigits(qint64 v)
{
  const QString digits = QString::number(v < 0 ? -v : v).rightJustified(2, QLatin1Char('0'));
  return v < 0 ? QLatin1Char('-') + digits : digits;
}

// The pattern "-#.0": rounded half away from zero to one decimal, with a
// full stop whatever the user's number settings.
QString oneDecimal(double v)
{
  const qint64 tenths = static_cast<qint64>(std::round(v * 10));
  return QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10);
}

} // namespace

int GetStringWidth(const QString &text, const QString &font, int size)
{
  return widthIn(fontOf(font, size), text);
}

int GetStringWidth(const QString &text, const QFont &font)
{
  return widthIn(fontOf(font), text);
}

int GetStringHeight(const QString &text, const QString &font, int size)
{
  return heightIn(fontOf(font, size), text);
}

int GetStringHeight(const QString &text, const QFont &font)
{
  return heightIn(fontOf(font), text);
}

QString FormatByteCount(quint64 bytes)
{
  if (bytes == 0)
    return QStringLiteral("0KB");
  if (bytes < 1000)
    return QString::number(bytes) + QLatin1Char('B');
  const double b = static_cast<double>(bytes);
  if (std::round(b / 1e3) < 1000)
    return QString::number(static_cast<qint64>(std::round(b / 1e3))) + QLatin1String("KB");
  static const struct { double div; const char *unit; } units[] = {
    {1e6, "MB"}, {1e9, "GB"}, {1e12, "TB"}, {1e15, "PB"},
  };
  for (const auto &u : units)
    if (std::round(b / u.div) < 1000)
      return oneDecimal(b / u.div) + QLatin1String(u.unit);
  return oneDecimal(b / 1e18) + QLatin1String("EB");
}

QString EllipsisIt(const QString &text, int n)
{
  // Counted in characters, so a character outside the basic plane is never cut.
  const QList<uint> chars = text.toUcs4();
  if (chars.size() <= n)
    return text;
  const auto kept = reinterpret_cast<const char32_t *>(chars.constData());
  return QString::fromUcs4(kept, qMax(n, 0)) + QLatin1String("...");
}

QString SecondsToTimeStr(qint64 seconds, bool shortForm)
{
  const qint64 h = seconds / 3600;
  const qint64 m = (seconds / 60) % 60;
  const qint64 s = seconds % 60;
  if (shortForm && seconds > -3600 && seconds < 3600)
    return twoDigits(m) + QLatin1Char(':') + twoDigits(s);
  return twoDigits(h) + QLatin1Char(':') + twoDigits(m) + QLatin1Char(':') + twoDigits(s);
}

bool HasStr(const QString &text, const QString &part)
{
  return text.contains(part, Qt::CaseInsensitive);
}

QString ReplaceFirst(QString text, QStringView placeholder, const QString &value)
{
  const qsizetype at = text.indexOf(placeholder);
  return at < 0 ? text : text.replace(at, placeholder.size(), value);
}

} // namespace MethodsTools
