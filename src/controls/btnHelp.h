// A small round "?" button that explains the setting beside it: while the
// pointer is over it, its text shows in the shared tooltip. Clicking does
// nothing. It is drawn only while tooltips are switched on. Assistive
// technology reads it as a text: its tip.
//
//   auto *help = new btnHelp(page);
//   help->kxTipText = Loc::kPrefsHelpEncoding();
#pragma once

#include <QWidget>

class btnHelp : public QWidget
{
  Q_OBJECT

public:
  explicit btnHelp(QWidget *parent = nullptr);

  // The help text shown in the tooltip.
  QString kxTipText;

  QSize sizeHint() const override { return {18, 18}; }

signals:
  void Open();
  // Raised after the tooltip has been hidden, when the pointer leaves.
  void MouseExit();

protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  bool bOpened = false;
};
