// Which text the middle of the status bar shows, and for how long: a forced
// message, the title of the page just opened, an ordinary status message, or
// the last message recalled by the pointer; with nothing pending the current
// page's title. Plain state without pixels: the status bar drives it from its
// calls, pointer events and hide timers.
#pragma once

#include <QString>

class StatusBarText
{
public:
  enum class Source { Forced, Function, Status, Last, Idle };

  // A message, put on one line. Forced: shown before anything else until the
  // forced hide timer's next tick. Not forced: the status text, kept after it
  // is hidden.
  // The caller restarts the matching hide timer and repaints.
  void Show(const QString &text, bool forced);
  // Gives the page title (sFunctionName, set by the caller) precedence over
  // the status text until the function hide timer's next tick; the status
  // text becomes the text that the pointer recalls.
  void ShowFunctionName();

  // The rule that chooses the middle text now.
  Source CentreSource() const;
  // The middle text to draw now. Drawing a forced or status text makes it the
  // text that the pointer recalls.
  QString TakeCentreText();
  // The same text, without recording it: what the bar shows now.
  QString CentreText() const;

  // Pointer over the bar outside the sign-on and padlock zones: recalls the
  // last text when nothing else is on its way out. True when it did; the
  // caller then restarts the status hide timer and repaints.
  bool RecallLast();

  // Hide timer ticks. The status tick keeps the text while the pointer is on
  // it or work runs; it returns true when the timer is to stop.
  bool HideStatusTick(bool pointerOverText, bool workRunning);
  void HideForcedTick() { bShowForced = false; }
  void HideFunctionTick() { bShowFunction = false; }

  QString sStatusBarText;
  QString sFunctionName;
  QString sStatusBarTextForced;
  QString sStatusBarLastShown;
  bool bShowStatus = false;
  bool bShowForced = false;
  bool bShowFunction = false;
  bool bShowLast = false;
};
