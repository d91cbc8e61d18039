/*
 * Sets up the main window for tests. Install runs once and swaps in the quit recorder, the
 * in-memory account secrets and the fake panels, then runs the application's Event_Open. SetStored
 * replaces the preferences store and the global KxPrefs built on it. Open and Close create and
 * discard the frmMain singleton and reset the closing flag each time.
 */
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

#include "common/TestWait.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

void MainWindowFixture::Install()
{
  // Closing the last window must not end the test program.
  qGuiApp->setQuitOnLastWindowClosed(false);
  // A quit only records its exit code, so the test program keeps running.
  App::QuitHandler = [this](int code) { quits << code; };
  auto secrets = std::make_unique<AccountSecretStoreFake>();
  // Keeps a raw pointer for Secrets(); ownership passes to Platform.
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
  // Builds a new KxPrefs on the new store, so values written earlier through Prefs() are gone.
  Globals::oGlbPrefs = std::make_shared<KxPrefs>(true, m_store);
}

KxPrefs &MainWindowFixture::Prefs()
{
  return *Globals::oGlbPrefs;
}

frmMain *MainWindowFixture::Open(bool withSlowStartUp)
{
  frmMain::DiscardInstance();
  // Cleared so a window opened after a close starts as at start-up.
  Globals::bGlbIsClosing = false;
  // Cleared before the window is built, so the log holds only this window's calls.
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

bool MainWindowFixture::QuitFromFileMenu()
{
  frmMain *window = Window();
  if (!window)
    return false;
  window->show();
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window))
    return false;
  QMenuBar *bar = window->menuBar();
  // Opens the File menu by clicking the bar entry of the action About() returns, then waits until
  // the active popup holds FileQuit.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(window->About()).center());
  QMenu *file = nullptr;
  const auto opened = [&] {
    file = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    return file && file->actions().contains(window->FileQuit());
  };
  if (!QTest::qWaitFor(opened, TestSupport::kWaitMs))
    return false;
  // Counted before the click, so success means a new quit was recorded.
  const qsizetype before = quits.size();
  QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(window->FileQuit()).center());
  return QTest::qWaitFor([&] { return quits.size() > before; }, TestSupport::kWaitMs);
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
