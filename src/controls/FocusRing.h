// A focus frame around a control whose own face cannot show its focus, as
// its children cover it (the time-entry control's arrows): a frame just
// outside the control, under it, shown while the control has the focus.
// It takes no presses and no focus.
#pragma once

#include <QWidget>

class FocusRing : public QWidget
{
public:
  // The frame goes into the control's parent, beside the control.
  explicit FocusRing(QWidget *control);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  void Follow();

  QWidget *m_control;
};
