// The application object: name and version texts, the helpers' search path,
// start-up, identity, documents, re-open, activation and the badge.
#include "common/TestFiles.h"
#include "common/TestMain.h"

#include "app/App.h"
#include "app/Startup.h"
#include "mainwindow/TrayPresence.h"
#include "platform/LocalInstanceChannel.h"
#include "state/DockTile.h"
#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "title/frmSubsPreview.h"
#include "mainwindow/frmMain.h"
#include "mock/AppBadgeFake.h"
#include "platform/Platform.h"
#include "mock/PreferencesStoreFake.h"
#include "util/MethodsTools.h"
#include "helpers/DebugLog.h"
#include "platform/DesktopServices.h"
#include "platform/TvLibrary.h"
#include "shared/TvLibraryIndex.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

using TestSupport::writeFile;

// Slots run in the order written and share state: the fakes, the main window and the Globals
// values that earlier slots set, such as the app name that identity builds on.
class TestApp : public QObject
{
  Q_OBJECT

  PreferencesStoreFake *m_store = nullptr;
  // Platform owns both fakes after initTestCase, and these pointers let the tests read and reset
  // what the application recorded.
  AppBadgeFake *m_badge = nullptr;

  // A finished job: the step every page's completion handler takes.
  static void jobFinished() { DockTile::CountFind(); }

private slots:
  void initTestCase()
  {
    // The fakes are installed before any App event, so every preference and badge call from then
    // on reaches them.
    auto store = std::make_unique<PreferencesStoreFake>();
    m_store = store.get();
    Platform::setPreferences(std::move(store));
    auto badge = std::make_unique<AppBadgeFake>();
    m_badge = badge.get();
    Platform::setBadge(std::move(badge));
  }

  void shortName_data()
  {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("shortName");
    QTest::newRow("plain") << "Quorlight" << "Quorlight";
    // One ".debug" ending is removed and the first letter is raised, so "quorlight" and
    // "Quorlight.debug" both give "Quorlight", and a doubled ending loses only one.
    QTest::newRow("debug build") << "Quorlight.debug" << "Quorlight";
    QTest::newRow("lower case") << "quorlight" << "Quorlight";
    QTest::newRow("only the first .debug goes") << "Quorlight.debug.debug" << "Quorlight.debug";
  }

  void shortName()
  {
    QFETCH(QString, executable);
    QFETCH(QString, shortName);
    QCOMPARE(App::ShortNameFromExecutable(executable), shortName);
  }

  void versionText()
  {
    QCOMPARE(App::VersionText(App::Version), QStringLiteral("3.3.1"));
    // A zero patch number is left out, so 3.3.0 reads "3.3"; the last two fields never show.
    QCOMPARE(App::VersionText(AppVersion{3, 3, 0, 667, 3}), QStringLiteral("3.3"));
  }

  // The search path is tested and extended on its bytes: a folder whose
  // name is not valid text stays as it is, and a path that holds the
  // folder already is not written again.
  void searchPath_data()
  {
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("result");
    // ":/usr/local/bin" is added only when the path does not already hold that text, even inside a
    // longer name such as "/usr/local/bin2"; an empty path becomes ":/usr/local/bin".
    QTest::newRow("appended") << QByteArray("/usr/bin:/bin") << QByteArray("/usr/bin:/bin:/usr/local/bin");
    QTest::newRow("already first") << QByteArray("/usr/local/bin:/usr/bin") << QByteArray("/usr/local/bin:/usr/bin");
    QTest::newRow("substring counts") << QByteArray("/usr/local/bin2") << QByteArray("/usr/local/bin2");
    QTest::newRow("empty") << QByteArray() << QByteArray(":/usr/local/bin");
    // The lone byte \xe9 is not valid UTF-8, yet the bytes must be kept exactly as they are.
    QTest::newRow("not valid text, appended")
      << QByteArray("/opt/caf\xe9/bin") << QByteArray("/opt/caf\xe9/bin:/usr/local/bin");
    QTest::newRow("not valid text, kept") << QByteArray("/opt/caf\xe9/bin:/usr/local/bin")
                                          << QByteArray("/opt/caf\xe9/bin:/usr/local/bin");
  }

  void searchPath()
  {
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, result);
    QCOMPARE(App::PathWithUsrLocalBin(path), result);
    // The same rows also go through Event_Open, which must write the result into the process
    // environment.
    qputenv("PATH", path);
    App::instance()->Event_Open();
    QCOMPARE(qgetenv("PATH"), result);
  }

  // The TV library of the settings, whose index cannot be read: the reason
  // is a line of the debug log of its own, and the next entry starts on the
  // next line.
  void unreadableTvLibraryIsALineOfTheLog()
  {
    QTemporaryDir library;
    const QString path = TvLibraryIndex::indexPath(library.path());
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile index(path);
    QVERIFY(index.open(QIODevice::WriteOnly));
    // An index cut off in the middle cannot be parsed.
    index.write("{\"entries\": [");
    index.close();
    // The library folder is set only for this Event_Open and removed right after, so later opens
    // do not load it.
    m_store->values.insert(QStringLiteral("sTvLibraryFolder"), library.path());
    App::instance()->Event_Open();
    m_store->values.remove(QStringLiteral("sTvLibraryFolder"));
    // The log is cleared and turned on only after the open, so the "TV library:" line must come
    // from the hasMovie call; the guard turns the log off again even when a check fails.
    DebugLog::Clear();
    DebugLog::SetOn(true);
    const auto logOff = qScopeGuard([] { DebugLog::SetOn(false); });
    QVERIFY(!Platform::tvLibrary().hasMovie(QStringLiteral("The Lantern Keeper"), QStringLiteral("2011")));
    DebugLog::AnswerEntry(1, QStringLiteral("next"));
    const QString log = DebugLog::Text();
    // The reason fills one line, a line of 34 dashes ends that entry, and the answer entry follows
    // on lines of its own.
    QVERIFY2(QRegularExpression(QStringLiteral("^TV library: [^\n]+\n-{34}\n1:\nnext\n$")).match(log).hasMatch(),
             qPrintable(log));
  }

  // What an earlier run left behind: a temporary folder with content, and cache
  // files old and young.
  void openPreparesStoreFoldersAndPath()
  {
    const QString temp = MethodsTools::TempFolderItem();
    const QString cache = MethodsTools::CacheFolderItem();
    QVERIFY(temp.endsWith(QStringLiteral("/com.quorlight.quorlight.667.temp")));
    QVERIFY(cache.endsWith(QStringLiteral("/com.quorlight.quorlight.667.cache")));
    // What an earlier run left: a nested file in the temp folder, and cache files written with 25
    // and with 1 as writeFile's second argument.
    writeFile(temp + QStringLiteral("/job/sub.srt"));
    writeFile(cache + QStringLiteral("/old.bin"), 25);
    writeFile(cache + QStringLiteral("/nested/old.bin"), 25);
    writeFile(cache + QStringLiteral("/young.bin"), 1);
    m_store->values.insert(QStringLiteral("NSAppSleepDisabled"), false);
    qputenv("PATH", "/usr/bin:/bin");
    // KRVBX is cleared so the last check can show that Event_Open does not set it; InitIdentity
    // does.
    qunsetenv("KRVBX");

    App::instance()->Event_Open();

    // After the open the preferences exist, sleep is disabled, the temp folder is emptied and
    // closed to group and others, only the cache file written with 1 is left, and PATH gains
    // /usr/local/bin.
    QVERIFY(Globals::oGlbPrefs);
    QVERIFY(Globals::oGlbPrefs->isCaseSensitive);
    QCOMPARE(m_store->values.value(QStringLiteral("NSAppSleepDisabled")), QJsonValue(true));
    QCOMPARE(Globals::fiGlbTempFolder, temp);
    QVERIFY(QFileInfo(temp).isDir());
    QVERIFY(QDir(temp).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    QCOMPARE(Globals::fiGlbCacheFolder, cache);
    QVERIFY(QFileInfo::exists(cache + QStringLiteral("/young.bin")));
    QVERIFY(!QFileInfo::exists(cache + QStringLiteral("/old.bin")));
    QVERIFY(!QFileInfo::exists(cache + QStringLiteral("/nested/old.bin")));
    QCOMPARE(QFileInfo(temp).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    QCOMPARE(qgetenv("PATH"), QByteArray("/usr/bin:/bin:/usr/local/bin"));

    // The name joins a fixed prefix to the short name of the running test executable.
    const QString name = QStringLiteral("Vellum Catalog - ")
                         + App::ShortNameFromExecutable(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QCOMPARE(Globals::sGlbAppName, name);
    QCOMPARE(Globals::sGlbAppNameAndVersion, name + QStringLiteral(" v3.3.1"));
    QCOMPARE(Globals::sGlbAppNameAndVersionAndBuild, name + QStringLiteral(" v3.3.1 (667)"));
    // User agent and version text stay empty until InitIdentity.
    QVERIFY(Globals::sGlbUserAgent.isEmpty());
    QVERIFY(Globals::sGlbAppVersion.isEmpty());
    QVERIFY(!qEnvironmentVariableIsSet("KRVBX"));
  }

  void identity()
  {
    // This needs the app name set by the open above; the title "<name> v3.3.1" must then reach
    // each place checked below.
    App::instance()->InitIdentity();
    const QString title = Globals::sGlbAppName + QStringLiteral(" v3.3.1");
    QCOMPARE(Globals::sGlbAppVersion, QStringLiteral("3.3.1"));
    QCOMPARE(Globals::sGlbAppNameAndVersion, title);
    QCOMPARE(Globals::sGlbUserAgent, title);
    QCOMPARE(qEnvironmentVariable("KRVBX"), title);
    QCOMPARE(frmMain::instance()->windowTitle(), title);
    QCOMPARE(m_store->values.value(QStringLiteral("sAppTitle")).toString(), title);
    QCOMPARE(Globals::sGlbTracking, QStringLiteral("source=source_update&campaign=campaign_quorlight"));
    QCOMPARE(Globals::sGlbVersionCheckUrl,
             QStringLiteral("https://www.quorlight.com/download/?b=667&v=3.3.1&source=source_update&campaign=campaign_quorlight"));
    QVERIFY(Globals::bGlbSSLTLS);
  }

  void openedDocumentReachesTheMainWindow()
  {
    // Turning the documents category on makes the handler print its debug line; ignoreMessage
    // fails the test if that exact line never comes, which shows the path reached the main window.
    QLoggingCategory::setFilterRules(QStringLiteral("quorlight.documents.debug=true"));
    QTest::ignoreMessage(QtDebugMsg, "HandleDroppedDocument /videos/Some Folder");
    App::instance()->Event_OpenDocument(QStringLiteral("/videos/Some Folder"));
    // Clearing the rules turns the category off again for later tests.
    QLoggingCategory::setFilterRules(QString());
  }

  void reopenShowsTheMainWindow()
  {
    frmMain *main = frmMain::instance();
    main->hide();
    // Both events return false: "oapp" leaves the hidden window hidden and only "rapp" shows it.
    QCOMPARE(App::instance()->Event_HandleAppleEvent(QStringLiteral("aevt"), QStringLiteral("oapp")), false);
    QVERIFY(!main->isVisible());
    QCOMPARE(App::instance()->Event_HandleAppleEvent(QStringLiteral("aevt"), QStringLiteral("rapp")), false);
    QVERIFY(main->isVisible());
  }

  // Files opened with the application while it runs hidden (closed to the
  // tray) or behind another window come through a second start, which
  // brings the application to the front as a start without files does.
  void secondStartWithFilesBringsTheApplicationBack_data()
  {
    QTest::addColumn<bool>("hidden");
    QTest::newRow("closed to the tray") << true;
    QTest::newRow("behind another window") << false;
  }

  void secondStartWithFilesBringsTheApplicationBack()
  {
    QFETCH(bool, hidden);
    // This process claims the single-instance channel, so the second start finds it and hands its
    // file over.
    LocalInstanceChannel channel;
    QVERIFY(channel.claim({}));
    Startup::ConnectInstanceChannel(channel);
    frmMain *main = frmMain::instance();
    main->show();
    QWidget other;
    other.show();
    if (hidden) {
      // With a tray faked as available, close refuses and hides the application to the tray, other
      // window included; the fake is cleared at once so later tests see no tray.
      TrayPresence::fnAvailable = [] { return true; };
      QVERIFY(!main->close());
      TrayPresence::fnAvailable = {};
      QVERIFY(!main->isVisible() && !other.isVisible());
    } else {
      // QTRY_VERIFY retries until the other window has really become active.
      other.activateWindow();
      QTRY_VERIFY(other.isActiveWindow());
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Film.srt"));
    writeFile(file);
    QLoggingCategory::setFilterRules(QStringLiteral("quorlight.documents.debug=true"));
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("HandleDroppedDocument ") + file));

    QProcess second;
    // The second start runs the binary named by QUOR_APP_BIN; it must hand the file over and exit
    // with 0 within a minute.
    second.start(qEnvironmentVariable("QUOR_APP_BIN"), {file});
    QVERIFY(second.waitForStarted(30000));
    QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 60000);
    QCOMPARE(second.exitCode(), 0);
    // The main window must come back visible and active, with the other window shown again.
    QTRY_VERIFY(main->isVisible());
    QTRY_VERIFY(main->isActiveWindow());
    QVERIFY(other.isVisible());
    QLoggingCategory::setFilterRules(QString());
  }

  void badgeWhileInTheBackground_data()
  {
    QTest::addColumn<QList<bool>>("hiddenAtJob");
    QTest::addColumn<int>("bounceAtJob");  // 0: never
    // The label counts every finished job, but attention is asked for only once, at the first job
    // finished while hidden.
    QTest::newRow("hidden: bounces once, at the first job") << QList<bool>{true, true, true} << 1;
    QTest::newRow("behind another application: no bounce") << QList<bool>{false, false, false} << 0;
    QTest::newRow("hidden after the first job") << QList<bool>{false, true, true} << 2;
  }

  void badgeWhileInTheBackground()
  {
    QFETCH(QList<bool>, hiddenAtJob);
    QFETCH(int, bounceAtJob);
    // Activating and then deactivating resets the count, and the fake is cleared so each row
    // starts from nothing.
    App::instance()->Event_Activate();
    App::instance()->Event_Deactivate();
    m_badge->labels.clear();
    m_badge->attentionRequests = 0;
    m_badge->active = false;
    QStringList expectedLabels;
    for (int job = 1; job <= hiddenAtJob.size(); ++job) {
      m_badge->hidden = hiddenAtJob[job - 1];
      jobFinished();
      expectedLabels.append(QString::number(job));
      // From the bouncing job on the request count stays at 1, so a later hidden job asks no more.
      QCOMPARE(m_badge->attentionRequests, bounceAtJob != 0 && job >= bounceAtJob ? 1 : 0);
    }
    QCOMPARE(m_badge->labels, expectedLabels);
  }

  void activationClearsTheBadgeAndRearms()
  {
    App::instance()->Event_Deactivate();
    m_badge->active = false;
    m_badge->hidden = true;
    // One job while hidden asks for attention; the counter is then set back to 0 so the next
    // request can be seen.
    jobFinished();
    m_badge->attentionRequests = 0;

    m_badge->active = true;
    // Activation sets the label to an empty string, the count to 0 and bGlbShowDockTile to false,
    // and shows the main window.
    App::instance()->Event_Activate();
    QCOMPARE(m_badge->labels.last(), QString());
    QCOMPARE(Globals::iGlbDockTileValue, qint64(0));
    QVERIFY(!Globals::bGlbShowDockTile);
    QVERIFY(frmMain::instance()->isVisible());
    jobFinished();  // while active nothing is counted
    QCOMPARE(Globals::iGlbDockTileValue, qint64(0));

    App::instance()->Event_Deactivate();
    m_badge->active = false;
    // After deactivating, the next job counts from 1 again and asks for attention once more.
    jobFinished();
    QCOMPARE(m_badge->labels.last(), QStringLiteral("1"));
    QCOMPARE(m_badge->attentionRequests, 1);
  }

  void deactivationClosesAnOpenPreview()
  {
    // Deactivation must hide the open preview, clear its flag and turn bGlbShowDockTile back on.
    frmSubsPreview *preview = frmSubsPreview::instance();
    preview->show();
    Globals::bGlbSubsPreviewWindowIsOpen = true;
    App::instance()->Event_Deactivate();
    QVERIFY(!preview->isVisible());
    QVERIFY(!Globals::bGlbSubsPreviewWindowIsOpen);
    QVERIFY(Globals::bGlbShowDockTile);
  }
};

QUOR_TEST_MAIN(TestApp)
#include "tst_app.moc"
