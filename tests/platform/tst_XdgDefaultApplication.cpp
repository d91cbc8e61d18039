// Default applications from the desktop's association files: which list and
// which entry win, the fallbacks when no default is set, the refresh once the
// user picks another application, and transport-stream videos looked up as
// videos.
#include "common/TestMain.h"
#include "platform/XdgDefaultApplication.h"
#include "platform/XdgMimeApps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace {

// Makes missing parent folders first; a failed open fails the running test with the path as its
// message, though only this helper returns.
void write(const QString &path, const QByteArray &content)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
  file.write(content);
}

// Builds a minimal application entry; the MimeType line is added only when types are given, so
// entry("/bin/x %F") gives four lines ending in Exec=/bin/x %F.
QByteArray entry(const QByteArray &exec, const QByteArray &types = QByteArray())
{
  QByteArray text = "[Desktop Entry]\nType=Application\nName=Player\nExec=" + exec + "\n";
  if (!types.isEmpty())
    text += "MimeType=" + types + "\n";
  return text;
}

} // namespace

class TestXdgDefaultApplication : public QObject
{
  Q_OBJECT

private slots:
  // Each test gets a fresh temporary folder for its own files.
  void init() { m_dir = std::make_unique<QTemporaryDir>(); }

  // Removes the user's default list that tests write, so a choice made in one test is not seen by
  // the next.
  void cleanup()
  {
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .remove(QStringLiteral("mimeapps.list"));
  }

  // The session's folders in the order of importance, the desktop's own
  // lists first within each.
  void environmentFolders()
  {
    // Saved first and restored right after the paths are read, unsetting those that were unset, so
    // later tests see the session as it was.
    const QStringList vars{"XDG_CONFIG_DIRS", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"};
    QList<std::optional<QByteArray>> saved;
    for (const QString &var : vars)
      saved << (qEnvironmentVariableIsSet(qPrintable(var)) ? std::optional(qgetenv(qPrintable(var))) : std::nullopt);
    qputenv("XDG_CONFIG_DIRS", "/etc/one:/etc/two");
    qputenv("XDG_DATA_DIRS", "/usr/three");
    // Each desktop name is lower-cased and put before mimeapps.list, one file per name in the
    // given order.
    qputenv("XDG_CURRENT_DESKTOP", "KDE:X-Cinnamon");
    const QStringList watched = XdgMimeApps::FromEnvironment().WatchedPaths();
    for (qsizetype i = 0; i < vars.size(); ++i) {
      if (saved[i])
        qputenv(qPrintable(vars[i]), *saved[i]);
      else
        qunsetenv(qPrintable(vars[i]));
    }
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The first nine: for each configuration folder, the user's folder first, the desktop-specific
    // lists and then the plain list.
    QCOMPARE(watched.mid(0, 9),
             (QStringList{config + "/kde-mimeapps.list", config + "/x-cinnamon-mimeapps.list", config + "/mimeapps.list",
                          "/etc/one/kde-mimeapps.list", "/etc/one/x-cinnamon-mimeapps.list", "/etc/one/mimeapps.list",
                          "/etc/two/kde-mimeapps.list", "/etc/two/x-cinnamon-mimeapps.list", "/etc/two/mimeapps.list"}));
    // The user's data folder follows, adding the older defaults.list after mimeapps.list.
    QCOMPARE(watched.mid(9, 4), (QStringList{data + "/applications/kde-mimeapps.list",
                                             data + "/applications/x-cinnamon-mimeapps.list",
                                             data + "/applications/mimeapps.list", data + "/applications/defaults.list"}));
    // Data folders also give their mimeinfo.cache, which is read when no list names a default.
    QVERIFY(watched.contains("/usr/three/applications/mimeapps.list"));
    QVERIFY(watched.contains("/usr/three/applications/mimeinfo.cache"));
  }

  // Four folders: "home" and "etc" of the configuration, "local" and "usr"
  // of the data; the desktop is GNOME.
  void chosenEntry_data()
  {
    QTest::addColumn<QStringList>("files");  // path, content, path, content ...
    QTest::addColumn<QString>("chosen");
    const QString type = QStringLiteral("video/x-matroska");
    // For example, defaults("user.desktop") gives "[Default
    // Applications]\nvideo/x-matroska=user.desktop\n".
    auto defaults = [&](const QString &entries) { return "[Default Applications]\n" + type + "=" + entries + "\n"; };
    // All three entries are installed only in the lowest data folder, so the rows test the lists
    // and not where the entries live.
    const QString installed = QStringLiteral("usr/applications/");
    const QStringList entries{installed + "user.desktop", "[Desktop Entry]\nExec=user\n",
                              installed + "system.desktop", "[Desktop Entry]\nExec=system\n",
                              installed + "other.desktop", "[Desktop Entry]\nExec=other\n"};

    QTest::newRow("the user's list over the system's")
      << entries + QStringList{"etc/mimeapps.list", defaults("system.desktop"), "home/mimeapps.list",
                               defaults("user.desktop")}
      << "user.desktop";
    QTest::newRow("the desktop's own list first")
      << entries + QStringList{"home/mimeapps.list", defaults("user.desktop"), "home/gnome-mimeapps.list",
                               defaults("other.desktop")}
      << "other.desktop";
    // etc outranks local: every configuration folder comes before any data folder.
    QTest::newRow("configuration over data")
      << entries + QStringList{"local/applications/mimeapps.list", defaults("user.desktop"), "etc/mimeapps.list",
                               defaults("system.desktop")}
      << "system.desktop";
    // gone.desktop is not installed and is skipped; the first installed entry wins, even with
    // another installed entry after it.
    QTest::newRow("the first installed entry of the line")
      << entries + QStringList{"home/mimeapps.list", defaults("gone.desktop;other.desktop;user.desktop")}
      << "other.desktop";
    QTest::newRow("a line of uninstalled entries passes to the next list")
      << entries + QStringList{"home/mimeapps.list", defaults("gone.desktop"), "etc/mimeapps.list",
                               defaults("system.desktop")}
      << "system.desktop";
    QTest::newRow("the older defaults.list")
      << entries + QStringList{installed + "defaults.list", defaults("system.desktop")} << "system.desktop";
    // An added association wins over the cache, even when its first entry is missing.
    QTest::newRow("no default: an added association")
      << entries + QStringList{"home/mimeapps.list", "[Added Associations]\n" + type + "=gone.desktop;other.desktop\n",
                               installed + "mimeinfo.cache", "[MIME Cache]\n" + type + "=system.desktop;\n"}
      << "other.desktop";
    // The cache's first entry is removed by the user, so the next one it declares is chosen.
    QTest::newRow("no default: a declared entry not removed")
      << entries + QStringList{"home/mimeapps.list", "[Removed Associations]\n" + type + "=system.desktop\n",
                               installed + "mimeinfo.cache", "[MIME Cache]\n" + type + "=system.desktop;user.desktop;\n"}
      << "user.desktop";
    // With no list or cache at all, an entry in a data folder that names the type in its MimeType
    // line is found.
    QTest::newRow("no cache: the entries' own types")
      << entries + QStringList{"local/applications/player.desktop",
                               "[Desktop Entry]\nExec=player\nMimeType=text/plain;" + type + ";\n"}
      << "player.desktop";
    // An entry in a sub-folder is known by folder and file name joined with a dash, as
    // kde-player.desktop here.
    QTest::newRow("a vendor's sub-folder")
      << entries + QStringList{installed + "kde/player.desktop", "[Desktop Entry]\nExec=player\n",
                               "home/mimeapps.list", defaults("kde-player.desktop")}
      << "kde-player.desktop";
    // With no default, association or declaration, DefaultEntry gives an empty string.
    QTest::newRow("nothing set or declared") << entries << QString();
  }

  void chosenEntry()
  {
    QFETCH(QStringList, files);
    QFETCH(QString, chosen);
    // files holds path and content pairs; a lone trailing path would be skipped.
    for (qsizetype i = 0; i + 1 < files.size(); i += 2)
      write(path(files[i]), files[i + 1].toUtf8());
    // Two configuration folders and two data folders, the earlier of each more important, with one
    // desktop name.
    const XdgMimeApps apps({path("home"), path("etc")}, {path("local"), path("usr")}, {QStringLiteral("GNOME")});
    QCOMPARE(apps.DefaultEntry(QStringLiteral("video/x-matroska")), chosen);
    // EntryPath is checked only when something was chosen.
    if (!chosen.isEmpty())
      QVERIFY(apps.EntryPath(chosen).endsWith(QStringLiteral(".desktop")));
  }

  // The real road: the session's folders, a program resolved from the
  // entry's Exec line, and a new answer once the user's choice changes.
  void followsTheUsersChoice()
  {
    const QString apps = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/applications";
    // The entry's action section comes first with its own Exec; the expected result shows that
    // only the main entry's Exec is used, a quoted program with a space loses its quotes, and %U
    // is dropped.
    write(apps + "/stub.desktop", "[Desktop Action Other]\nExec=/wrong\n" + entry("\"/opt/stub player/bin/play\" %U"));
    write(apps + "/editor.desktop", entry("/usr/bin/stub-editor %F"));
    const QString choices = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/mimeapps.list";
    write(choices, "[Default Applications]\ntext/plain=stub.desktop\n");

    const QString text = path("notes.txt"), image = path("poster.png");
    write(text, "some notes\n");
    write(image, QByteArray("\x89PNG\r\n\x1a\n", 8));

    XdgDefaultApplication finder(ownFolders);
    QCOMPARE(finder.applicationFor(text), QStringLiteral("/opt/stub player/bin/play"));
    // No default is set for the image's type, so no program is returned.
    QCOMPARE(finder.applicationFor(image), QString());
    // A file that does not exist gives an empty program.
    QCOMPARE(finder.applicationFor(path("missing.txt")), QString());

    // The same finder picks up the rewritten list without being rebuilt.
    write(choices, "[Default Applications]\ntext/plain=editor.desktop\n");
    QCOMPARE(finder.applicationFor(text), QStringLiteral("/usr/bin/stub-editor"));
    // Once the chosen entry is gone the answer is empty; it does not go back to the earlier
    // choice.
    QVERIFY(QFile::remove(apps + "/editor.desktop"));
    QCOMPARE(finder.applicationFor(text), QString());
    // A missing entry file gives an empty program.
    QCOMPARE(XdgDefaultApplication::programOfDesktopEntry(apps + "/none.desktop"), QString());
  }

  // A subtitle opens with what opens text where nothing opens subtitles.
  void broaderTypeWhenNothingIsSet()
  {
    const QString apps = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/applications";
    write(apps + "/editor.desktop", entry("/usr/bin/stub-editor %F"));
    write(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/mimeapps.list",
          "[Default Applications]\ntext/plain=editor.desktop\n");
    const QString subtitle = path("movie.en.srt");
    write(subtitle, "1\n00:00:01,000 --> 00:00:02,000\nHello\n");
    // The subtitle's own type has no default here, so the answer comes from text/plain's default.
    QCOMPARE(XdgDefaultApplication(ownFolders).applicationFor(subtitle), QStringLiteral("/usr/bin/stub-editor"));
  }

  void transportStreamsAreVideos_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    // Two packet-sized blocks whose first bytes are set to the same value; the other rows show
    // that an empty file and other contents resolve by name as well.
    QByteArray packets(2 * 188, '\0');
    packets[0] = packets[188] = '\x47';
    QTest::newRow(".ts stream") << "clip.ts" << packets;
    // An empty .ts still comes out as video, so the name decides when the contents say nothing.
    QTest::newRow(".ts empty") << "empty.ts" << QByteArray();
    QTest::newRow(".m2ts") << "disc.m2ts" << QByteArray(192, '\0');
    QTest::newRow(".TS in capitals") << "CLIP.TS" << packets;
  }

  void transportStreamsAreVideos()
  {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString file = path(name);
    write(file, content);
    QCOMPARE(XdgDefaultApplication::TypeOfFile(file), QStringLiteral("video/mp2t"));

    const QString apps = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/applications";
    write(apps + "/player.desktop", entry("/usr/bin/stub-player %U"));
    write(apps + "/linguist.desktop", entry("/usr/bin/stub-linguist %F"));
    // The translation-file type also gets a default, so a lookup that took the file for that type
    // would return the other program.
    write(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/mimeapps.list",
          "[Default Applications]\nvideo/mp2t=player.desktop\ntext/vnd.trolltech.linguist=linguist.desktop\n");
    QCOMPARE(XdgDefaultApplication(ownFolders).applicationFor(file), QStringLiteral("/usr/bin/stub-player"));
  }

private:
  // A path inside this test's temporary folder.
  QString path(const QString &relative) const { return m_dir->filePath(relative); }

  // The test's own configuration and data folders, without the machine's
  // installed entries and lists.
  static XdgMimeApps ownFolders()
  {
    // No desktop names are given, and only the user's own folders are searched.
    return XdgMimeApps({QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)},
                       {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)}, {});
  }

  std::unique_ptr<QTemporaryDir> m_dir;
};

QUOR_TEST_MAIN(TestXdgDefaultApplication)
#include "tst_XdgDefaultApplication.moc"
