// The main window of the application. Its one instance is created and opened
// on first use of frmMain::instance().
#pragma once

#include <QDateTime>
#include <QMainWindow>

class QTimer;

class frmMain : public QMainWindow
{
  Q_OBJECT
public:
  // The main window, created and opened on first use.
  static frmMain *instance();
  // True once the main window exists; asks without creating it.
  static bool hasInstance();

  // Takes a file or folder that the user opened with the application.
  void HandleDroppedDocument(const QString &path);
  // The slow part of start-up, run once shortly after the window opened.
  void InitSlow();

  // The service session; the work is done by VcSession and ErrorParser.
  void ShellLaunchLogin(bool force);
  void SetSignonStatus();
  void ShellCompleted(const QString &output, qint64 pid, const QString &tag);
  QString ErrorParser(const QString &text);
  // Time of the last log-in answer; invalid before the first.
  QDateTime oVcTokenTime() const;

  // Every 5 seconds: signs on again when the session is missing or stale.
  QTimer *tmrLogin = nullptr;
  void tmrLogin_Action();

private:
  frmMain();
  ~frmMain() override;
  void Event_Open();
};
