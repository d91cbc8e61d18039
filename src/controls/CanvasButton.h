// A small drawn button of a page's canvas (add, remove, clear all, search):
// a press sets the page's pressed flag and repaints, a drag repaints so that
// the pressed look shows only while the pointer is inside, and the release
// clears the flag and clicks only when it happens inside. The hover tip
// goes through the shared tip window. The Download and Search pages use it,
// the Upload and Sync pages will.
#pragma once

#include "controls/Canvas.h"

#include <QColor>
#include <QImage>
#include <QKeySequence>

#include <functional>

class CanvasButton : public Canvas
{
  Q_OBJECT
public:
  // pressedFlag is the page's own flag (one per page, shared by its buttons);
  // paint draws the button in its pressed or plain look.
  CanvasButton(QWidget *parent, bool &pressedFlag, const QString &tip, std::function<void()> action,
               std::function<void(QPainter &, bool pressed)> paint);

  // A picture's shape in one colour at the screen's backing scale: the
  // pressed look of a picture button.
  static QImage Silhouette(const QImage &picture, qreal scale, const QColor &colour);

  // The line glyphs of the 18 x 16 buttons, black or (pressed) dark grey:
  // a plus (add), a minus (remove), a cross (clear all) and three stacked
  // lines growing shorter (clean up).
  static void PaintPlus(QPainter &g, bool pressed);
  static void PaintMinus(QPainter &g, bool pressed);
  static void PaintCross(QPainter &g, bool pressed);
  static void PaintStack(QPainter &g, bool pressed);
  // The two strip toggles of the subtitle pages: angle brackets with a slash
  // (markup) and three staggered lines (spaces), blue while on.
  static void PaintStripHtml(QPainter &g, bool pressed, bool on);
  static void PaintStripSpaces(QPainter &g, bool pressed, bool on);

  // Whether a press hides the shared tip at once. A toggle leaves it up
  // until the release, which tells what the click did.
  bool bHidesTipOnPress = true;

  // Tests: while set, a click of any such button is told here instead of
  // running its action, so that a check of the pointer rule on every
  // button opens nothing the buttons open.
  static inline std::function<void(CanvasButton *)> fnClickedInstead;

  // The keys of the buttons that several pages have: the two strip toggles,
  // and the button that empties a list or cleans it up (given to the list).
  // The last is a letter no list answers: Delete, with or without Control
  // and Shift, keeps removing only the selected row.
  static constexpr QKeyCombination kStripHtmlKeys{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_H};
  static constexpr QKeyCombination kStripSpacesKeys{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_B};
  static constexpr QKeyCombination kClearListKeys{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_K};

  // Keys that do what a click does while the focus is anywhere in scope and
  // the button shows: the keyboard's road to a button kept out of the focus.
  // Assistive technology reads them as the button's keys.
  void TakeKeys(QKeyCombination keys, QWidget *scope);

  // Pressed and the pointer inside: how the button is drawn now.
  bool LooksPressed() const { return m_pressed && m_inside; }

private:
  bool &m_pressed;
  std::function<void()> m_action;
  bool m_inside = false;
};
