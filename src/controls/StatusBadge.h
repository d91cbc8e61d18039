// The state badge of a queue row: a filled circle at the left of the status
// cell with one or two letters on it. The Download and Upload queues paint
// their states with it; each page keeps its own table of states and badges.
#pragma once

#include <QColor>
#include <QString>

class QPainter;
class QRect;

namespace StatusBadge {

struct Glyph
{
  QColor cCircle;
  QString sLetters;
  int iSize = 11;       // pixel size of the letters
  bool bBold = false;
  int iX = 13;          // the letters' left edge from the cell's left edge
  int iBaseline = 4;    // the letters' baseline above the cell's bottom
  QColor cLetters{255, 255, 255};
};

// The filled circle 10 pixels right of the cell's left edge, one below its
// top, as high as the cell less 2; the letters over it.
void Paint(QPainter &g, const QRect &cell, const Glyph &glyph);

} // namespace StatusBadge
