// The one application object: version data, the notification queue, the crash
// text, and the handlers of the application-level events (open, documents,
// re-open, activation, unhandled exceptions) with the badge.
#pragma once

#include "state/AppInfo.h"
#include "state/DockTile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

class KxNotification;

// What the crash report tells of an exception.
struct CrashInfo
{
  qint64 ErrorNumber = 0;
  QString Message;
  QString ClassName;
  QString Reason;
  QStringList Stack;
};

class App : public QObject
{
  Q_OBJECT
public:
  static constexpr AppVersion Version = AppInfo::Version;
  static constexpr qint64 MajorVersion = Version.MajorVersion;
  static constexpr qint64 MinorVersion = Version.MinorVersion;
  static constexpr qint64 BugVersion = Version.BugVersion;
  static constexpr qint64 NonReleaseVersion = Version.NonReleaseVersion;
  static constexpr qint64 StageCode = Version.StageCode;
  static constexpr const char *ShortVersion = AppInfo::ShortVersion;
  static constexpr const char *Copyright = AppInfo::Copyright;
  static constexpr const char *kMakersHostKey = AppInfo::kMakersHostKey;
  static constexpr const char *kMakersHostDefault = AppInfo::kMakersHostDefault;

  // The application object, created on first use.
  static App *instance();

  std::unique_ptr<KxNotification> Notification;  // the notification queue
  QString &sCrashStack = AppInfo::sCrashStack;  // the last crash text; empty until a crash
  bool &bBouncedOnceAlready = DockTile::bBouncedOnceAlready;  // attention asked since the last activation

  // Start-up: the preferences store, the name texts, the working folders and
  // the helpers' search path. Runs once, before the main window exists.
  void Event_Open();
  // The TV library of the folder the setting names, handed to the helpers.
  void InstallTvLibrary();
  // Completes the identity texts: version, user agent (also KRVBX), tracking
  // query, download-page address, "sAppTitle" and the main window's title.
  void InitIdentity();

  void Event_OpenDocument(const QString &path);
  // `eventId` "rapp" is the re-open request: it shows the main window. Always false.
  bool Event_HandleAppleEvent(const QString &eventClass, const QString &eventId);
  void Event_Activate();
  void Event_Deactivate();
  // Shows the label as the badge and asks once for attention while hidden.
  void setDockTile(const QString &label);
  // Builds the crash text, shows the crash window and quits. False without an exception.
  bool Event_UnhandledException(std::exception_ptr exception);
  static bool IsEventImplemented(const QString &eventName);

  // Ends the event loop with the exit code, through QuitHandler.
  static void Quit(int exitCode);
  // What Quit does; tests put a recorder in its place.
  static inline std::function<void(int)> &QuitHandler = AppInfo::QuitHandler;

  // The texts of start-up, as pure functions of their inputs.
  static QString ShortNameFromExecutable(const QString &executableFileName);
  static QString VersionText(const AppVersion &version);
  static QByteArray PathWithUsrLocalBin(const QByteArray &path);
  static CrashInfo DescribeException(std::exception_ptr exception);
  static QString CrashText(const AppVersion &version, const QString &osVersion, const CrashInfo &info);

  // Registers the application's feature pages on the pages that no test
  // gave a factory of its own. Each page adds its line as it is built.
  static void RegisterPages();

private:
  App();
  ~App() override;
};
