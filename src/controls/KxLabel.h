// A one-line text label that the application paints itself: a text in a
// chosen font, size, style and colour, optionally over a background and in a
// frame, left-aligned or centred, optionally cut with an ellipsis. It can act
// as a link: it shows a tooltip through KxMouseTip, sets a cursor, and passes
// mouse moves and presses on anywhere on it or only over the drawn text.
//
//   auto *lbl = new KxLabel(panel);
//   lbl->setKxTextFont("SmallSystem");
//   lbl->setKxEllipsis(true);
//   lbl->setKxText(title);
//   lbl->kxMouseCursor = QCursor(Qt::PointingHandCursor);
//   connect(lbl, &KxLabel::MouseDown, this, &cntX::lblTitle_MouseDown);
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QVariant>
#include <QWidget>

#include <optional>

class KxLabel : public QWidget
{
  Q_OBJECT

public:
  // Sizes are in pixels. kTextSizeKeep leaves the size of the label's font.
  static constexpr double kTextSizeKeep = 999;

  explicit KxLabel(QWidget *parent = nullptr);

  // The owner's own value; the label never reads it.
  QVariant kxTag() const { return cTag; }
  void setKxTag(const QVariant &v) { cTag = v; }

  // Appearance; every setter repaints the label.
  QString kxText() const { return cText; }
  // Also tells assistive technology, which reads the text as the name.
  void setKxText(const QString &v);
  QColor kxTextColor() const { return cTextColor; }
  void setKxTextColor(const QColor &v) { setRepainted(cTextColor, v); }
  // "System", "SmallSystem" or a family; empty keeps the label's font.
  QString kxTextFont() const { return cTextFont; }
  void setKxTextFont(const QString &v) { setRepainted(cTextFont, v); }
  // kTextSizeKeep keeps the font's size; 0 selects the font's default size.
  double kxTextSize() const { return cTextSize; }
  void setKxTextSize(double v) { setRepainted(cTextSize, v); }
  bool kxUnderLine() const { return cUnderLine; }
  void setKxUnderLine(bool v) { setRepainted(cUnderLine, v); }
  bool kxEllipsis() const { return cEllipsis; }
  void setKxEllipsis(bool v) { setRepainted(cEllipsis, v); }
  QColor kxBorderColor() const { return cBorderColor; }
  void setKxBorderColor(const QColor &v) { setRepainted(cBorderColor, v); }
  bool kxBorder() const { return cBorder; }
  void setKxBorder(bool v) { setRepainted(cBorder, v); }
  bool kxBold() const { return cBold; }
  void setKxBold(bool v) { setRepainted(cBold, v); }
  QColor kxBackColor() const { return cBackColor; }
  void setKxBackColor(const QColor &v) { setRepainted(cBackColor, v); }
  bool kxAntiAlias() const { return cAntiAlias; }
  void setKxAntiAlias(bool v) { setRepainted(cAntiAlias, v); }
  bool kxItalic() const { return cItalic; }
  void setKxItalic(bool v) { setRepainted(cItalic, v); }
  bool kxTextCenterH() const { return cTextCenterH; }
  void setKxTextCenterH(bool v) { setRepainted(cTextCenterH, v); }
  bool kxTextCenterV() const { return cTextCenterV; }
  void setKxTextCenterV(bool v) { setRepainted(cTextCenterV, v); }
  bool kxHasBackColor() const { return cHasBackColor; }
  void setKxHasBackColor(bool v) { setRepainted(cHasBackColor, v); }

  // Behaviour; taking effect at the next mouse event.
  bool kxMouseDownOnText() const { return cMouseDownOnText; }
  void setKxMouseDownOnText(bool v) { cMouseDownOnText = v; }
  bool kxMouseMoveOnText() const { return cMouseMoveOnText; }
  void setKxMouseMoveOnText(bool v) { cMouseMoveOnText = v; }
  QString kxToolTip() const { return cToolTip; }
  void setKxToolTip(const QString &v) { cToolTip = v; }
  bool kxTooltipOnText() const { return cTooltipOnText; }
  void setKxTooltipOnText(bool v) { cTooltipOnText = v; }

  // Written by every paint: the last paint had to cut the text.
  bool kxIsEllipsed = false;
  // Cursor over the label (over the text only with kxMouseCursorOnText).
  std::optional<QCursor> kxMouseCursor;
  bool kxMouseCursorOnText = false;
  // The owner's file for this label (a native path); the label never reads it.
  QString kxFolderItemTag;

  // Whether a point lies over the drawn text, measured in the font of the
  // last paint (the text's box is the vertically centred one).
  bool IsOverText(int x, int y) const;

signals:
  void Open();
  void MouseEnter();
  void MouseMove(int x, int y);
  void MouseDown(int x, int y);
  void MouseExit();

protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  template <class T>
  void setRepainted(T &field, const T &value)
  {
    // A refresh that sets what the label already shows repaints nothing.
    if (field == value)
      return;
    field = value;
    update();
  }
  QFont PaintFont() const;
  void SetCursorShown(const QCursor &c);

  QVariant cTag;
  QColor cTextColor{Qt::black};
  QString cTextFont;
  double cTextSize = kTextSizeKeep;
  bool cUnderLine = false;
  bool cEllipsis = false;
  QColor cBorderColor{Qt::black};
  bool cBorder = false;
  bool cBold = false;
  QColor cBackColor{Qt::black};
  bool cAntiAlias = false;
  QString cText;
  bool cItalic = false;
  // The font of the last paint, used by the mouse tests.
  QFont ActiveTextFont;
  bool cMouseDownOnText = false;
  bool cTextCenterH = false;
  bool cTextCenterV = false;
  bool cHasBackColor = false;
  bool cMouseMoveOnText = false;
  QString cToolTip;
  bool cTooltipOnText = false;
  bool bOpened = false;
};
