// The main window of the application. Its one instance is created and opened
// on first use of frmMain::instance().
#pragma once

#include <QMainWindow>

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

private:
  frmMain();
  ~frmMain() override;
  void Event_Open();
};
