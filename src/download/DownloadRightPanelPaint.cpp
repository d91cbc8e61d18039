/*
 * Maps a queue row's status code to a bubble style and paints the bubble through StatusStrip. The
 * right panel itself is painted by TitleSidePaint, with the separator placed just above the
 * details pane.
 */
#include "download/DownloadRightPanelPaint.h"

#include "state/Globals.h"
#include "title/TitleArtState.h"
#include "title/TitleSidePaint.h"
#include "download/DownloadQueueModel.h"

#include <QPainter>
#include <QWidget>

namespace DownloadRightPanelPaint {
namespace {

// The gap in pixels between the separator line and the top of the details pane.
constexpr int kSeparatorAbove = 14;
constexpr StatusStrip::Look kBubbleLook{0.8, 4};

} // namespace

void PaintRightPanel(QPainter &g, QSize size, const TitleArtState &state, int detailsTop)
{
  TitleSidePaint::PaintRightPanel(g, size, state, detailsTop - kSeparatorAbove);
}

BubbleStyle StyleFor(qint64 status)
{
  // kFound and any unlisted code get no bubble. The pending, cancelled and nothing-found states
  // get a light grey bubble with black text, and kError gets a red bubble with white text.
  switch (status) {
  case DownloadQueueModel::kQueued:
  case DownloadQueueModel::kWaiting:
  case DownloadQueueModel::kCancelled:
  case DownloadQueueModel::kNothingFound:
    return {true, Globals::cGlbColorGreyLight, Globals::cGlbColorBlack};
  case DownloadQueueModel::kError:
    return {true, Globals::cGlbColorRed, Globals::cGlbColorWhite};
  default:
    return {false, QColor(), Globals::cGlbColorWhite};
  }
}

QString PaintStatus(QPainter &g, QSize size, qint64 status, const QString &statusText)
{
  const BubbleStyle style = StyleFor(status);
  // Without a bubble the text is withheld, so a kFound row paints no text. Whatever StatusStrip
  // returns becomes the canvas's tip.
  return StatusStrip::Paint(g, size, {style.bBubble, style.cBubble, style.cText},
                            style.bBubble ? statusText : QString(), kBubbleLook);
}

void PaintStatusCanvas(QWidget *cvsStatus, QPainter &g, bool rowSelected, bool detailsVisible, qint64 status,
                       const QString &statusText)
{
  // The disabled canvas keeps whatever tip it had before, and the painter draws nothing.
  if (!rowSelected || detailsVisible) {
    cvsStatus->setEnabled(false);
    return;
  }
  cvsStatus->setEnabled(true);
  cvsStatus->setToolTip(PaintStatus(g, cvsStatus->size(), status, statusText));
}

} // namespace DownloadRightPanelPaint
