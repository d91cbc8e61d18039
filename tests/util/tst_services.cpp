// Desktop services: alert sounds, revealing files, the Trash, default
// applications and overlay scrollers.
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "state/AppInfo.h"
#include "util/KxNotification.h"
#include "mock/AlertSoundFake.h"
#include "mock/DesktopNotifierFake.h"
#include "mock/DefaultApplicationFake.h"
#include "platform/DesktopServices.h"
#include "mock/FileRevealerFake.h"
#include "platform/FreedesktopFileRevealer.h"
#include "platform/FreedesktopTrash.h"
#include "mock/TrashFake.h"
#include "platform/XdgDefaultApplication.h"
#include "util/MethodsExtendsFiles.h"
#include "util/MethodsTools.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QMimeDatabase>

using namespace MethodsTools;

// Plays the file manager on a private session bus.
class FileManagerStandIn : public QObject
{
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public slots:
  // The slot name and arguments follow the org.freedesktop.FileManager1 interface. Each URI asked
  // for is recorded, and startupId is ignored.
  void ShowItems(const QStringList &uris, const QString &startupId) { shown << uris; }

public:
  QStringList shown;
};

// Receives the folders opened where no file manager answers.
class UrlCatcher : public QObject
{
  Q_OBJECT
public slots:
  // The slot QDesktopServices calls for file: URLs once this object is installed as the handler.
  void open(const QUrl &url) { opened << url; }

public:
  QList<QUrl> opened;
};

class TestServices : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void cleanupTestCase();
  void soundsPlayOnlyWhileSwitchedOn_data();
  void soundsPlayOnlyWhileSwitchedOn();
  void revealAndTrashGoThroughThePlatform();
  void trashMovesRealFiles();
  void defaultApplication_data();
  void defaultApplication();
  void xdgDefaultApplicationResolvesTheProgram();
  void xdgMimeFindsTheUsersChoice();
  void revealAsksTheFileManagerOrOpensTheFolder();

private:
  QTemporaryDir m_dir;
  // The setters took ownership through unique_ptr, so these pointers only read the fakes back and
  // never own them.
  AlertSoundFake *m_sound = nullptr;
  FileRevealerFake *m_revealer = nullptr;
  TrashFake *m_trash = nullptr;
  DefaultApplicationFake *m_apps = nullptr;
  // A private dbus-daemon started only by revealAsksTheFileManagerOrOpensTheFolder.
  QProcess m_bus;
};

// Puts a fake in the platform's place and keeps a pointer to read it back.
template <class Fake, class Service>
Fake *install(void (*set)(std::unique_ptr<Service>))
{
  auto fake = std::make_unique<Fake>();
  // The raw pointer is taken before the move, which leaves fake empty.
  Fake *raw = fake.get();
  set(std::move(fake));
  return raw;
}

void TestServices::initTestCase()
{
  // Installed once for the whole test case, so each test resets what it reads, for example the
  // recorded sounds.
  m_sound = install<AlertSoundFake>(Platform::setAlertSound);
  m_revealer = install<FileRevealerFake>(Platform::setFileRevealer);
  m_trash = install<TrashFake>(Platform::setTrash);
  m_apps = install<DefaultApplicationFake>(Platform::setDefaultApplication);
}

void TestServices::cleanupTestCase()
{
  // Kills the daemon only if it is still running, then waits so that the process has ended before
  // QProcess is destroyed.
  if (m_bus.state() != QProcess::NotRunning) {
    m_bus.kill();
    m_bus.waitForFinished();
  }
}

void TestServices::soundsPlayOnlyWhileSwitchedOn_data()
{
  QTest::addColumn<bool>("switchedOn");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("played");
  QTest::newRow("Pop") << true << "Pop" << QStringList{"Pop"};
  // Matching ignores case: "submarine" is asked for, and "Submarine" is what plays.
  QTest::newRow("Submarine in small letters") << true << "submarine" << QStringList{"Submarine"};
  // Only the sounds named in these rows play. Any other name, like "Glass", plays nothing even
  // while switched on.
  QTest::newRow("other sound") << true << "Glass" << QStringList{};
  QTest::newRow("switched off") << false << "Pop" << QStringList{};
  QTest::newRow("other, switched off") << false << "Glass" << QStringList{};
}

void TestServices::soundsPlayOnlyWhileSwitchedOn()
{
  QFETCH(bool, switchedOn);
  QFETCH(QString, name);
  QFETCH(QStringList, played);
  m_sound->played.clear();
  // A real queue with a fake desktop notifier. bSound is the switch under test.
  KxNotification queue(std::make_shared<DesktopNotifierFake>());
  queue.bSound = switchedOn;
  AppInfo::oNotification = &queue;
  SoundPlay(name);
  // Reset at once, because the queue dies at the end of this function and a later test must not
  // reach it.
  AppInfo::oNotification = nullptr;
  QCOMPARE(m_sound->played, played);
}

void TestServices::revealAndTrashGoThroughThePlatform()
{
  ShowFileOnDisk("/videos/movie.mkv");
  ShowFileOnDisk(QString());
  // The empty path never reaches the revealer.
  QCOMPARE(m_revealer->revealed, QStringList{"/videos/movie.mkv"});

  m_trash->result = Trash::Result::Moved;
  QVERIFY(MoveToTrash("/videos/movie.mkv"));
  m_trash->result = Trash::Result::NotMoved;
  QVERIFY(!MoveToTrash("/videos/movie.srt"));
  QVERIFY(!MoveToTrash(QString()));
  // The empty path never reaches the Trash, so only two paths were recorded.
  QCOMPARE(m_trash->trashed, (QStringList{"/videos/movie.mkv", "/videos/movie.srt"}));
}

void TestServices::trashMovesRealFiles()
{
  FreedesktopTrash trash;
  const QString file = QDir::home().filePath("movie.en.srt");
  QFile f(file);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("1\n00:00:01,000 --> 00:00:02,000\nHi\n");
  f.close();

  QVERIFY(trash.moveToTrash(file));
  QVERIFY(!QFileInfo::exists(file));
  // The Trash's files folder lies under the generic data location.
  const QString trashed = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                          + "/Trash/files/movie.en.srt";
  QVERIFY2(QFileInfo::exists(trashed), qPrintable(trashed));
  // Moving the same file again fails, because it is already gone.
  QVERIFY(!trash.moveToTrash(file)); // no longer there
}

void TestServices::defaultApplication_data()
{
  QTest::addColumn<QString>("application");
  QTest::addColumn<bool>("excludingSelf");
  QTest::addColumn<bool>("includingSelf");
  const QString self = QCoreApplication::applicationFilePath();
  QTest::newRow("none registered") << "" << false << false;
  QTest::newRow("another program") << "/usr/bin/vlc" << true << true;
  QTest::newRow("this program") << self << false << true;
  // The path without its last three characters still counts as this program.
  QTest::newRow("a leading part of this program's path") << self.left(self.size() - 3) << false << true;
  // The same path in capitals counts as this program too, so excluding it gives false.
  QTest::newRow("same path in capitals") << self.toUpper() << false << true;
}

void TestServices::defaultApplication()
{
  QFETCH(QString, application);
  QFETCH(bool, excludingSelf);
  QFETCH(bool, includingSelf);
  // insert replaces the previous row's program under the same path.
  m_apps->programs.insert("/videos/movie.mkv", application);
  QCOMPARE(MethodsExtends::fiFileHasDefaultApp("/videos/movie.mkv", true), excludingSelf);
  QCOMPARE(MethodsExtends::fiFileHasDefaultApp("/videos/movie.mkv", false), includingSelf);
  QVERIFY(!MethodsExtends::fiFileHasDefaultApp(QString(), false));
}

void TestServices::xdgDefaultApplicationResolvesTheProgram()
{
  // The user's choice for text, written where desktops write it.
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  QVERIFY(QDir().mkpath(config));
  QFile choices(config + "/mimeapps.list");
  QVERIFY(choices.open(QIODevice::WriteOnly));
  // Two desktop ids for text: the first, stubplayer, is the one expected.
  choices.write("[Default Applications]\ntext/plain=stubplayer.desktop;other.desktop\n");
  choices.close();

  const QString apps = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/applications";
  QVERIFY(QDir().mkpath(apps));
  QFile entry(apps + "/stubplayer.desktop");
  QVERIFY(entry.open(QIODevice::WriteOnly));
  // An action group with its own Exec comes first. Only the Desktop Entry's Exec may count: the
  // quotes are removed, the %U code dropped, and the space in the path kept.
  entry.write("[Desktop Action Other]\nExec=/wrong\n"
              "[Desktop Entry]\nType=Application\nName=Stub\nExec=\"/opt/stub player/bin/play\" %U\n");
  entry.close();

  const QString text = m_dir.filePath("notes.txt"), image = m_dir.filePath("poster.png");
  for (const QString &path : {text, image}) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
  }
  // Real PNG content, so the file is detected as an image. Nothing is chosen for images, which
  // gives an empty result.
  QImage(2, 2, QImage::Format_RGB32).save(image);

  // The test's own folders only: the machine's installed entries stay out.
  XdgDefaultApplication finder([config, apps] { return XdgMimeApps({config}, {QFileInfo(apps).path()}, {}); });
  QCOMPARE(finder.applicationFor(text), QString("/opt/stub player/bin/play"));
  QCOMPARE(finder.applicationFor(image), QString());
  QCOMPARE(finder.applicationFor(m_dir.filePath("missing.txt")), QString());
  QCOMPARE(XdgDefaultApplication::programOfDesktopEntry(apps + "/none.desktop"), QString());
  // Removes the choices, so that they do not linger for later tests.
  QVERIFY(choices.remove());
}

void TestServices::xdgMimeFindsTheUsersChoice()
{
  const QString apps = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/applications";
  QVERIFY(QDir().mkpath(apps));
  QFile entry(apps + "/subplayer.desktop");
  QVERIFY(entry.open(QIODevice::WriteOnly));
  entry.write("[Desktop Entry]\nType=Application\nName=Sub Player\nExec=/usr/bin/subplayer %F\n"
              "MimeType=application/x-subrip;\n");
  entry.close();
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  QFile choices(config + "/mimeapps.list");
  QVERIFY(choices.open(QIODevice::WriteOnly));
  choices.write("[Default Applications]\napplication/x-subrip=subplayer.desktop\n");
  choices.close();

  const QString subtitle = m_dir.filePath("movie.en.srt");
  QFile f(subtitle);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("1\n00:00:01,000 --> 00:00:02,000\nHello\n");
  f.close();
  // Checked first, so that a failed MIME detection is told apart from a failed lookup of the
  // choice.
  QCOMPARE(QMimeDatabase().mimeTypeForFile(subtitle).name(), QString("application/x-subrip"));
  // A default-built finder reads the standard locations, which hold the entry and choice written
  // above, and drops %F.
  QCOMPARE(XdgDefaultApplication().applicationFor(subtitle), QString("/usr/bin/subplayer"));
}

void TestServices::revealAsksTheFileManagerOrOpensTheFolder()
{
  if (QStandardPaths::findExecutable("dbus-daemon").isEmpty())
    QSKIP("dbus-daemon is not installed");
  // --nofork keeps the daemon a child that kill can stop. --print-address=1 writes its address to
  // standard output.
  m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
  QVERIFY(m_bus.waitForReadyRead(TestSupport::kWaitMs));
  const QByteArray address = m_bus.readLine().trimmed();
  // Must be set before sessionBus() is first used in this process.
  qputenv("DBUS_SESSION_BUS_ADDRESS", address);
  QVERIFY(QDBusConnection::sessionBus().isConnected());

  UrlCatcher catcher;
  // Catches file: URLs, so that no real program opens the folder.
  QDesktopServices::setUrlHandler("file", &catcher, "open");
  FreedesktopFileRevealer revealer;

  // Nobody owns the file-manager name: the folder opens instead.
  revealer.reveal("/videos/My Movies/movie.mkv");
  QTRY_COMPARE_WITH_TIMEOUT(catcher.opened.size(), 1, TestSupport::kWaitMs);
  // The folder of the file is opened, not the file.
  QCOMPARE(catcher.opened.first(), QUrl::fromLocalFile("/videos/My Movies"));

  QDBusConnection fm = QDBusConnection::connectToBus(QString::fromUtf8(address), "fm");
  FileManagerStandIn standIn;
  QVERIFY(fm.registerObject("/org/freedesktop/FileManager1", &standIn, QDBusConnection::ExportAllSlots));
  QVERIFY(fm.registerService("org.freedesktop.FileManager1"));
  revealer.reveal("/videos/My Movies/movie.mkv");
  // The space in the path is percent-encoded in the URI.
  QTRY_COMPARE_WITH_TIMEOUT(standIn.shown, QStringList{"file:///videos/My%20Movies/movie.mkv"}, TestSupport::kWaitMs);
  // The folder was not opened a second time.
  QCOMPARE(catcher.opened.size(), 1);

  // The handler is removed before the catcher goes out of scope.
  QDesktopServices::unsetUrlHandler("file");
  QDBusConnection::disconnectFromBus("fm");
}


QUOR_TEST_MAIN(TestServices)
#include "tst_services.moc"
