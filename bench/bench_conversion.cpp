// Benchmark of the Add-to-TV conversions: five videos converted at once by
// the stand-in converter, its progress paced to a chunk every 50 ms, each
// video with a 5,000-cue subtitle read through the stand-in "dump" and a
// cached cover. Prints the longest stall of the main event loop from Start
// All until the last conversion has ended, beside the longest stall of the
// same loop while five plain ffmpeg encodes of the same videos run with no
// page at all (the load the machine itself puts on the loop).
//
//   QUORLIGHT_HELPERS=build/bin/Helpers QT_QPA_PLATFORM=offscreen build/bench/bench_conversion
#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/cntAddToTV.h"
#include "addtotv/cntAddToTVDetails.h"
#include "controls/ListBox.h"
#include "i18n/LangCatalogue.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "state/records/structMetaData.h"
#include "util/structCoverArt.h"

#include "BenchLoop.h"
#include "TimedApplication.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// Five videos; the same count becomes the concurrent-conversion limit below, so all of them
// convert at once.
constexpr int kVideos = 5;
// At 1,200 ms per cue, the last of 5,000 cues starts near 1 h 40 min, far past the video's end.
constexpr int kCues = 5000;
// Length of the seed's picture and its sine audio, so each copy has both a video and an audio
// stream.
constexpr int kSeconds = 6;

QStringList SeedArgs(const QString &output)
{
  return {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
          QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
          QStringLiteral("testsrc=size=320x240:rate=25:duration=%1").arg(kSeconds), QStringLiteral("-f"),
          QStringLiteral("lavfi"), QStringLiteral("-i"),
          QStringLiteral("sine=frequency=440:sample_rate=22050:duration=%1").arg(kSeconds), QStringLiteral("-c:v"),
          QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"), QStringLiteral("-c:a"),
          QStringLiteral("aac"), output};
}

bool RunFfmpeg(const QStringList &args)
{
  QProcess ffmpeg;
  ffmpeg.start(QStringLiteral("ffmpeg"), args);
  // False on a 300 s timeout, a crash, a nonzero exit, or when ffmpeg could not be started.
  return ffmpeg.waitForFinished(300000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

bool WriteSubtitle(const QString &path)
{
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  QByteArray text;
  for (int cue = 0; cue < kCues; ++cue) {
    // Each cue shows for 1,000 ms and leaves a 200 ms gap; the third cue (index 2) runs
    // 00:00:02,400 --> 00:00:02,... to 00:00:03,400.
    const int ms = cue * 1200;
    // Splits milliseconds into SRT fields: 3,723,004 ms gives 01:02:03,004.
    const auto stamp = [](int at) {
      return QStringLiteral("%1:%2:%3,%4")
        .arg(at / 3600000, 2, 10, QLatin1Char('0'))
        .arg(at / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(at / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(at % 1000, 3, 10, QLatin1Char('0'));
    };
    // arg(cue + 1) fills both %1 marks; the later two-argument arg fills %2 and %3. The markup and
    // doubled blanks give the strip toggles work to do.
    text += QStringLiteral("%1\n%2 --> %3\n<i>Line %1 of the bench,</i>\n  with a second  line.\n\n")
              .arg(cue + 1)
              .arg(stamp(ms), stamp(ms + 1000))
              .toUtf8();
  }
  // A short write counts as a failure.
  return file.write(text) == text.size();
}

std::shared_ptr<structCoverArt> MakeCover(int i)
{
  // A 500×750 poster whose hue steps by 60 per video (0 to 240 for five), labelled with its
  // number.
  auto art = std::make_shared<structCoverArt>();
  art->oPosterImage = QImage(500, 750, QImage::Format_RGB32);
  art->oPosterImage.fill(QColor::fromHsv(i * 60, 160, 200));
  QPainter painter(&art->oPosterImage);
  painter.drawText(art->oPosterImage.rect(), Qt::AlignCenter, QStringLiteral("Bench %1").arg(i));
  return art;
}

// A loaded movie: its title and cover cached, its probe's facts known.
void AddMovie(cntAddToTV &page, const QString &path, int i)
{
  AddToTvQueueModel *rows = page.QueueRows();
  // Append returns the new row's index. The row is marked loaded directly, so no probe or
  // identification runs.
  const int row = rows->Append(path);
  rows->SetStatus(row, AddToTvQueueModel::kLoaded);
  auto meta = std::make_shared<structMetaData>();
  meta->sTitle = QStringLiteral("Bench Title %1").arg(i);
  meta->sYear = QStringLiteral("2001");
  meta->sType = QStringLiteral("movie");
  meta->sImdbRating = QStringLiteral("7.5");
  meta->sImdbID = QStringLiteral("%1").arg(2000000 + i);
  meta->sPosterUrl = QStringLiteral("http://127.0.0.1/poster/%1.jpg").arg(i);
  // The record is found by its IMDb id, and the cover by the same poster URL string; nothing is
  // fetched from that address.
  Globals::dicGlbMetaData.insert(meta->sImdbID, meta);
  Globals::dicGlbCoverArt.insert(meta->sPosterUrl, MakeCover(i));
  rows->SetImdb(row, meta->sImdbID);
  page.dicVidConversionInfo.insert(rows->Row(row).iVideo, {"1", "x", "0", "0"});
}

bool SubtitlesLoaded(const cntAddToTV &page, const QStringList &videos)
{
  for (const QString &video : videos) {
    const QList<structMetaDataSubs> subs = page.SubtitlesOf(video);
    // Only each video's first subtitle is checked. A video with none keeps the wait going.
    if (subs.isEmpty() || subs.first().iSubsLoadingStatus != 20)
      return false;
  }
  return true;
}

bool ConversionsEnded(const cntAddToTV &page)
{
  const AddToTvQueueModel *rows = page.QueueRows();
  for (int row = 0; row < rows->Count(); ++row) {
    const qint64 status = rows->Row(row).iStatus;
    // Rows from queued-for-conversion up to, but not including, done are still pending.
    if (status >= AddToTvQueueModel::kQueuedForConversion && status < AddToTvQueueModel::kConversionDone)
      return false;
  }
  // Even when every row looks finished, a conversion the page still counts as running keeps the
  // wait going.
  return page.RunningConversions() == 0;
}

// The loop's longest stall while five plain encodes of the videos run.
double BaselineStallMs(const QStringList &videos, const QDir &dir)
{
  StallMeter stalls;
  stalls.Start();
  int running = 0;
  // Keeps the processes alive until the function returns. Destroying a QProcess that is still
  // running kills it.
  std::vector<std::unique_ptr<QProcess>> encodes;
  for (int i = 0; i < videos.size(); ++i) {
    auto ffmpeg = std::make_unique<QProcess>();
    // The decrement reaches running only through events, which WaitFor's loop delivers.
    QObject::connect(ffmpeg.get(), &QProcess::finished, [&running] { --running; });
    ffmpeg->start(QStringLiteral("ffmpeg"),
                  {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                   QStringLiteral("-re"), QStringLiteral("-i"), videos.at(i), QStringLiteral("-c:v"),
                   QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                   dir.filePath(QStringLiteral("plain.%1.mp4").arg(i))});
    ++running;
    encodes.push_back(std::move(ffmpeg));
  }
  // Waits up to 10 minutes for every encode to finish.
  WaitFor([&running] { return running == 0; }, 600000);
  return stalls.StopMs();
}

} // namespace

int main(int argc, char *argv[])
{
  // TimedApplication records each slow main-thread event once StartMeasuring is called.
  TimedApplication app(argc, argv);
  QTemporaryDir work;
  const QDir dir(work.path());
  QDir().mkpath(dir.filePath(QStringLiteral("library")));
  qputenv("QUORLIGHT_TV_LIBRARY", dir.filePath(QStringLiteral("library")).toUtf8());
  qputenv("QUORCONV_PACE_MS", "50");
  DropTypes::Initialize();
  Globals::InitColors();
  Globals::sGlbDelimiter = QStringLiteral("{|}");
  LangCatalogue::InitLanguages();
  // Marked as signed on without a sign-on helper running.
  Globals::bGlbVcConnected = true;

  const QString seed = dir.filePath(QStringLiteral("seed.mp4"));
  if (!RunFfmpeg(SeedArgs(seed))) {
    std::fprintf(stderr, "could not make the videos (is ffmpeg there?)\n");
    return 1;
  }
  QStringList videos;
  for (int i = 0; i < kVideos; ++i) {
    videos << dir.filePath(QStringLiteral("Bench.%1.mp4").arg(i));
    if (!QFile::copy(seed, videos.last())
        || !WriteSubtitle(dir.filePath(QStringLiteral("Bench.%1.en.srt").arg(i)))) {
      std::fprintf(stderr, "could not write the videos\n");
      return 1;
    }
  }
  // Measured before the page exists, so the page adds nothing to this figure.
  const double baselineMs = BaselineStallMs(videos, dir);

  cntAddToTV page;
  page.resize(1024, 536);
  page.show();
  for (int i = 0; i < kVideos; ++i) {
    AddMovie(page, videos.at(i), i);
    page.AddSubtitleFile(dir.filePath(QStringLiteral("Bench.%1.en.srt").arg(i)), videos.at(i));
  }
  if (!WaitFor([&] { return SubtitlesLoaded(page, videos); }, 300000)) {
    std::fprintf(stderr, "the subtitles were not read\n");
    return 1;
  }
  // Lets all five conversions run together, matching the five encodes of the baseline.
  page.cntDetails()->iMetaMaxConcurrentConvs = kVideos;
  page.lbxFileDrop()->SetListIndex(0);
  page.UpdMetaData();

  StallMeter stalls;
  // The meter and the event timing start only now, so the setup's reads stay out of the figures.
  stalls.Start();
  app.StartMeasuring();
  QElapsedTimer clock;
  clock.start();
  page.cntDetails()->btnConvertAllVideos()->click();
  const bool ended = WaitFor([&page] { return ConversionsEnded(page); }, 900000);
  const double totalMs = clock.elapsed();
  // StopMs subtracts the meter's 2 ms period: a 52 ms gap reports as 50 ms.
  const double stallMs = stalls.StopMs();
  // Events after this point are no longer added to the slow list.
  app.bMeasuring = false;

  int done = 0;
  for (int row = 0; row < page.QueueRows()->Count(); ++row)
    done += page.QueueRows()->Row(row).iStatus == AddToTvQueueModel::kConversionDone;
  std::printf("videos: %d with %d cues each, converted: %d%s in %.0f ms\n", kVideos, kCues, done,
              ended ? "" : " (not ended)", totalMs);
  std::printf("longest main-loop stall, five plain encodes without the page: %.1f ms\n", baselineMs);
  std::printf("longest main-loop stall, Start All to the last conversion: %.1f ms (goal: under 50 ms)\n", stallMs);
  app.PrintSlowest(8);
  // Succeeds only if the wait ended in time and all five rows reached done.
  return ended && done == kVideos ? 0 : 1;
}
