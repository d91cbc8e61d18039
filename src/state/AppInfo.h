// What the whole application knows of itself below the windows: its version,
// the makers' host setting, the identity texts, the last crash text, the
// notification queue and how to end the run. The application object at the
// top fills and uses these; lower layers read them without knowing it.
#pragma once

#include <QString>

#include <functional>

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

namespace AppInfo {

inline constexpr AppVersion Version{3, 3, 1, 667, 3};
inline constexpr const char *ShortVersion = "3.3.1";
inline constexpr const char *Copyright = "Copyright \u00A9 The Quorlight makers";

// Preference that names the host of the makers' web site.
inline constexpr const char *kMakersHostKey = "sMakersHost";
inline constexpr const char *kMakersHostDefault = "www.quorlight.com";

// "3.3" or "3.3.1": the bug version only when there is one.
QString VersionText(const AppVersion &version);
// The short name the user reads, from the executable's file name.
QString ShortNameFromExecutable(const QString &executableFileName);

// The name, short name, name-and-version and name-version-and-build texts.
void SetNameTexts(const QString &version);
// Completes the identity texts: version, user agent (also KRVBX), tracking
// query, download-page address and "sAppTitle". The main window takes its
// title from Globals::sGlbAppNameAndVersion.
void InitIdentity();

// The last crash text; empty until a crash.
inline QString sCrashStack;

// The notification queue of the run, owned by the application object; null
// before it exists and in programs without one.
inline KxNotification *oNotification = nullptr;
// Ends the event loop with the exit code, through QuitHandler.
void Quit(int exitCode);
// What Quit does; tests put a recorder in its place.
inline std::function<void(int)> QuitHandler;

} // namespace AppInfo
