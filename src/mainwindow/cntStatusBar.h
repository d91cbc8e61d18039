// The status bar along the bottom of the main window, 24 pixels high: the
// stop button and the busy wheel at its left end (shown while work runs), the
// status text across its middle, the log-in indicator at its right end.
//
// For the main window and the panels:
//
//   bar->Show(text, forced);            // a message; forced ones win for 2 s
//   bar->Text().sFunctionName = title;  // the page change, then:
//   bar->ShowFunctionName(title);       // the page title wins for 2.5 s
//   bar->Update();                      // recount of running work (main thread;
//                                       // from a worker: SingleActionTimer::CallLater(50, bar, &cntStatusBar::Update))
//   connect(bar, &cntStatusBar::StopAllRequested, this, &frmMain::StopAll);
//   connect(bar, &cntStatusBar::DebugLogRequested, ...);  // shows the debug log window
//
// It listens to the session (the log-in indicator and the sign-on text
// repaint when they change) and recounts after a metadata answer.
#pragma once

#include "mainwindow/StatusBarText.h"
#include "pages/FeaturePanel.h"

#include <QKeyCombination>
#include <QWidget>

class LoginIndicator;
class QTimer;
class StatusProgressWheel;
class StatusStopButton;
class StatusTextCanvas;

class cntStatusBar : public QWidget
{
  Q_OBJECT
public:
  // The keys of the stop button: Stop All from anywhere in the window.
  static constexpr QKeyCombination kStopAllKeys{Qt::ControlModifier, Qt::Key_Period};
  // The keys of what the bar's other drawn parts do on a click, from
  // anywhere in the window: the debug log (Alt with a right click on the
  // text) and the service's web site (the log-in indicator).
  static constexpr QKeyCombination kDebugLogKeys{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_J};
  static constexpr QKeyCombination kServiceSiteKeys{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_W};

  static constexpr int kHeight = 24;
  static constexpr int kHideStatusMs = 2000;
  static constexpr int kHideForcedMs = 2000;
  static constexpr int kHideFunctionMs = 2500;

  explicit cntStatusBar(QWidget *parent = nullptr);
  ~cntStatusBar() override;

  // The window's pages, which the recount asks for their figures; without
  // it every page counts 0.
  PanelLookup fnPages;

  // Shows a message in the middle of the bar (see StatusBarText::Show).
  void Show(const QString &text, bool forced);
  // Gives the page title, Text().sFunctionName, precedence for 2500 ms. The
  // argument is not read: the caller sets sFunctionName first.
  void ShowFunctionName(const QString &name);
  // Counts the running work and the pages' totals, shows or hides the wheel
  // and the stop button, and shows the counts as the status text.
  void Update();

  StatusBarText &Text() { return oText; }
  const StatusBarText &Text() const { return oText; }

  LoginIndicator *cvsLoginStatus() const { return oLoginStatus; }
  StatusTextCanvas *cvsStatusBar() const { return oStatusText; }
  StatusStopButton *cvsBtnStop() const { return oBtnStop; }
  StatusProgressWheel *whlStatus() const { return oWheel; }
  QTimer *tmrHideStatus() const { return oHideStatus; }
  QTimer *tmrHideForced() const { return oHideForced; }
  QTimer *tmrHideFunction() const { return oHideFunction; }

  // The hide timers' ticks.
  void tmrHideStatus_Action();
  void tmrHideForced_Action();
  void tmrHideFunction_Action();

signals:
  // The stop button was released over itself: every panel is to stop; the
  // main window's StopAll ends with Update.
  void StopAllRequested();
  // Alt with a right click on the text, or the bar's keys: the debug log
  // window is wanted.
  void DebugLogRequested();

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  QTimer *MakeTimer(int periodMs, void (cntStatusBar::*handler)());
  void cvsBtnStop_Released();
  void InstallKeys();
  void InstallHooks();
  void PlaceControls();
  void AnnounceText();

  StatusBarText oText;
  LoginIndicator *oLoginStatus = nullptr;
  StatusTextCanvas *oStatusText = nullptr;
  StatusStopButton *oBtnStop = nullptr;
  StatusProgressWheel *oWheel = nullptr;
  QTimer *oHideStatus = nullptr;
  QTimer *oHideForced = nullptr;
  QTimer *oHideFunction = nullptr;
  QString sAnnounced;
};
