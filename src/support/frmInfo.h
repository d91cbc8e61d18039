// The About window: the application's name, version and build, its makers and
// copyright. A small sheet without a title bar; its OK button or Escape
// closes it.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class frmInfo : public QDialog
{
  Q_OBJECT
public:
  static constexpr QSize kWindowSize{520, 291};

  // The one About window, built on first use.
  static frmInfo *instance();

  // Shows the window on its own.
  void Show();
  // Shows it as a sheet of the parent window (modal to that window only).
  void ShowWithin(QWidget *parent);

  QPushButton *btnOK = nullptr;
  QLabel *lblVersion = nullptr;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  frmInfo();
  // The texts of this run, which are complete once start-up has finished.
  void Refresh();
};
