// The round status badge that the video queues paint in their status column:
// a filled circle as high as the row (less two pixels) with one or two
// letters over it. Each queue keeps its own table of badges by row state.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

struct StatusBadge
{
  QColor cCircle;
  const char *sLetters = "";
  int iSize = 11;            // the letters' pixel size
  bool bBold = false;
  int iX = 13;               // the letters' left end, from the cell's left
  int iBaseline = 4;         // the letters' baseline, above the cell's bottom
  QColor cLetters{Qt::white};

  // Draws the badge in the cell: the circle's square at (10, 1), sides H - 2.
  void Paint(QPainter &g, const QRect &cell) const;
};
