// The one application object: version data, the notification queue, the crash
// text, and the handlers of the application-level events (open, documents,
// re-open, activation, unhandled exceptions) with the badge.
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

class KxNotification;

// Version data of a build.
struct AppVersion
{
  qint64 MajorVersion = 0;
  qint64 MinorVersion = 0;
  qint64 BugVersion = 0;
  qint64 NonReleaseVersion = 0;  // the build number
  qint64 StageCode = 0;          // 3: final release
};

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
  static constexpr AppVersion Version{3, 3, 1, 667, 3};
  static constexpr qint64 MajorVersion = Version.MajorVersion;
  static constexpr qint64 MinorVersion = Version.MinorVersion;
  static constexpr qint64 BugVersion = Version.BugVersion;
  static constexpr qint64 NonReleaseVersion = Version.NonReleaseVersion;
  static constexpr qint64 StageCode = Version.StageCode;
  static constexpr const char *ShortVersion = "3.3.1";
  static constexpr const char *Copyright = "Copyright \u00A9 The Quorlight makers";

  // Preference that names the host of the makers' web site.
  static constexpr const char *kMakersHostKey = "sMakersHost";
  static constexpr const char *kMakersHostDefault = "www.quorlight.com";

  // The application object, created on first use.
  static App *instance();

  std::unique_ptr<KxNotification> Notification;  // the notification queue
  QString sCrashStack;                           // the last crash text; empty until a crash
  bool bBouncedOnceAlready = false;              // attention asked since the last activation

  // Start-up: the preferences store, the name texts, the working folders and
  // the helpers' search path. Runs once, before the main window exists.
  void Event_Open();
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
  static inline std::function<void(int)> QuitHandler = [](int exitCode) { QCoreApplication::exit(exitCode); };

  // The texts of start-up, as pure functions of their inputs.
  static QString ShortNameFromExecutable(const QString &executableFileName);
  static QString VersionText(const AppVersion &version);
  static QString PathWithUsrLocalBin(const QString &path);
  static CrashInfo DescribeException(std::exception_ptr exception);
  static QString CrashText(const AppVersion &version, const QString &osVersion, const CrashInfo &info);

private:
  App();
  ~App() override;
  // The name, short name, name-and-version and name-version-and-build texts.
  void setNameTexts(const QString &version);
};
