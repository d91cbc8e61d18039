// The main window's side of the preferences window: what the preferences may
// ask of it (its pages, repaints, resets, log-in, relaunch), forwarded to
// frmMain. The main window installs one for its lifetime.
#pragma once

#include "preferences/PreferencesHost.h"

class frmMain;

class PreferencesLink : public PreferencesHost
{
public:
  explicit PreferencesLink(frmMain &window) : m_window(window) {}

  QWidget *HostWindow() const override;
  PanelLookup Panels() const override;
  void RepaintWindow() override;
  void SetToolbarTips() override;
  void RestoreLayout() override;
  void RestoreDefaults() override;
  void ShellLaunchLogin(bool force) override;
  bool RelaunchApp(const std::function<void()> &onceSure) override;

private:
  frmMain &m_window;
};
