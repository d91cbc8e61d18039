// The drawn add, remove and clear buttons of the preferences' lists.
#include "preferences/PrefsIconButton.h"

#include "controls/KxMouseTip.h"
#include "controls/MethodsExtends.h"
#include "state/Globals.h"

#include <QPainter>

PrefsIconButton::PrefsIconButton(Glyph glyph, const QString &tip, QWidget *parent)
  : Canvas(parent), m_glyph(glyph), m_tip(tip)
{
  // NoFocus means a click leaves keyboard focus where it was.
  setFocusPolicy(Qt::NoFocus);
  setAccessibleName(tip);
  fnPaint = [this](QPainter &p) { Paint(p); };
  fnMouseDown = [this](const QPoint &) {
    m_pressed = true;
    update();
    // The tip is hidden on press so it does not cover the pressed look.
    KxMouseTip::Hide();
    return true;
  };
  // Each drag repaints, so the pressed colour follows whether the pointer is still over the
  // button.
  fnMouseDrag = [this](const QPoint &) { update(); };
  fnMouseMove = [this](const QPoint &) { KxMouseTip::Show(m_tip, 0); };
  fnMouseExit = [] { KxMouseTip::Hide(); };
  fnMouseUp = [this](const QPoint &at) {
    m_pressed = false;
    // repaint draws the released look at once, before Activated's handlers run.
    repaint();
    KxMouseTip::Hide();
    // The release position decides: dragging off the button before releasing cancels the action.
    if (MethodsExtends::rectPointIsOver(this, at))
      emit Activated();
  };
}

void PrefsIconButton::Paint(QPainter &painter)
{
  const bool over = MethodsExtends::rectMouseIsOver(this);
  painter.setPen(QPen(m_pressed && over ? Globals::cGlbColorGreyDark : Globals::cGlbColorBlack, 1));
  switch (m_glyph) {
  case Glyph::Plus:
    painter.drawLine(2, 8, 16, 8);
    painter.drawLine(9, 2, 9, 14);
    break;
  case Glyph::Minus:
    painter.drawLine(2, 8, 16, 8);
    break;
  case Glyph::Cross:
    // Straight lines stay sharp as drawn; slanted ones would show steps.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawLine(2, 2, 15, 13);
    painter.drawLine(2, 13, 15, 2);
    break;
  }
}
