// The hint that lies over an empty queue: "Drop ... Here" and "or" in bold,
// at half strength, with the page's open button centred below them. The
// queue pages show it over their empty lists. The button lies over the list
// without being part of it, so that assistive technology finds it.
#pragma once

#include <QString>

class Canvas;
class KxAutoSizeButton;
class QAbstractScrollArea;
class QPainter;
class QWidget;

namespace DropHint {

struct Parts
{
  Canvas *cvsDropMediaHere = nullptr;
  KxAutoSizeButton *btnOpenMedia = nullptr;
};

// Lays the hint exactly over the list (its heading included) with its open
// button: drops and clicks pass through the hint to the list, the button
// excepted. The button sizes itself to the caption when first shown and
// stays centred below the hint's lines. The page paints the hint and
// handles the button.
Parts Install(QAbstractScrollArea *list, const QString &caption);

// Paints the two lines centred on the hint canvas.
void Paint(QPainter &g, const QWidget *hint, const QString &dropText);

// Centres the button below the two lines, its top half the hint's height
// plus 30 from the top of the button's holder.
void PlaceButton(const QWidget *hint, QWidget *button);

} // namespace DropHint
