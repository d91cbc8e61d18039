#include "MainWindowFixture.h"

#include "app/App.h"
#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "util/SingleActionTimer.h"
#include "mainwindow/frmMain.h"
#include "mock/AccountSecretStoreFake.h"
#include "platform/AccountSecrets.h"
#include "platform/Platform.h"
#include "mock/PreferencesStoreFake.h"

#include <QGuiApplication>

void MainWindowFixture::Install()
{
  // Closing the last window must not end the test program.
  qGuiApp->setQuitOnLastWindowClosed(false);
  App::QuitHandler = [this](int code) { quits << code; };
  auto secrets = std::make_unique<AccountSecretStoreFake>();
  m_secrets = secrets.get();
  Platform::setAccountSecrets(std::move(secrets));
  FakeFeaturePanel::InstallOnAllPages();
  // The application's start-up before its main window: names, folders.
  App::instance()->Event_Open();
  SetStored();
}

void MainWindowFixture::SetStored(const QJsonObject &values)
{
  auto store = std::make_unique<PreferencesStoreFake>();
  m_store = store.get();
  m_store->values = values;
  Platform::setPreferences(std::move(store));
  Globals::oGlbPrefs = std::make_shared<KxPrefs>(true, m_store);
}

KxPrefs &MainWindowFixture::Prefs()
{
  return *Globals::oGlbPrefs;
}

frmMain *MainWindowFixture::Open(bool withSlowStartUp)
{
  frmMain::DiscardInstance();
  Globals::bGlbIsClosing = false;
  FakeFeaturePanel::Calls().clear();
  frmMain *window = frmMain::instance();
  if (!withSlowStartUp)
    SingleActionTimer::CancelCall(&frmMain::InitSlow);
  return window;
}

void MainWindowFixture::Close()
{
  if (frmMain::hasInstance())
    frmMain::instance()->Event_Close();
  frmMain::DiscardInstance();
  Globals::bGlbIsClosing = false;
}

frmMain *MainWindowFixture::Window() const
{
  return frmMain::hasInstance() ? frmMain::instance() : nullptr;
}

FakeFeaturePanel *MainWindowFixture::Fake(int page) const
{
  frmMain *window = Window();
  return window ? qobject_cast<FakeFeaturePanel *>(window->Panel(page)) : nullptr;
}
