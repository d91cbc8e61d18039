#include "controls/KxAutoSizeButton.h"

#include "controls/KxFonts.h"

#include <cmath>

namespace {
// Room for the button's bezel on both sides of the caption.
constexpr qint64 kBezel = 32;
} // namespace

KxAutoSizeButton::KxAutoSizeButton(QWidget *parent) : QPushButton(parent)
{
  setFont(KxFonts::System());
  setAutoDefault(false);
}

void KxAutoSizeButton::setKxText(const QString &text)
{
  mkxText = text;
  Update();
}

qint64 KxAutoSizeButton::GetWidth() const
{
  // Only the font's name and size count: bold or italic captions do not
  // change the width.
  QFont measure(font().family());
  if (font().pixelSize() > 0)
    measure.setPixelSize(font().pixelSize());
  else
    measure.setPointSizeF(font().pointSizeF());
  return qint64(std::ceil(KxFonts::TextWidth(measure, mkxText)));
}

void KxAutoSizeButton::Update()
{
  if (mkxText.isEmpty())
    return;
  qint64 w = kxMargin + GetWidth() + kBezel;
  if (w < kxMinimumWidth)
    w = kxMinimumWidth;
  int left = x();
  if (kxAutoSizeLock == 1)
    left = int(left + width() - w);
  setGeometry(left, y(), int(w), height());
  setText(mkxText);
}

void KxAutoSizeButton::showEvent(QShowEvent *event)
{
  QPushButton::showEvent(event);
  if (!bOpened) {
    bOpened = true;
    Update();
    emit Open();
  }
}
