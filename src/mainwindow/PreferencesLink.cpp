// The preferences window's requests, carried out by the main window.
#include "mainwindow/PreferencesLink.h"

#include "mainwindow/frmMain.h"

QWidget *PreferencesLink::HostWindow() const
{
  return &m_window;
}

PanelLookup PreferencesLink::Panels() const
{
  return m_window.Panels();
}

void PreferencesLink::RepaintWindow()
{
  m_window.RepaintWindow();
}

void PreferencesLink::SetToolbarTips()
{
  m_window.SetToolbarTips();
}

void PreferencesLink::RestoreLayout()
{
  m_window.RestoreLayout();
}

void PreferencesLink::RestoreDefaults()
{
  m_window.RestoreDefaults();
}

void PreferencesLink::ShellLaunchLogin(bool force)
{
  m_window.ShellLaunchLogin(force);
}

// The relaunch request outlives this copy, which then quits.
bool PreferencesLink::RelaunchApp(const std::function<void()> &onceSure)
{
  return m_window.RelaunchApp(onceSure);
}
