// The slider of every page and window. Qt's slider steps its value under a
// wheel turn while the pointer is over it, focused or not, so that turning
// the wheel to scroll past it changes a setting unseen. Here the value moves
// by dragging and by the keys only; a wheel turn goes on to the window
// beneath, and the focus comes by Tab and by a click, never by the wheel.
#pragma once

#include <QSlider>

class WheelPassingSlider : public QSlider
{
  Q_OBJECT
public:
  explicit WheelPassingSlider(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
  void wheelEvent(QWheelEvent *event) override;
};
