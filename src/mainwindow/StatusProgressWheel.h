// The status bar's busy wheel: twelve spokes turning while it is shown,
// drawn in the palette's text colour.
#pragma once

#include <QWidget>

class QTimer;

class StatusProgressWheel : public QWidget
{
  Q_OBJECT
public:
  explicit StatusProgressWheel(QWidget *parent = nullptr);

  // Whether the wheel turns (only while it is shown).
  bool IsTurning() const;

protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  QTimer *oTurn = nullptr;
  int iStep = 0;
};
