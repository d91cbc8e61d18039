// The main window in a test: fake feature panels on its pages, preferences
// and account secrets in memory, and the quit recorded instead of done.
//
//   MainWindowFixture f;            // in the test class
//   f.Install();                    // initTestCase
//   f.SetStored({{"bAutoSave", false}});
//   frmMain *window = f.Open();     // a fresh window, as at start-up
//   f.Close();                      // its Close event, as at quit
#pragma once

#include "FakeFeaturePanel.h"

#include <QJsonObject>
#include <QList>

class AccountSecretStoreFake;
class KxPrefs;
class PreferencesStoreFake;
class frmMain;

class MainWindowFixture
{
public:
  // Puts the fakes in place and runs the application's Open; once per test
  // program.
  void Install();

  // A new, empty preferences store, then the stored values (in the store's
  // own forms; write typed values with Prefs() instead).
  void SetStored(const QJsonObject &values = {});
  KxPrefs &Prefs();
  PreferencesStoreFake &Store() { return *m_store; }
  AccountSecretStoreFake &Secrets() { return *m_secrets; }

  // Discards any open window and opens a new one; its slow start-up (log-in,
  // version check) is cancelled unless asked for.
  frmMain *Open(bool withSlowStartUp = false);
  // Runs the window's Close event, then discards the window.
  void Close();
  // Quits as the user does: the window shown and active, a click on the
  // menu bar's File menu, then on its Quit item. True once the quit is
  // recorded.
  bool QuitFromFileMenu();

  frmMain *Window() const;
  FakeFeaturePanel *Fake(int page) const;

  // Exit codes of the quits asked for.
  QList<int> quits;

private:
  PreferencesStoreFake *m_store = nullptr;
  AccountSecretStoreFake *m_secrets = nullptr;
};
