// Timings of the utility library's costly routines, each printed beside the
// figure it must stay within:
// - the movie hash of a 4 GiB sparse file against reading 128 KiB twice from
//   the page cache (and the bytes it reads, which must be 2 x 64 KiB);
// - Blur and MakeThumb of a 500 x 750 poster against 20 ms, on one core.
#include "BenchTiming.h"

#include "state/Globals.h"
#include "util/ImagePlay.h"
#include "util/MethodsTools.h"

#include <QFile>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRuns = 41;


Timing measure(const std::function<void()> &work)
{
  return ::measure(kRuns, work);
}

// The same for two kinds of work, called in turns.
std::pair<Timing, Timing> measurePair(const std::function<void()> &a, const std::function<void()> &b)
{
  constexpr int kTurns = 401;
  std::vector<double> msA, msB;
  for (int i = 0; i < kTurns; ++i) {
    for (auto [work, ms] : {std::pair{&a, &msA}, std::pair{&b, &msB}}) {
      QElapsedTimer t;
      t.start();
      (*work)();
      ms->push_back(t.nsecsElapsed() / 1e6);
    }
  }
  auto summary = [](std::vector<double> &ms) {
    std::sort(ms.begin(), ms.end());
    return Timing{ms[ms.size() / 2], ms.back()};
  };
  return {summary(msA), summary(msB)};
}

void report(const char *what, Timing got, const char *baselineName, double baseline)
{
  std::printf("%-44s median %8.4f ms  worst %8.4f ms   baseline %-28s %8.4f ms  %s\n", what,
              got.median, got.worst, baselineName, baseline, got.median <= baseline ? "ok" : "OVER");
}

// Bytes this process has read through read() so far.
qint64 bytesRead()
{
  QFile io("/proc/self/io");
  if (!io.open(QIODevice::ReadOnly))
    return -1;
  for (const QByteArray &line : io.readAll().split('\n'))
    if (line.startsWith("rchar:"))
      return line.mid(6).trimmed().toLongLong();
  return -1;
}

QImage poster()
{
  QImage image(500, 750, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient g(0, 0, 500, 750);
  g.setColorAt(0, QColor(200, 40, 40));
  g.setColorAt(1, QColor(20, 30, 120));
  p.fillRect(image.rect(), g);
  p.setPen(Qt::white);
  p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("POSTER"));
  return image;
}

void benchHash(const QTemporaryDir &dir)
{
  const QString sparse = dir.filePath("sparse.mkv");
  QFile big(sparse);
  if (!big.open(QIODevice::WriteOnly) || !big.resize(qint64(4) << 30)) {
    std::printf("cannot make a 4 GiB sparse file here\n");
    return;
  }
  big.close();
  const QString small = dir.filePath("small.bin");
  QFile s(small);
  s.open(QIODevice::WriteOnly);
  s.write(QByteArray(131072, 'q'));
  s.close();

  // Baseline: the same amount of reading, twice, from the page cache.
  const QByteArray smallName = QFile::encodeName(small);
  static char buffer[131072];
  auto readTwice = [&smallName] {
    for (int i = 0; i < 2; ++i) {
      const int fd = ::open(smallName.constData(), O_RDONLY | O_CLOEXEC);
      volatile ssize_t n = ::read(fd, buffer, sizeof buffer);
      (void)n;
      ::close(fd);
    }
  };
  readTwice();
  MethodsTools::GetVcHash(sparse); // warm the page cache like the baseline

  // Reading the counter reads too: take that away.
  const qint64 first = bytesRead();
  const qint64 counterCost = bytesRead() - first;
  const qint64 before = bytesRead();
  const QString hash = MethodsTools::GetVcHash(sparse);
  const qint64 read = bytesRead() - before - counterCost;

  // Measured in turns, so that a busy machine weighs on both alike.
  const auto [hashing, baseline] = measurePair([&sparse] { MethodsTools::GetVcHash(sparse); }, readTwice);

  std::printf("GetVcHash of 4 GiB sparse file: %s, bytes read %lld (expected 131072)\n",
              qPrintable(hash), static_cast<long long>(read));
  report("GetVcHash, 4 GiB sparse file", hashing, "read 128 KiB twice (cached)", baseline.median);
  const qint64 gib40 = qint64(40) << 30;
  if (big.open(QIODevice::ReadWrite) && big.resize(gib40)) {
    big.close();
    report("GetVcHash, 40 GiB sparse file", measure([&sparse] { MethodsTools::GetVcHash(sparse); }),
           "read 128 KiB twice (cached)", baseline.median);
  }
}

void benchPictures()
{
  const QImage picture = poster();
  const Timing blur = measure([&picture] { ImagePlay::Blur(picture, 23, 2, 4); });
  report("Blur(poster 500x750, 23, 2, 4)", blur, "limit", 20.0);

  ImagePlay::MakeThumb(picture, true, 300, 600);
  const Timing warm = measure([&picture] { ImagePlay::MakeThumb(picture, true, 300, 600); });
  report("MakeThumb(poster, framed, 300, 600)", warm, "limit", 20.0);

  // Alternating sizes rebuild the shadow on every call.
  int i = 0;
  const Timing cold = measure([&picture, &i] {
    ImagePlay::MakeThumb(picture, true, (i++ % 2) ? 300 : 280, 600);
  });
  report("MakeThumb, shadow rebuilt every call", cold, "limit", 20.0);
}

} // namespace

int main(int argc, char *argv[])
{
  // One core, as the poster thread has.
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(0, &one);
  sched_setaffinity(0, sizeof one, &one);

  QGuiApplication app(argc, argv);
  Globals::InitColors();
  QTemporaryDir dir;
  benchHash(dir);
  benchPictures();
  return 0;
}
