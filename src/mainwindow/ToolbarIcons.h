// Icons of the toolbars. The page and quit symbols are single-colour vector
// drawings (template images): they are painted in the colours of the palette
// in force, so they read on a light and on a dark desktop alike, and are made
// again when the palette changes.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPalette>
#include <QSize>

namespace ToolbarIcons {

// The drawing in the palette's button text colour; the checked state in its
// highlight colour and the disabled state in the disabled text colour. An
// empty or unreadable drawing gives a null icon.
QIcon TemplateIcon(const QByteArray &svg, QSize size, const QPalette &palette);

// The desktop theme's icon of that name, or else the drawing as a template.
QIcon ThemeOrTemplate(const QString &themeName, const QByteArray &svg, QSize size,
                      const QPalette &palette);

// The largest size of the same shape as `size` that fits into `room`, never
// larger than `size`: a picture bigger than its button is scaled down.
QSize FitInto(QSize size, QSize room);

} // namespace ToolbarIcons
