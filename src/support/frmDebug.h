// The debug log window: the requests and raw answers of the helper programs,
// as the runners and parsers append them while debugging is switched on. Its
// check box switches debugging on and off; opening the window does not. The
// log itself is DebugLog's: the window shows it, reloads it and clears it.
// The status bar opens the window with Alt and a right click on its text.
#pragma once

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class frmDebug : public QDialog
{
  Q_OBJECT
public:
  static constexpr QSize kWindowSize{720, 480};

  // The one debug log window, created on first use.
  static frmDebug *instance();

  // The debug switch, off when the application starts. Setting it also sets
  // the window's check box when the window exists; it builds no window.
  static bool bDebug();
  static void setBDebug(bool on);

  // The log, and appending to it (only while debugging is on).
  static QString sDebugText();
  static void AppendDebugText(const QString &entry);

  // Shows the window beside the parent window, not modally, with the log as
  // it is now.
  void ShowWithin(QWidget *parent);

  QCheckBox *cbDebug = nullptr;
  QPlainTextEdit *txtDebug = nullptr;
  QPushButton *btnReload = nullptr;
  QPushButton *btnClear = nullptr;

private:
  frmDebug();
  void cbDebug_Action(bool checked);
  void btnReload_Action();
  void btnClear_Action();
};
