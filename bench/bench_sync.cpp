// Benchmark of the Sync page on a subtitle of 20,000 cues, once in UTF-8 and
// once in Windows-1252: the load (the "dump" through the stand-in sync
// helper, the answer's parse with its encoding test, and the preview
// filled, its half-second pause left out), a shift, a frame-rate conversion
// and a save over the file, each beside the time of reading and writing the
// same file plainly and as a ratio of it, with the longest stall of the main
// event loop during each. Goals: shift, conversion and save within 50 times
// the plain read and write, the load within 100 times, no stall over 100 ms.
//
//   QUORLIGHT_HELPERS=build/bin/Helpers QT_QPA_PLATFORM=offscreen build/bench/bench_sync [cues]
#include "controls/CuePreviewModel.h"
#include "sync/SyncQueueModel.h"
#include "sync/cntSync.h"
#include "sync/cntSyncLinearTimeSetter.h"

#include "helpers/TimeStamp.h"
#include "i18n/LangCatalogue.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "util/MethodsTools.h"
#include "util/SingleActionTimer.h"

#include "BenchLoop.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kWaitMs = 60000;

QByteArray MakeSrt(int cues, bool latin1)
{
  const QByteArray text = latin1 ? QByteArray("Caf\xe9 cr\xe8me, na\xefve fa\xe7" "ade") : QByteArray("Caf\xc3\xa9 cr\xc3\xa8me");
  QByteArray srt;
  for (int i = 0; i < cues; ++i) {
    const qint64 start = 1000 + qint64(i) * 3000;
    srt += QByteArray::number(i + 1) + '\n' + TimeStamp::MsToText(start).toLatin1() + " --> "
           + TimeStamp::MsToText(start + 2000).toLatin1() + '\n' + text + '\n' + "line two\n\n";
  }
  return srt;
}

// Reading the file and writing its bytes to another, plainly.
double PlainMs(const QString &file, const QString &copy)
{
  return measure(5, [&] {
           QFile in(file);
           in.open(QIODevice::ReadOnly);
           const QByteArray bytes = in.readAll();
           QFile out(copy);
           out.open(QIODevice::WriteOnly);
           out.write(bytes);
         })
    .median;
}

struct Step
{
  double ms = 0;
  double stallMs = 0;
};

// The work, then the preview's rest at once (its pause left out).
Step Time(cntSync &page, const std::function<void()> &work)
{
  StallMeter stall;
  stall.Start();
  QElapsedTimer clock;
  clock.start();
  work();
  if (SingleActionTimer::PendingCalls(&page, &cntSync::UpdSubsPreview) > 0) {
    SingleActionTimer::CancelCall(&page, &cntSync::UpdSubsPreview);
    page.UpdSubsPreview(QVariant(true));
  }
  Step step{clock.nsecsElapsed() / 1e6, 0};
  // A tick of the meter after the work tells how long the loop stood still.
  QElapsedTimer after;
  after.start();
  WaitFor([&] { return after.elapsed() >= 10; }, 100);
  step.stallMs = stall.StopMs();
  return step;
}

void Report(const char *what, const Step &step, double plainMs, double goal)
{
  std::printf("  %-12s %9.1f ms  (%6.1fx plain, goal %3.0fx)  longest stall %7.1f ms\n", what, step.ms,
              step.ms / plainMs, goal, step.stallMs);
}

bool RunOne(const QDir &dir, int cues, bool latin1)
{
  const QString file = dir.filePath(latin1 ? QStringLiteral("Bench.Latin.en.srt") : QStringLiteral("Bench.Utf.en.srt"));
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(MakeSrt(cues, latin1)) < 0)
    return false;
  out.close();
  const double plain = PlainMs(file, dir.filePath(QStringLiteral("plain.copy")));

  cntSync page;
  page.resize(cntSync::kDesignWidth, cntSync::kDesignHeight);
  const Step load = Time(page, [&] {
    page.FillFileDrop(file);
    page.ProcFileDrop();
    WaitFor([&] { return page.QueueRows()->Count() > 0 && page.QueueRows()->Row(0).iStatus == SyncQueueModel::kLoaded
                         && page.PreviewRows()->Count() > 0; },
            kWaitMs);
  });
  if (!page.bIsFullyLoaded || page.PreviewRows()->Count() != cues) {
    std::fprintf(stderr, "status %lld, %d rows\n", page.QueueRows()->Count() > 0 ? page.QueueRows()->Row(0).iStatus : -1LL,
                 page.PreviewRows()->Count());
    return false;
  }
  page.rbShiftUp()->setChecked(true);
  page.cntTimeSetter()->SetTimeInMs(1500);
  page.cntTimeSetter()->Ms2Fields();
  const Step shift = Time(page, [&] { page.StartShift(); });
  const Step convert = Time(page, [&] { page.btnConvertFPS_Action(); });
  page.popSaveType()->setCurrentIndex(3);
  const Step save = Time(page, [&] { page.btnSaveSubtitle_Action(); });

  std::printf("%d cues in %s (%.0f KB), plain read and write %.2f ms\n", cues, latin1 ? "Windows-1252" : "UTF-8",
              QFileInfo(file).size() / 1024.0, plain);
  Report("load", load, plain, 100);
  Report("shift", shift, plain, 50);
  Report("conversion", convert, plain, 50);
  Report("save", save, plain, 50);
  return true;
}

} // namespace

int main(int argc, char **argv)
{
  QApplication app(argc, argv);
  const int cues = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
  DropTypes::Initialize();
  Globals::InitColors();
  LangCatalogue::InitLanguages();
  Globals::sGlbDelimiter = QStringLiteral("{|}");
  MethodsTools::TempFolderCreate();
  // The queue takes rows once the session is up; reading needs no service.
  Globals::bGlbVcConnected = true;
  QTemporaryDir dir;
  for (bool latin1 : {false, true}) {
    if (!RunOne(QDir(dir.path()), cues, latin1)) {
      std::fprintf(stderr, "the subtitle was not loaded (is QUORLIGHT_HELPERS set?)\n");
      return 1;
    }
  }
  return 0;
}
