// The painting of the Download panel's right side: the canvas behind it
// (plain, or the blurred poster with fancy colours) with its frame, and the
// status bubble that shows the selected queue row's state while the details
// pane is hidden.
#pragma once

#include "controls/StatusStrip.h"

#include <QColor>
#include <QFontMetricsF>
#include <QSize>
#include <QString>

#include <optional>

class QPainter;
class QWidget;
struct TitleArtState;

namespace DownloadRightPanelPaint {

// The right panel; detailsTop is the details pane's top in the Download
// panel's coordinates, used as it is for the separator line (14 above it).
void PaintRightPanel(QPainter &g, QSize size, const TitleArtState &state, int detailsTop);

// How a queue row's state shows in the bubble.
struct BubbleStyle
{
  bool bBubble = false;
  QColor cBubble;
  QColor cText;
};
BubbleStyle StyleFor(qint64 status);

// The strip's fitting of its text (StatusStrip).
using StatusStrip::FittedText;
using StatusStrip::Fit;

// Paints the bubble of a row in that state with its status text onto the
// status canvas and returns the canvas's new tip.
QString PaintStatus(QPainter &g, QSize size, qint64 status, const QString &statusText);

// The whole paint of the status canvas: nothing (and the canvas disabled,
// its tip kept) while no queue row is selected or the details pane is
// visible; else the bubble, the canvas enabled and its tip set.
void PaintStatusCanvas(QWidget *cvsStatus, QPainter &g, bool rowSelected, bool detailsVisible, qint64 status,
                       const QString &statusText);

} // namespace DownloadRightPanelPaint
