// The round status glyph of a queue row: a filled circle in the status
// colour with one or two white letters on it, as the Download and Sync
// queues paint in their status column.
#pragma once

#include <QColor>

class QPainter;
class QRect;

struct StatusGlyph
{
  QColor circle;
  const char *letters = "";
  int size = 10;       // letter size in pixels
  bool bold = false;
  int x = 13;          // letters' left edge in the cell
  int baseline = 4;    // distance of their baseline above the cell's bottom

  // Draws the glyph into the cell.
  void Paint(QPainter &g, const QRect &cell) const;
};
