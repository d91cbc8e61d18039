// The start-up chain of the application, from the command line to the event
// loop.
#include "app/Startup.h"

#include "app/App.h"
#include "state/DropTypes.h"
#include "state/Pictures.h"
#include "app/QuorApplication.h"
#include "controls/DeferredIconStyle.h"
#include "controls/FocusHeldAccessible.h"
#include "mainwindow/frmMain.h"
#include "title/CoverThumb.h"
#include "platform/FontWarmUp.h"
#include "platform/LocalInstanceChannel.h"
#include "platform/Platform.h"
#include "util/MethodsTools.h"

#include <QMessageBox>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <atomic>

namespace Startup {
namespace {

// Activation and deactivation of the application, as App's handlers see them.
void connectActivation()
{
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, App::instance(),
                   [active = false](Qt::ApplicationState state) mutable {
                     const bool nowActive = state == Qt::ApplicationActive;
                     if (nowActive == active)
                       return;
                     active = nowActive;
                     if (active)
                       App::instance()->Event_Activate();
                     else
                       App::instance()->Event_Deactivate();
                   });
}

} // namespace

void ConnectInstanceChannel(InstanceChannel &channel)
{
  QObject::connect(&channel, &InstanceChannel::filesReceived, App::instance(), [](const QStringList &files) {
    for (const QString &file : files)
      App::instance()->Event_OpenDocument(file);
    // Opening files with the application brings it to the front, as a
    // second start without files does: files opened while it is hidden in
    // the tray or behind other windows are not queued out of sight.
    frmMain::instance()->ShowApplication();
  });
  QObject::connect(&channel, &InstanceChannel::reopenRequested, App::instance(), [] {
    App::instance()->Event_HandleAppleEvent(QStringLiteral("aevt"), QStringLiteral("rapp"));
  });
  channel.listen();
}

QStringList FilesFromCommandLine(const QStringList &arguments)
{
  QStringList files;
  bool separatorSeen = false;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString &argument = arguments.at(i);
    if (argument == QLatin1String("--") && !separatorSeen) {
      separatorSeen = true;
      continue;
    }
    if (argument.isEmpty())
      continue;
    const QUrl url(argument);
    const QString path = url.isLocalFile() ? url.toLocalFile() : argument;
    // A file URL can spell a NUL ("%00"), which no file name holds.
    if (path.contains(QChar(u'\0')))
      continue;
    files.append(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
  }
  return files;
}

void InitFileTypes()
{
  DropTypes::Initialize();
}

void NewAppInstance()
{
  App::instance();
  connectActivation();
}

void EarlyStartup()
{
  InitFileTypes();
  NewAppInstance();
}

void MakeDefaultView()
{
  frmMain::instance();
}

// A missing helper leaves the application unusable: the user reads why in
// a dialog, once, and the application ends.
void ShowMissingHelperAndQuit(const QString &message)
{
  static std::atomic<bool> shown{false};
  if (shown.exchange(true))
    return;
  QMetaObject::invokeMethod(
    qApp,
    [message] {
      QMessageBox::critical(nullptr, QString(), message);
      App::Quit(0);
    },
    Qt::QueuedConnection);
}

void LateStartup()
{
  MakeDefaultView();
}

int Main(int argc, char **argv)
{
  // The font configuration loads on a worker while the application and its
  // window are made; the window waits for it before it measures texts.
  FontWarmUp::Start();
  QuorApplication app(argc, argv);
  DeferredIconStyle::Install();
  // Every widget's description reads a held focus, the first ones made too.
  FocusHeldAccessible::Install();
  QApplication::setApplicationName(QStringLiteral("Quorlight"));
  QApplication::setApplicationVersion(QString::fromLatin1(App::ShortVersion));
  QApplication::setDesktopFileName(QStringLiteral("quorlight"));
  QApplication::setWindowIcon(Pictures::AppIcon());
  const QStringList files = FilesFromCommandLine(QCoreApplication::arguments());

  int exitCode = 0;
  MethodsTools::SetMissingHelperHandler(ShowMissingHelperAndQuit);
  try {
    EarlyStartup();
    LocalInstanceChannel channel;
    if (!channel.claim(files))
      return 0;
    // The cover placeholder shows in the first frame; its drawing takes a
    // worker while the window is built.
    CoverThumb::PreparePlaceHolder();
    App::instance()->Event_Open();
    LateStartup();
    ConnectInstanceChannel(channel);
    for (const QString &file : files)
      App::instance()->Event_OpenDocument(file);
    exitCode = app.exec();
  } catch (...) {
    if (!App::instance()->Event_UnhandledException(std::current_exception()))
      throw;
  }
  Platform::release();
  return exitCode;
}

} // namespace Startup
