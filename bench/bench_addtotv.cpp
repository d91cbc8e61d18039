// Benchmark of the Add-to-TV page: a tree of 10,000 files holding 1,000
// videos dropped at once, each video probed by the stand-in converter and
// identified by the stand-in service helper, with the work timer at the
// shortest request delay (10 ms). First the same probes and identifications
// run without the page, 32 videos at a time (each video's probe, then its
// identification): the helpers' own share. Prints the page's time from the
// drop until no row waits (state 0 or 30) beside that baseline and beside
// the floor the scheduler sets itself (one probe per tick of the timer), and
// the longest stall of the main event loop.
//
//   QUORLIGHT_HELPERS=build/bin/Helpers QT_QPA_PLATFORM=offscreen build/bench/bench_addtotv [videos]
#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/AddToTvRequests.h"
#include "addtotv/cntAddToTV.h"
#include "helpers/VcSession.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "util/MethodsTools.h"

#include "BenchLoop.h"
#include "TimedApplication.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QWindow>
#include <QDirIterator>
#include <QTemporaryDir>

#include <functional>

#include <cstdio>

namespace {

constexpr int kFilesPerVideo = 10;
constexpr int kVideosPerFolder = 10;
constexpr int kDelayMs = 10;

// A tiny real video, made once with ffmpeg.
QString MakeSeed(const QDir &dir)
{
  const QString seed = dir.filePath(QStringLiteral("seed.mkv"));
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"),
               {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("testsrc=size=160x120:rate=5:duration=2"), QStringLiteral("-c:v"),
                QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"), seed});
  return ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0 ? seed : QString();
}

// The tree: folders of ten videos (sparse copies of the seed past the size
// floor) and nine other small files per video.
bool MakeTree(const QDir &root, const QString &seed, int videos)
{
  for (int i = 0; i < videos; ++i) {
    const QString folder = root.filePath(QStringLiteral("Season %1").arg(i / kVideosPerFolder));
    QDir().mkpath(folder);
    const QString video = QDir(folder).filePath(QStringLiteral("Bench.Video.%1.mkv").arg(i, 4, 10, QLatin1Char('0')));
    if (!QFile::copy(seed, video))
      return false;
    QFile stretched(video);
    if (!stretched.open(QIODevice::ReadWrite) || !stretched.resize(12000000))
      return false;
    for (int other = 1; other < kFilesPerVideo; ++other) {
      QFile note(QDir(folder).filePath(QStringLiteral("note.%1.%2.txt").arg(i).arg(other)));
      if (!note.open(QIODevice::WriteOnly))
        return false;
    }
  }
  return true;
}

constexpr int kParallel = 32;

// Every video's probe and then its identification, straight to the helpers,
// kParallel videos at a time; milliseconds.
double HelpersAlone(const QStringList &videos)
{
  const QString quorconv = MethodsTools::GetHelperApp(QStringLiteral("quorconv"));
  const QString quoros = MethodsTools::GetHelperApp(QStringLiteral("quoros"));
  QElapsedTimer clock;
  clock.start();
  int started = 0;
  int running = 0;
  int finished = 0;
  std::function<void()> next;
  const auto run = [&](const QString &program, const QStringList &args, std::function<void()> then) {
    auto *process = new QProcess();
    QObject::connect(process, &QProcess::finished, process, [process, then] {
      process->deleteLater();
      then();
    });
    process->start(program, args);
  };
  next = [&] {
    while (running < kParallel && started < videos.size()) {
      const QString video = videos.at(started++);
      ++running;
      run(quorconv, AddToTvRequests::GetInfo(video), [&, video] {
        run(quoros, AddToTvRequests::Info(video), [&] {
          --running;
          ++finished;
          next();
        });
      });
    }
  };
  next();
  WaitFor([&] { return finished == videos.size(); }, 1800000);
  return clock.elapsed();
}

} // namespace

int main(int argc, char *argv[])
{
  TimedApplication app(argc, argv);
  const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
  QTemporaryDir work;
  const QDir dir(work.path());
  DropTypes::Initialize();
  Globals::InitColors();
  Globals::sGlbDelimiter = QStringLiteral("{|}");

  const QString seed = MakeSeed(dir);
  const QString tree = dir.filePath(QStringLiteral("tree"));
  if (seed.isEmpty() || !MakeTree(QDir(tree), seed, count)) {
    std::fprintf(stderr, "could not make the videos (is ffmpeg there?)\n");
    return 1;
  }
  QFile catalogue(dir.filePath(QStringLiteral("catalogue.json")));
  catalogue.open(QIODevice::WriteOnly);
  catalogue.write(QJsonDocument(QJsonObject{{"anonymousQuota", 10}}).toJson());
  catalogue.close();
  qputenv("QUOROS_CATALOGUE", catalogue.fileName().toUtf8());
  qputenv("QUOROS_STATE", dir.filePath(QStringLiteral("state.json")).toUtf8());

  VcSession::instance().ShellLaunchLogin(true);
  if (!WaitFor([] { return bool(Globals::bGlbVcConnected); }, 30000)) {
    std::fprintf(stderr, "could not sign on with the stand-in helper\n");
    return 1;
  }

  QStringList videos;
  QDirIterator walk(tree, {QStringLiteral("*.mkv")}, QDir::Files, QDirIterator::Subdirectories);
  while (walk.hasNext())
    videos << walk.next();
  const double helpersMs = HelpersAlone(videos);

  cntAddToTV page;
  page.tmrProcessGetInfo()->setInterval(kDelayMs);
  page.resize(1024, 536);
  page.show();
  // The window's first paint (style, fonts, layout of every control) belongs
  // to opening the window, not to the queue run that this measures.
  WaitFor([&page] { return page.windowHandle() && page.windowHandle()->isExposed(); }, 30000);
  for (int turn = 0; turn < 5; ++turn)
    QCoreApplication::processEvents();
  StallMeter stalls;
  stalls.Start();
  app.StartMeasuring();
  QElapsedTimer clock;
  clock.start();
  if (qEnvironmentVariableIsSet("BENCH_PAINTS")) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "run starts at %ld.%09ld (monotonic)\n", long(now.tv_sec), now.tv_nsec);
  }
  const double cpuBefore = TimedApplication::ThreadCpuMs();
  page.lbxFileDrop_DropObject({tree});
  const double dropMs = clock.elapsed();
  const auto done = [&page, count] {
    const AddToTvQueueModel *rows = page.QueueRows();
    if (page.RunningScans() > 0 || rows->Count() < count)
      return false;
    for (int row = 0; row < rows->Count(); ++row) {
      const qint64 status = rows->Row(row).iStatus;
      if (status == AddToTvQueueModel::kQueued || status == AddToTvQueueModel::kWaitingForInfo)
        return false;
    }
    return true;
  };
  const bool finished = WaitFor(done, 1800000);
  const double totalMs = clock.elapsed();
  const double stallMs = stalls.StopMs();
  const double cpuMs = TimedApplication::ThreadCpuMs() - cpuBefore;
  app.bMeasuring = false;

  int loaded = 0;
  for (int row = 0; row < page.QueueRows()->Count(); ++row)
    loaded += page.QueueRows()->Row(row).iStatus == AddToTvQueueModel::kLoaded;
  const double floorMs = double(count) * kDelayMs;
  std::printf("videos: %d in %d files, loaded: %d%s\n", count, count * kFilesPerVideo, loaded,
              finished ? "" : " (not finished)");
  std::printf("add-to-TV run: %.0f ms (the drop itself: %.0f ms; main thread's processor time: %.0f ms)\n",
              totalMs, dropMs, cpuMs);
  std::printf("the same probes and identifications without the page, %d at a time: %.0f ms\n", kParallel, helpersMs);
  std::printf("ratio to the helpers alone: %.2f (goal: within 1.2)\n", totalMs / helpersMs);
  std::printf("the scheduler's floor, one probe per %d ms tick: %.0f ms (ratio %.2f)\n", kDelayMs, floorMs,
              totalMs / floorMs);
  std::printf("longest main-loop stall: %.1f ms (goal: under 50 ms), ending at %.0f ms, %.1f ms of it on the "
              "processor\n",
              stallMs, stalls.LongestEndMs(), stalls.LongestCpuMs());
  app.PrintSlowest(8);
  app.PrintShares(qEnvironmentVariableIsSet("BENCH_PAINTS") ? 40 : 12);
  return finished && loaded == count ? 0 : 1;
}
