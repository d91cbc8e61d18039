/*
 * Builds the application's identity texts from the built-in version and the executable's name, and
 * stores them in Globals for lower layers to read. InitIdentity sets the version text first and
 * passes it to SetNameTexts, since every name-and-version text is built from it. It then saves the
 * title and reads the makers' host when preferences exist. Quit passes the exit code to a
 * replaceable handler.
 */
#include "state/AppInfo.h"

#include "state/Globals.h"
#include "state/KxPrefs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcIdentity, "quorlight.startup", QtWarningMsg)

namespace AppInfo {

QString VersionText(const AppVersion &version)
{
  QString text = QStringLiteral("%1.%2").arg(version.MajorVersion).arg(version.MinorVersion);
  if (version.BugVersion > 0)
    text += QStringLiteral(".%1").arg(version.BugVersion);
  return text;
}

QString ShortNameFromExecutable(const QString &executableFileName)
{
  QString name = executableFileName;
  // Only the first ".debug" is removed, wherever it stands; 6 is its length, so "quorlight.debug"
  // becomes "Quorlight".
  const qsizetype debug = name.indexOf(QLatin1String(".debug"));
  if (debug >= 0)
    name.remove(debug, 6);
  // Executables are lower case on Linux; the name the user reads is capitalised.
  if (!name.isEmpty())
    name[0] = name[0].toUpper();
  return name;
}

void SetNameTexts(const QString &version)
{
  Globals::sGlbAppNameShort = ShortNameFromExecutable(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
  Globals::sGlbAppName = QStringLiteral("Vellum Catalog - ") + Globals::sGlbAppNameShort;
  Globals::sGlbAppNameAndVersion = Globals::sGlbAppName + QStringLiteral(" v") + version;
  Globals::sGlbAppNameAndVersionAndBuild =
    Globals::sGlbAppNameAndVersion + QStringLiteral(" (%1)").arg(Version.NonReleaseVersion);
}

void InitIdentity()
{
  Globals::sGlbAppVersion = VersionText(Version);
  SetNameTexts(Globals::sGlbAppVersion);
  // Without preferences the built-in host is used.
  QString makersHost = QString::fromLatin1(kMakersHostDefault);
  if (Globals::oGlbPrefs) {
    Globals::oGlbPrefs->SaveKey(QStringLiteral("sAppTitle"), Globals::sGlbAppNameAndVersion);
    makersHost = Globals::oGlbPrefs->LoadKey(QString::fromLatin1(kMakersHostKey), makersHost);
  }
  Globals::sGlbUserAgent = Globals::sGlbAppNameAndVersion;
  // Set in the process environment, so child processes started afterwards inherit it.
  qputenv("KRVBX", Globals::sGlbUserAgent.toUtf8());
  Globals::sGlbTracking = QStringLiteral("source=source_update&campaign=campaign_quorlight");
  Globals::sGlbVersionCheckUrl = QStringLiteral("https://%1/download/?b=%2&v=%3&%4")
                                   .arg(makersHost)
                                   .arg(Version.NonReleaseVersion)
                                   .arg(Globals::sGlbAppVersion, Globals::sGlbTracking);
  Globals::bGlbSSLTLS = true;
  qCDebug(lcIdentity, "identity: %s", qPrintable(Globals::sGlbAppNameAndVersion));
}

void Quit(int exitCode)
{
  // An empty handler falls back to QCoreApplication::exit.
  if (QuitHandler)
    QuitHandler(exitCode);
  else
    QCoreApplication::exit(exitCode);
}

} // namespace AppInfo
