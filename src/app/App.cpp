/*
 * Builds the single application object and answers the application-level events. The constructor
 * wires the notification queue, the badge factory, the page factories, extra certificates, the art
 * and episode fetchers and the metadata-editor link. Event_Open then loads the preferences,
 * installs the TV library, renews the temporary and cache folders and extends PATH. Activation
 * clears the badge and shows the main window, and deactivation lets the badge show again. An
 * unhandled exception becomes a CrashInfo, then the crash text kept in sCrashStack, which the
 * crash window shows before the application quits.
 */
#include "app/App.h"

#include "state/Exceptions.h"
#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "controls/KxMouseTip.h"
#include "util/KxNotification.h"
#include "title/clsMyGetEpisodes.h"
#include "title/clsMyGetHttpArt.h"
#include "title/frmSubsPreview.h"
#include "download/cntDownload.h"
#include "search/cntSearch.h"
#include "addtotv/cntAddToTV.h"
#include "upload/cntUpload.h"
#include "search/frmEditMetaData.h"
#include "pages/MetaEditorLink.h"
#include "sync/cntSync.h"
#include "mainwindow/frmMain.h"
#include "pages/PanelRegistry.h"
#include "state/DockTile.h"
#include "app/LinuxAppBadge.h"
#include "platform/AppBadge.h"
#include "platform/Platform.h"
#include "services/ExtraCertificates.h"
#include "platform/DesktopServices.h"
#include "platform/LinuxTvLibrary.h"
#include "helpers/DebugLog.h"
#include "support/frmCrashReport.h"
#include "util/MethodsTools.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSysInfo>

#include <QLoggingCategory>

#include <cxxabi.h>

// Debug output of start-up; QT_LOGGING_RULES="quorlight.startup.debug=true".
Q_LOGGING_CATEGORY(lcStartup, "quorlight.startup", QtWarningMsg)

namespace {
// Separator of the crash text's lines, including those of the stack.
const QString kLineEnd = QStringLiteral("\n");

QString demangled(const char *name)
{
  int status = 0;
  // The returned buffer comes from malloc and is freed below. On any failure the status is
  // non-zero and the mangled name is kept as it is.
  char *readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  const QString result = QString::fromLatin1(status == 0 && readable ? readable : name);
  ::free(readable);
  return result;
}
} // namespace

// AppInfo keeps only a raw pointer to the queue, while the unique_ptr member owns it.
App::App() : Notification(std::make_unique<KxNotification>())
{
  AppInfo::oNotification = Notification.get();
  Platform::setBadgeFactory([] { return std::make_unique<LinuxAppBadge>(); });
  RegisterPages();
  ExtraCertificates::TrustFromEnvironment();
  // The poster and episode fetchers serve every page that shows a title.
  clsMyGetHttpArt::Install();
  clsMyGetEpisodes::Install();
  // The Add-to-TV page opens the metadata editor, which sits in a folder it
  // may not include.
  MetaEditorLink::Install(&frmEditMetaData::Open, &frmEditMetaData::RepaintOpen);
}

App::~App() = default;

App *App::instance()
{
  // Created on the first call. The static holds only a pointer, so no destructor runs for the
  // object at program exit.
  static App *app = new App();
  return app;
}

void App::Quit(int exitCode)
{
  AppInfo::Quit(exitCode);
}

bool App::IsEventImplemented(const QString &eventName)
{
  // The events this object has a handler for, matched case-sensitively.
  static const QStringList events{QStringLiteral("Open"), QStringLiteral("OpenDocument"),
                                  QStringLiteral("HandleAppleEvent"), QStringLiteral("Activate"),
                                  QStringLiteral("Deactivate"), QStringLiteral("UnhandledException")};
  return events.contains(eventName);
}

// ---- texts -----------------------------------------------------------------

QString App::ShortNameFromExecutable(const QString &executableFileName)
{
  return AppInfo::ShortNameFromExecutable(executableFileName);
}

QString App::VersionText(const AppVersion &version)
{
  return AppInfo::VersionText(version);
}

QByteArray App::PathWithUsrLocalBin(const QByteArray &path)
{
  // A path that already contains the text anywhere comes back unchanged. Otherwise "/usr/bin"
  // becomes "/usr/bin:/usr/local/bin".
  if (path.contains("/usr/local/bin"))
    return path;
  return path + ":/usr/local/bin";
}

// ---- start-up --------------------------------------------------------------

void App::Event_Open()
{
  if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
    gui->setQuitOnLastWindowClosed(true);
  // The preferences must exist before InstallTvLibrary, which reads its folder setting from them.
  Globals::oGlbPrefs = std::make_shared<KxPrefs>(true);
  Globals::oGlbPrefs->SaveKey(QStringLiteral("NSAppSleepDisabled"), true);
  InstallTvLibrary();
  Globals::sGlbStageType = QString();
  AppInfo::SetNameTexts(VersionText(Version));

  // The temporary folder is emptied and recreated, so files left by an earlier run do not survive
  // start-up.
  MethodsTools::TempFolderDelete(MethodsTools::TempFolderItem(), true);
  MethodsTools::TempFolderCreate();
  MethodsTools::CacheFolderDelete(MethodsTools::CacheFolderItem(), true, 24);
  MethodsTools::CacheFolderCreate();

  // The search path is bytes: a folder whose name is not valid text must
  // reach the helpers as it is, so the value is never decoded, and written
  // only when it changes.
  const QByteArray path = qgetenv("PATH");
  const QByteArray extended = PathWithUsrLocalBin(path);
  if (extended != path)
    qputenv("PATH", extended);
}

void App::InstallTvLibrary()
{
  // The folder is a setting; the helpers learn it from the environment they
  // inherit, which also gives the setting's default when it names one.
  const QString folder =
    Globals::oGlbPrefs->LoadKey(QStringLiteral("sTvLibraryFolder"), TvLibraryIndex::folderFromEnvironment());
  // encodeName gives the file-system bytes of the folder, so the helpers receive the path in the
  // form the file system uses.
  qputenv(TvLibraryIndex::kFolderVariable, QFile::encodeName(folder));
  // Each reason the library reports becomes one line of the debug log.
  Platform::setTvLibrary(std::make_unique<LinuxTvLibrary>(folder, [](const QString &why) { DebugLog::Append(why + QLatin1Char('\n')); }));
}

void App::InitIdentity()
{
  AppInfo::InitIdentity();
  // The title uses the text that AppInfo::InitIdentity has just completed, so that call must come
  // first.
  frmMain::instance()->setWindowTitle(Globals::sGlbAppNameAndVersion);
}

void App::RegisterPages()
{
  PanelRegistry::RegisterDefault(PageId::Download, [](QWidget *page) { return new cntDownload(page); });
  PanelRegistry::RegisterDefault(PageId::AddToTV, [](QWidget *page) { return new cntAddToTV(page); });
  PanelRegistry::RegisterDefault(PageId::Upload, [](QWidget *page) { return new cntUpload(page); });
  PanelRegistry::RegisterDefault(PageId::Sync, [](QWidget *page) { return new cntSync(page); });
  PanelRegistry::RegisterDefault(PageId::Search, [](QWidget *page) { return new cntSearch(page); });
}

// ---- documents, activation and the badge -----------------------------------

void App::Event_OpenDocument(const QString &path)
{
  frmMain::instance()->HandleDroppedDocument(path);
}

bool App::Event_HandleAppleEvent(const QString &eventClass, const QString &eventId)
{
  // Compared case-insensitively. Every other event id is ignored, and the result is false either
  // way.
  if (eventId.compare(QLatin1String("rapp"), Qt::CaseInsensitive) == 0)
    frmMain::instance()->ShowApplication();
  return false;
}

void App::Event_Activate()
{
  // Resetting the bounce flag lets the next badge while hidden ask for attention again.
  Globals::iGlbDockTileValue = 0;
  bBouncedOnceAlready = false;
  setDockTile(Globals::sGlbStageType);
  Globals::bGlbShowDockTile = false;
  frmMain *main = frmMain::instance();
  main->show();
  main->raise();
  main->update();
}

void App::Event_Deactivate()
{
  // The flag is checked first, so the preview window is only closed while it is open.
  if (Globals::bGlbSubsPreviewWindowIsOpen)
    frmSubsPreview::instance()->Close();
  Globals::bGlbShowDockTile = true;
  KxMouseTip::Hide();
}

void App::setDockTile(const QString &label)
{
  DockTile::Set(label);
}

// ---- unhandled exceptions --------------------------------------------------

CrashInfo App::DescribeException(std::exception_ptr exception)
{
  CrashInfo info;
  // Rethrowing is the way to reach the exception's dynamic type. Each catch fills as much of
  // CrashInfo as that type offers.
  try {
    std::rethrow_exception(exception);
  } catch (const RuntimeException &e) {
    // Only this type supplies all five fields, the stack included.
    info = {e.ErrorNumber, e.Message, demangled(typeid(e).name()), e.Reason, e.Stack};
  } catch (const std::exception &e) {
    info.Message = QString::fromUtf8(e.what());
    info.ClassName = demangled(typeid(e).name());
  } catch (...) {
    // For a non-standard exception only the class name can be read, and the type may be null.
    if (const std::type_info *type = abi::__cxa_current_exception_type())
      info.ClassName = demangled(type->name());
  }
  return info;
}

QString App::CrashText(const AppVersion &version, const QString &osVersion, const CrashInfo &info)
{
  QStringList lines{QStringLiteral("v%1.%2.%3.%4")
                      .arg(version.MajorVersion)
                      .arg(version.MinorVersion)
                      .arg(version.BugVersion)
                      .arg(version.NonReleaseVersion),
                    QStringLiteral("StageC: %1").arg(version.StageCode),
                    QStringLiteral("OS: ") + osVersion,
                    QString::number(info.ErrorNumber)};
  // Empty message, class or reason lines are left out, so the text has no blank lines for them.
  for (const QString &optional : {info.Message, info.ClassName, info.Reason}) {
    if (!optional.isEmpty())
      lines.append(optional);
  }
  const QString stack = info.Stack.join(kLineEnd);
  if (!stack.isEmpty())
    lines.append(stack);
  return lines.join(kLineEnd);
}

bool App::Event_UnhandledException(std::exception_ptr exception)
{
  if (!exception)
    return false;
  try {
    // Set first, so handlers that check the flag, such as a finishing extraction, stop acting
    // while the report is up.
    Globals::bGlbIsClosing = true;
    sCrashStack = CrashText(Version, QSysInfo::prettyProductName(), DescribeException(exception));
    // A crash while the report of an earlier one is open leaves that window
    // to end the application: the user can still send the report.
    if (!frmCrashReport::instance()->ShowModal())
      return true;
    if (frmMain::hasInstance())
      frmMain::instance()->hide();
    Quit(0);
    return true;
  } catch (...) {
    // A failure while reporting answers false, the same as when there is no exception.
    return false;
  }
}
