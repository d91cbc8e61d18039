// Start-up of the application against a bare Qt window: the time from the
// launch of the process to its main window painted, and the resident memory
// at that moment, each the median of several runs, with the ratio to the bare
// window (goals: at most 1.25 for the paint, 1.3 for the memory).
//
//   build/bench/bench_startup [runs]      (under a display, or offscreen)
//
// Each run starts a fresh process in a home folder of the benchmark's: this program
// itself in the role of the application (the application's own start-up
// chain, Startup::Main), bench_barewindow, or bench_firstframe (the first
// frame's controls in plain Qt widgets, the floor for any start-up that shows
// that frame). All report through StartupProbe.
#include "StartupProbe.h"

#include "app/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kDefaultRuns = 15;

struct Figures
{
  std::vector<double> ms;
  std::vector<double> kb;
};

double median(std::vector<double> values)
{
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// One launch in the home folder; false when the program reported nothing.
bool runOnce(const QTemporaryDir &home, const QString &program, bool asApplication, Figures &figures)
{
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char *var : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
    const QString folder = home.path() + QLatin1Char('/') + QString::fromLatin1(var);
    QDir().mkpath(folder);
    env.insert(QString::fromLatin1(var), folder);
  }
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
  env.insert(QStringLiteral("QUORLIGHT_MAKERS_HOST"), QStringLiteral("127.0.0.1:9"));
  env.insert(QStringLiteral("QUORLIGHT_HELPERS"),
             QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../bin/Helpers")));
  if (asApplication)
    env.insert(QStringLiteral("QUOR_BENCH_ROLE"), QStringLiteral("application"));

  QProcess process;
  process.setProcessEnvironment(env);
  process.setProgram(program);
  env.insert(QStringLiteral("QUOR_BENCH_LAUNCH_NS"), QString::number(StartupProbe::MonotonicNs()));
  process.setProcessEnvironment(env);
  process.start();
  if (!process.waitForFinished(60000))
    process.kill();
  const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split(' ');
  if (fields.size() != 2) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(program), process.readAllStandardError().constData());
    return false;
  }
  figures.ms.push_back(fields[0].toDouble());
  figures.kb.push_back(fields[1].toDouble());
  return true;
}

int benchmark(int runs)
{
  const QString self = QCoreApplication::applicationFilePath();
  const QDir here(QCoreApplication::applicationDirPath());
  const QString bare = here.absoluteFilePath(QStringLiteral("bench_barewindow"));
  const QString floor = here.absoluteFilePath(QStringLiteral("bench_firstframe"));
  // One home folder for every run, away from the user's: the first launches
  // fill its caches (fonts), as a first start does once; they are not counted.
  QTemporaryDir home;
  Figures app, baseline, frame, warmUp;
  runOnce(home, bare, false, warmUp);
  runOnce(home, floor, false, warmUp);
  runOnce(home, self, true, warmUp);
  for (int i = 0; i < runs; ++i) {
    if (!runOnce(home, bare, false, baseline) || !runOnce(home, floor, false, frame) ||
        !runOnce(home, self, true, app)) {
      std::fprintf(stderr, "a run reported nothing\n");
      return 1;
    }
  }
  const double appMs = median(app.ms), bareMs = median(baseline.ms);
  const double appKb = median(app.kb), bareKb = median(baseline.kb);
  const double frameMs = median(frame.ms), frameKb = median(frame.kb);
  std::printf("Start-up, median of %d runs          application   bare window   ratio   goal    first frame alone   ratio\n",
              runs);
  std::printf("launch to main window painted (ms)   %11.1f   %11.1f   %5.2f  <= 1.25  %17.1f   %5.2f\n", appMs, bareMs,
              appMs / bareMs, frameMs, frameMs / bareMs);
  std::printf("resident memory then (MiB)           %11.1f   %11.1f   %5.2f  <= 1.30  %17.1f   %5.2f\n", appKb / 1024,
              bareKb / 1024, appKb / bareKb, frameKb / 1024, frameKb / bareKb);
  return 0;
}

} // namespace

int main(int argc, char *argv[])
{
  if (qEnvironmentVariable("QUOR_BENCH_ROLE") == QLatin1String("application")) {
    // The application's own start-up, watched from its first moment.
    qAddPreRoutine([] { StartupProbe::Install(); });
    char *args[] = {argv[0], nullptr};
    return Startup::Main(1, args);
  }
  QCoreApplication app(argc, argv);
  return benchmark(argc > 1 ? std::max(1, atoi(argv[1])) : kDefaultRuns);
}
