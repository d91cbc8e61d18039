// Shared by the start-up benchmark's programs: once the program's first main
// window has been painted, prints how long that took since the launch (the
// monotonic clock reading in QUOR_BENCH_LAUNCH_NS, taken by the benchmark
// just before it started the program) and the program's resident memory at
// that moment, as "<milliseconds> <kilobytes>", then ends the event loop.
// With QUOR_BENCH_SMAPS=<file>, the process's memory map at that moment goes
// to the file, to see which mappings the memory is in.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace StartupProbe {

inline qint64 MonotonicNs()
{
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// VmRSS of this process, in kilobytes.
inline qint64 ResidentKb()
{
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return -1;
  for (const QByteArray &line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  }
  return -1;
}

class Probe : public QObject
{
public:
  bool eventFilter(QObject *watched, QEvent *event) override
  {
    if (!bReported && event->type() == QEvent::Paint && qobject_cast<QMainWindow *>(watched)) {
      bReported = true;
      // Once this paint has reached the screen.
      QTimer::singleShot(0, qApp, [] {
        const qint64 start = qgetenv("QUOR_BENCH_LAUNCH_NS").toLongLong();
        std::printf("%.2f %lld\n", double(MonotonicNs() - start) / 1e6, static_cast<long long>(ResidentKb()));
        // The memory map at this moment, for a look at where the memory is.
        if (const QString dump = qEnvironmentVariable("QUOR_BENCH_SMAPS"); !dump.isEmpty())
        {
          QFile smaps(QStringLiteral("/proc/self/smaps")), copy(dump);
          if (smaps.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
            copy.write(smaps.readAll());
        }
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return false;
  }

private:
  bool bReported = false;
};

inline void Install()
{
  qApp->installEventFilter(new Probe());
}

} // namespace StartupProbe
