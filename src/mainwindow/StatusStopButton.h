// The status bar's stop button: a red disc with a cross, shown while work
// runs. It acts on release: pressed, it looks pressed while the pointer is
// over it; released over it, it raises Released; released elsewhere, nothing
// happens.
#pragma once

#include <QWidget>

class StatusStopButton : public QWidget
{
  Q_OBJECT
public:
  explicit StatusStopButton(QWidget *parent = nullptr);

  // A press is held that started on the button.
  bool bMouseDown = false;
  // The pressed look: held, with the pointer over the button.
  bool LooksPressed() const { return bMouseDown && bPointerOver; }

signals:
  void Released();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  bool bPointerOver = false;
};
