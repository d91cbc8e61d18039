// The small drawn buttons of the Languages and Watch Folders pages (18 by 16):
// a plus, minus or cross (its slanted lines smoothed) in black, dark grey
// while pressed with the pointer over it. Hovering shows its tip; a release
// over the button runs its action (Activated), a release elsewhere does
// nothing. It takes no focus.
#pragma once

#include "controls/Canvas.h"

class PrefsIconButton : public Canvas
{
  Q_OBJECT
public:
  enum class Glyph { Plus, Minus, Cross };

  PrefsIconButton(Glyph glyph, const QString &tip, QWidget *parent);

  bool IsPressed() const { return m_pressed; }

signals:
  void Activated();

private:
  void Paint(QPainter &painter);

  Glyph m_glyph;
  QString m_tip;
  bool m_pressed = false;
};
