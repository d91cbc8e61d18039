// Benchmark of the Download page: 1,000 videos dropped at once and processed
// against the stand-in service helper (no artificial delay), at most 32
// helpers at a time. Prints the total time beside the time of spawning as
// many trivial processes 32 at a time, and the longest stall of the main
// event loop during the run.
//
//   QUORLIGHT_HELPERS=build/bin/Helpers QT_QPA_PLATFORM=offscreen build/bench/bench_download [count]
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "download/DownloadQueueModel.h"
#include "download/DownloadRequests.h"
#include "download/cntDownload.h"
#include "helpers/VcSession.h"
#include "util/MethodsTools.h"

#include "BenchLoop.h"
#include "TimedApplication.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

constexpr int kParallel = 32;

// A sparse video: a few bytes of its own at both ends, a hole between.
QString MakeVideo(const QDir &dir, int i)
{
  const QString path = dir.filePath(QStringLiteral("Bench.Video.%1.mkv").arg(i, 4, 10, QLatin1Char('0')));
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly))
    return QString();
  const QByteArray mark = path.toUtf8().right(16);
  f.write(mark);
  f.resize(12000000);
  f.seek(12000000 - mark.size());
  f.write(mark);
  return path;
}

// Runs count processes, at most kParallel at a time; milliseconds.
double Spawn(int count, const QString &program, const std::function<QStringList(int)> &argsFor)
{
  QElapsedTimer clock;
  clock.start();
  int started = 0;
  int running = 0;
  int finished = 0;
  std::function<void()> next = [&] {
    while (running < kParallel && started < count) {
      auto *p = new QProcess();
      QObject::connect(p, &QProcess::finished, p, [&, p] {
        --running;
        ++finished;
        p->deleteLater();
        next();
      });
      ++started;
      ++running;
      p->start(program, argsFor(started - 1));
    }
  };
  next();
  WaitFor([&] { return finished == count; }, 600000);
  return clock.elapsed();
}

} // namespace

int main(int argc, char *argv[])
{
  TimedApplication app(argc, argv);
  const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
  QTemporaryDir work;
  QDir dir(work.path());
  DropTypes::Initialize();
  Globals::InitColors();
  Globals::sGlbDelimiter = QStringLiteral("{|}");
  Globals::iGlbMaxWorkers = kParallel;
  Globals::bGlbAutoSave = true;
  Globals::bGlbOverWrite = true;
  Globals::bGlbLangPrioDownload = true;
  Globals::sGlbSearchLangs = {QStringLiteral("eng")};

  QStringList videos;
  QJsonArray hashes;
  for (int i = 0; i < count; ++i) {
    videos << MakeVideo(dir, i);
    hashes.append(MethodsTools::GetVcHash(videos.last()));
  }
  const QJsonObject subtitle{{"id", "5001"}, {"imdb", "0133093"}, {"language", "eng"}, {"release", "Bench.Release"},
                             {"hashes", hashes}, {"srt", "1\n00:00:01,000 --> 00:00:02,000\nBench.\n"}};
  const QJsonObject catalogue{{"anonymousQuota", count * 4},
                              {"titles", QJsonArray{QJsonObject{{"imdb", "0133093"}, {"kind", "movie"},
                                                                {"title", "Bench"}}}},
                              {"subtitles", QJsonArray{subtitle}}};
  QFile file(dir.filePath(QStringLiteral("catalogue.json")));
  file.open(QIODevice::WriteOnly);
  file.write(QJsonDocument(catalogue).toJson());
  file.close();
  qputenv("QUOROS_CATALOGUE", file.fileName().toUtf8());
  qputenv("QUOROS_STATE", dir.filePath(QStringLiteral("state.json")).toUtf8());

  VcSession::instance().ShellLaunchLogin(true);
  if (!WaitFor([] { return bool(Globals::bGlbVcConnected); }, 30000)) {
    std::fprintf(stderr, "could not sign on with the stand-in helper\n");
    return 1;
  }

  const double trivialMs = Spawn(count, QStringLiteral("/bin/true"), [](int) { return QStringList(); });
  // The same requests, sent straight to the helper: the helper's own share.
  const double helperMs = Spawn(count, MethodsTools::GetHelperApp(QStringLiteral("quoros")),
                                [&videos](int i) { return DownloadRequests::GetBest(videos.at(i), 0); });
  for (const QString &video : videos)
    QFile::remove(MethodsTools::StripExtension(video) + QStringLiteral(".srt"));

  cntDownload page;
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
  const double dropCpuBefore = TimedApplication::ThreadCpuMs();
  page.lbxFileDrop_DropObject(videos);
  const double dropMs = clock.elapsed();
  const double dropCpuMs = TimedApplication::ThreadCpuMs() - dropCpuBefore;
  const auto done = [&] {
    const DownloadQueueModel *rows = page.QueueRows();
    for (int row = 0; row < rows->Count(); ++row) {
      const qint64 status = rows->Row(row).iStatus;
      if (status == DownloadQueueModel::kQueued || status == DownloadQueueModel::kWaiting)
        return false;
    }
    return page.RunningHelpers() == 0;
  };
  const bool finished = WaitFor(done, 600000);
  const double totalMs = clock.elapsed();
  const double stallMs = stalls.StopMs();
  app.bMeasuring = false;

  int found = 0;
  for (int row = 0; row < page.QueueRows()->Count(); ++row)
    found += page.QueueRows()->Row(row).iStatus == DownloadQueueModel::kFound;
  std::printf("videos: %d, found: %d%s\n", count, found, finished ? "" : " (not finished)");
  std::printf("download run: %.0f ms (the drop itself: %.0f ms, %.0f ms of processor)\n", totalMs, dropMs,
              dropCpuMs);
  std::printf("trivial processes, %d at a time: %.0f ms\n", kParallel, trivialMs);
  std::printf("the same requests straight to the helper, %d at a time: %.0f ms\n", kParallel, helperMs);
  std::printf("ratio to trivial processes: %.2f (goal: within 1.5)\n", totalMs / trivialMs);
  std::printf("ratio to the helper alone: %.2f\n", totalMs / helperMs);
  std::printf("longest main-loop stall: %.1f ms (goal: under 50 ms)\n", stallMs);
  app.PrintSlowest(8);
  return finished && found == count ? 0 : 1;
}
