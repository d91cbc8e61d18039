// What shows a hidden Quorlight: closing the main window hides the
// application while its work goes on, and on Linux nothing else would tell
// the user that it still runs or how to come back. While the window is
// hidden, an icon in the desktop's tray shows it again on a click, offers
// Show and Quit in its menu, and tells in its tooltip what is running.
//
//   TrayPresence tray(window);
//   connect(&tray, &TrayPresence::ShowRequested, window, ...);
//   connect(&tray, &TrayPresence::QuitRequested, window, &frmMain::QuitApp);
//   if (TrayPresence::Available()) tray.Show(); else quit;
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;

class TrayPresence : public QObject
{
  Q_OBJECT
public:
  explicit TrayPresence(QObject *parent = nullptr);
  ~TrayPresence() override;

  // Whether the desktop has a tray to show the icon in.
  static bool Available();
  // Tests stand in for the desktop's answer.
  static inline std::function<bool()> fnAvailable;

  // The tooltip's text, asked for when the icon shows and every few seconds
  // while it is shown.
  std::function<QString()> fnSummary;
  static constexpr int kRefreshMs = 2000;

  void Show();
  void Hide();
  void RefreshTooltip();
  bool IsShown() const { return bShown; }
  QString Tooltip() const;

  // The menu's items, for the keyboard and for tests.
  QAction *ShowAction() const { return oShow; }
  QAction *QuitAction() const { return oQuit; }

  // The tooltip: the application's name and what runs.
  static QString Summary(const QString &appName, qint64 helpers, qint64 conversions);

signals:
  void ShowRequested();
  void QuitRequested();

private:
  QSystemTrayIcon *oIcon = nullptr;
  QMenu *oMenu = nullptr;
  QAction *oShow = nullptr;
  QAction *oQuit = nullptr;
  QTimer *oRefresh = nullptr;
  bool bShown = false;
};
