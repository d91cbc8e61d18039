// The crash report window: shows the crash text, and ends the application from
// both of its buttons. Report first opens a mail message with the text to the
// makers' support address (a setting), cut to a length mail programs take.
#pragma once

#include <QDialog>
#include <QUrl>

class QPlainTextEdit;
class QPushButton;

class frmCrashReport : public QDialog
{
  Q_OBJECT
public:
  // The crash report window, created on first use.
  static frmCrashReport *instance();

  // Shows the window with App's crash text and returns true when it closes.
  // While it is open already, it only takes the new text and returns false
  // at once.
  bool ShowModal();

  // The mail message of a report: subject "Crash Report", the greeting and
  // instruction lines, then "Stack Info:" and the crash text, to the support
  // address; a long crash text keeps its start.
  static QUrl ReportMailUrl(const QString &crashStack);

  QPushButton *btnQuit = nullptr;
  QPushButton *btnReport = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  frmCrashReport();
  void btnQuit_Action();
  void btnReport_Action();

  QPlainTextEdit *txtStack = nullptr;
};
