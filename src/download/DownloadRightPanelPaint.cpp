#include "download/DownloadRightPanelPaint.h"

#include "state/Globals.h"
#include "controls/KxFonts.h"
#include "title/TitleSidePaint.h"
#include "download/DownloadQueueModel.h"

#include <QPainter>
#include <QWidget>

namespace DownloadRightPanelPaint {
namespace {

constexpr int kSeparatorAbove = 14;
constexpr int kFitMargin = 36;
constexpr qreal kBubbleOpacity = 0.8;
constexpr int kBubblePadding = 12;
constexpr int kBubbleTop = 3;
constexpr qreal kBubbleCorner = 4;
const QString kDots = QStringLiteral("...");

} // namespace

void PaintRightPanel(QPainter &g, QSize size, const TitleArtState &state, int detailsTop)
{
  TitleSidePaint::PaintRightPanel(g, size, state, detailsTop - kSeparatorAbove);
}

BubbleStyle StyleFor(qint64 status)
{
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

FittedText Fit(const QString &text, const QFontMetricsF &metrics, int width)
{
  QString candidate = text;
  bool cut = false;
  while (!candidate.isEmpty() && metrics.horizontalAdvance(candidate.trimmed() + kDots) > width - kFitMargin) {
    candidate.chop(1);
    cut = true;
  }
  if (!cut)
    return {text, QString()};
  return {candidate.trimmed() + kDots, text};
}

QString PaintStatus(QPainter &g, QSize size, qint64 status, const QString &statusText)
{
  const BubbleStyle style = StyleFor(status);
  QString text = style.bBubble ? statusText : QString();
  text.replace(QLatin1String("\r\n"), QLatin1String(" "));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));

  const QFont font = KxFonts::SmallSystem();
  const QFontMetricsF metrics(font);
  const int W = size.width(), H = size.height();
  const FittedText fitted = Fit(text, metrics, W);
  const qreal w = metrics.horizontalAdvance(fitted.sDraw);
  const int X = int((W - w) / 2);
  if (style.bBubble) {
    g.setOpacity(kBubbleOpacity);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(style.cBubble);
    g.drawRoundedRect(QRectF(X - kBubblePadding, kBubbleTop, w + 2 * kBubblePadding, H - 2 * kBubbleTop),
                      kBubbleCorner, kBubbleCorner);
  }
  g.setFont(font);
  g.setPen(style.cText);
  g.drawText(QPointF(X, H - metrics.ascent() * 0.5 - 1), fitted.sDraw);
  return fitted.sHelpTag;
}

void PaintStatusCanvas(QWidget *cvsStatus, QPainter &g, bool rowSelected, bool detailsVisible, qint64 status,
                       const QString &statusText)
{
  if (!rowSelected || detailsVisible) {
    cvsStatus->setEnabled(false);
    return;
  }
  cvsStatus->setEnabled(true);
  cvsStatus->setToolTip(PaintStatus(g, cvsStatus->size(), status, statusText));
}

} // namespace DownloadRightPanelPaint
