// The isolation of every test program from the user's own files and desktop.
#include "TestMain.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The offscreen platform's own screen is 800 by 600 pixels, smaller than the
// main window; windows are fitted to their screen, so tests get a common
// desktop's screen instead.
void giveOffscreenADesktopScreen(const QString &home)
{
  // The platform's options are split at colons, so such a path cannot be named.
  if (qgetenv("QT_QPA_PLATFORM") != "offscreen" || home.contains(QLatin1Char(':')))
    return;
  QFile config(home + QLatin1String("/offscreen-screen.json"));
  if (!config.open(QIODevice::WriteOnly)
      || config.write(R"({"screens":[{"name":"desktop","x":0,"y":0,"width":1920,"height":1080,)"
                      R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
           < 0)
    return;
  config.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
}

// The system's data folders would bring its desktop entries and the
// programs chosen for each file type; a test sees only the MIME type
// database, which says what a file is and chooses nothing.
void shareTheMimeDatabaseOnly(const QString &systemShare)
{
  for (const char *mime : {"/usr/local/share/mime", "/usr/share/mime"}) {
    if (QFileInfo::exists(QLatin1String(mime) + QLatin1String("/packages"))) {
      QFile::link(QLatin1String(mime), systemShare + QLatin1String("/mime"));
      return;
    }
  }
}

} // namespace

namespace TestSupport {

void isolateEnvironment(QTemporaryDir &home)
{
  const QString base = home.path();
  const struct { const char *var; const char *sub; } dirs[] = {
    {"HOME", ""},
    {"XDG_CONFIG_HOME", "/.config"},
    {"XDG_CACHE_HOME", "/.cache"},
    {"XDG_DATA_HOME", "/.local/share"},
    {"XDG_STATE_HOME", "/.local/state"},
    {"XDG_RUNTIME_DIR", "/run"},
    {"TMPDIR", "/tmp"},
    {"XDG_DATA_DIRS", "/.local/system-share"},
    {"XDG_CONFIG_DIRS", "/.config-system"},
  };
  for (const auto &d : dirs) {
    const QString path = base + QLatin1String(d.sub);
    QDir().mkpath(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv(d.var, path.toLocal8Bit());
  }
  shareTheMimeDatabaseOnly(base + QLatin1String("/.local/system-share"));
  // The makers' web site (version check) is a closed port of this machine.
  qputenv("QUORLIGHT_MAKERS_HOST", "127.0.0.1:9");
  // So are the IMDb and OMDb hosts, unless a test sets its own.
  qputenv("QUORLIGHT_IMDB_HOST", "127.0.0.1:9");
  qputenv("QUORLIGHT_OMDB_HOST", "127.0.0.1:9");
  qputenv("QUORLIGHT_SUGGEST_SITE", "http://127.0.0.1:9");
  // The service's web site comes from the preference, unless a test names
  // its own stand-in site.
  qunsetenv("QUORLIGHT_SERVICE_SITE");
  giveOffscreenADesktopScreen(base);
}

namespace {
struct RegisteredTest
{
  QByteArray name;
  TestRun run;
};

// Filled by the static initialisers of the program's test files, so it is
// built on first use rather than in an order the files cannot rely on.
QList<RegisteredTest> &registry()
{
  static QList<RegisteredTest> tests;
  return tests;
}
} // namespace

bool registerTest(const char *name, TestRun run)
{
  registry().append({QByteArray(name), run});
  return true;
}

TestRun registeredTest(const QByteArray &name)
{
  for (const RegisteredTest &test : registry()) {
    if (test.name == name)
      return test.run;
  }
  return nullptr;
}

QList<QByteArray> registeredTestNames()
{
  QList<QByteArray> names;
  for (const RegisteredTest &test : registry())
    names.append(test.name);
  return names;
}

} // namespace TestSupport
