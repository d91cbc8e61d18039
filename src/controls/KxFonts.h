// The fonts that controls name: "System" and "SmallSystem" are the desktop's
// regular font at the sizes of a regular and of a small control text. Sizes
// are in pixels, like every position and size of the windows' layouts.
#pragma once

#include <QFont>
#include <QString>

namespace KxFonts {

inline constexpr double kSystemSize = 13;
inline constexpr double kSmallSystemSize = 11;

QFont System();
QFont SmallSystem();

// The font with that name: "System", "SmallSystem", another family name (at
// the regular size), or fallback when the name is empty.
QFont Named(const QString &name, const QFont &fallback);

// The font's own size for a size of 0: the size of the named font, else the
// regular size.
double DefaultSize(const QString &name);

// Width of a one-line text in that font.
qreal TextWidth(const QFont &font, const QString &text);

} // namespace KxFonts
