// The floating subtitle preview window. Its open state is mirrored in
// Globals::bGlbSubsPreviewWindowIsOpen.
#pragma once

#include <QWidget>

class frmSubsPreview : public QWidget
{
  Q_OBJECT
public:
  // The preview window, created on first use.
  static frmSubsPreview *instance();

  void Close();

protected:
  void changeEvent(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  frmSubsPreview();
};
