// The metadata text of a page's right side: read only and out of the
// keyboard's way, with no selection or caret, yet scrolled by the wheel and
// its scroll bar. Its lines end left of the scroller that floats over its
// right edge, and it shows whole lines only: its visible part ends on the
// boundary of a laid-out line, so no line is cut in half at its bottom.
#pragma once

#include <QTextEdit>

class MetaTextEdit final : public QTextEdit
{
public:
  explicit MetaTextEdit(QWidget *parent);

  // Where the visible part ends, in the document's coordinates at the top
  // of the text: the bottom of the last line that fits whole in height,
  // or height itself when every line fits or none does.
  static int WholeLinesEnd(const QTextDocument &document, int height);

protected:
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;

private:
  // The space around the text, as a text area's own margin would give.
  static constexpr int kPadding = 4;

  void FitViewport();
};
