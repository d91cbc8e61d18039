#include "title/MetaTextEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The distance from one laid-out line's top to the next one's: from the
// first line to the second, or the first line's height when it is alone;
// the font's line spacing while there is no line.
int LinePitch(const QTextEdit &text)
{
  const QTextDocument &document = *text.document();
  QList<QRectF> lines;
  for (QTextBlock block = document.begin(); block.isValid() && lines.size() < 2; block = block.next()) {
    const qreal top = document.documentLayout()->blockBoundingRect(block).top();
    for (int i = 0; block.layout() && i < block.layout()->lineCount() && lines.size() < 2; ++i)
      lines.append(block.layout()->lineAt(i).rect().translated(0, top));
  }
  if (lines.size() == 2)
    return std::max(1, int(std::lround(lines[1].top() - lines[0].top())));
  if (lines.size() == 1)
    return std::max(1, int(std::ceil(lines[0].height())));
  return std::max(1, text.fontMetrics().lineSpacing());
}

} // namespace

MetaTextEdit::MetaTextEdit(QWidget *parent) : QTextEdit(parent)
{
  // Read only first: it would make the text selectable again.
  setReadOnly(true);
  setTextInteractionFlags(Qt::NoTextInteraction);
  setFocusPolicy(Qt::NoFocus);
  setContextMenuPolicy(Qt::NoContextMenu);
  setAcceptDrops(false);
  viewport()->setCursor(Qt::ArrowCursor);
  // The text's padding lies outside the scrolled area, so the lines stand on
  // the scroll steps' grid from the top: scrolled by whole lines, no line is
  // cut at the top either.
  document()->setDocumentMargin(0);
  // Laid out anew (another text, another width): the whole lines change.
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          &MetaTextEdit::FitViewport);
}

int MetaTextEdit::WholeLinesEnd(const QTextDocument &document, int height)
{
  const QAbstractTextDocumentLayout *layout = document.documentLayout();
  int end = -1;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const qreal top = layout->blockBoundingRect(block).top();
    const QTextLayout *lines = block.layout();
    for (int i = 0; lines && i < lines->lineCount(); ++i) {
      const int bottom = int(std::ceil(top + lines->lineAt(i).rect().bottom()));
      if (bottom > height)
        return end < 0 ? height : end;
      end = bottom;
    }
  }
  return height;
}

void MetaTextEdit::resizeEvent(QResizeEvent *event)
{
  QTextEdit::resizeEvent(event);
  FitViewport();
}

void MetaTextEdit::changeEvent(QEvent *event)
{
  QTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
    FitViewport();
}

void MetaTextEdit::wheelEvent(QWheelEvent *event)
{
  // The wheel scrolls; with Control held it does not zoom the text either.
  QAbstractScrollArea::wheelEvent(event);
}

// The viewport ends where the last whole line ends, with the text at its
// top; a wheel step is a whole number of lines, so scrolled text ends on a
// line's boundary too.
void MetaTextEdit::FitViewport()
{
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
  const int height = std::max(0, this->height() - 2 * frameWidth() - kPadding);
  setViewportMargins(kPadding, kPadding, bar + 1 + kPadding, height - WholeLinesEnd(*document(), height));
  verticalScrollBar()->setSingleStep(LinePitch(*this));
}
