// The hint that lies over an empty video queue: "Drop Videos Here" above
// "or", and the "Select Videos..." button centred below them. The Download
// and Add-to-TV queues draw and place theirs with these two functions.
#pragma once

#include <QPoint>
#include <QSize>

class QPainter;
class QWidget;

namespace DropHint {

// Draws the two lines centred in a hint of that size, half transparent.
void Paint(QPainter &g, const QSize &size);

// Where the hint's button goes, in its parent's coordinates: centred under
// the two lines.
QPoint ButtonPlace(const QWidget *hint, const QWidget *button);

} // namespace DropHint
