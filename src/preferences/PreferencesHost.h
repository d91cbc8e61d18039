// What the preferences window may ask of the main window. The main window
// installs one (frmPreferences::SetHost) when it opens; the window reaches the
// feature pages only through the page contract that Panels() hands out, and
// without a host (a test's window on its own) it asks nothing.
#pragma once

#include "pages/FeaturePanel.h"

#include <functional>

class QWidget;

class PreferencesHost
{
public:
  virtual ~PreferencesHost() = default;

  // The main window, over which the preferences window opens.
  virtual QWidget *HostWindow() const = 0;
  // The feature page of each page number, null where none is.
  virtual PanelLookup Panels() const = 0;
  // Repaints the main window.
  virtual void RepaintWindow() = 0;
  // Renews the main toolbar's tooltips after the tooltip switch changed.
  virtual void SetToolbarTips() = 0;
  // The default size and layout of the main window.
  virtual void RestoreLayout() = 0;
  // Factory settings and the default layout.
  virtual void RestoreDefaults() = 0;
  // Starts a log-in; force sends it even while one seems current.
  virtual void ShellLaunchLogin(bool force) = 0;
  // Hides the main window, asks the service helper to start the application
  // again and quits; onceSure runs first, as soon as the quit is certain.
  // False when the user keeps the application (its running conversions):
  // then nothing happened and onceSure did not run.
  virtual bool RelaunchApp(const std::function<void()> &onceSure) = 0;
};
