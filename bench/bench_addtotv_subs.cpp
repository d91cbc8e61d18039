// Benchmark of the Add-to-TV page's subtitle side on a loaded subtitle of
// 5,000 cues (Windows-1250 bytes, markup and double blanks, both strip
// toggles on), each figure beside a baseline measured in the same run:
//   - selecting it until its first preview screen is painted, beside one
//     plain reading of the whole content (split into lines and decoded);
//     goal under 100 ms;
//   - the longest main-loop stall while the rest of the preview fills,
//     beside the longest stall of the idle loop over as long; goal under
//     50 ms;
//   - its SRT text (SrtText::Generate) with both toggles on, beside the
//     lines of the content copied plainly; goal under 50 ms.
// No helper runs: the subtitle's record is filled as a read would.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_addtotv_subs [cues]
#include "addtotv/cntAddToTV.h"
#include "controls/CuePreviewModel.h"
#include "controls/ListBox.h"
#include "helpers/SrtText.h"
#include "i18n/LangCatalogue.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "util/MethodsTools.h"

#include "BenchLoop.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRuns = 21;

QByteArray MakeContent(int cues)
{
  QByteArray content;
  for (int i = 1; i <= cues; ++i) {
    const QByteArray n = QByteArray::number(i);
    content += "subtitle{|}" + n + "{|}00:" + QByteArray::number(i / 60 % 60).rightJustified(2, '0') + ":"
               + QByteArray::number(i % 60).rightJustified(2, '0') + ",000{|}00:00:59,999{|}<i>P\xf8\xedli\x9a  "
               + n + "</i>{|}  \x9elu\x9dou\xe8k\xfd   k\xf9\xf2 {\\an8}\n";
  }
  return content.trimmed();
}

void Report(const char *what, const Timing &figure, const Timing &baseline, const char *base, double goal)
{
  std::printf("%-28s median %7.2f ms, worst %7.2f ms  | %s: median %6.2f ms  | goal under %.0f ms: %s\n", what,
              figure.median, figure.worst, base, baseline.median, goal, figure.worst < goal ? "met" : "NOT met");
}

} // namespace

int main(int argc, char *argv[])
{
  QApplication app(argc, argv);
  const int cues = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
  DropTypes::Initialize();
  Globals::InitColors();
  Globals::sGlbDelimiter = QStringLiteral("{|}");
  LangCatalogue::InitLanguages();
  Globals::bGlbVcConnected = false;  // no helper: the scheduler sends nothing

  QTemporaryDir work;
  const QString video = work.filePath(QStringLiteral("Bench.mkv"));
  const QString subtitle = work.filePath(QStringLiteral("Bench.cs.srt"));
  for (const QString &path : {video, subtitle}) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(path == video ? 12000000 : 10)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  const QByteArray content = MakeContent(cues);

  cntAddToTV page;
  page.resize(cntAddToTV::kDesignWidth, cntAddToTV::kDesignHeight);
  page.show();
  page.bStripHtml = true;
  page.bStripSpaces = true;
  page.FillFileDropVid(video);
  page.lbxFileDrop()->SetListIndex(0);
  page.AddSubtitleFile(subtitle, video);
  page.dicLoadSubFilesQ.clear();
  page.dicMetaLangDetectRequestsQ.clear();
  structMetaDataSubs &record = page.oMetaDataSubs.last();
  record.bHasLanguage = true;
  record.sLang639_1 = QStringLiteral("cs");
  record.sContent = QString::fromLatin1(content);
  record.iSubsLoadingStatus = 20;
  page.UpdSubsFound();
  WaitFor([] { return false; }, 200);  // the window settles

  // Selection to the first screen painted.
  const Timing first = measure(kRuns, [&page] {
    page.lbxSubsFound()->SetListIndex(-1);
    page.lbxSubsFound()->SetListIndex(0);
    page.RefreshSubsPreview();
    page.lbxSubsPreview()->viewport()->repaint();
  });
  const Timing plainRead = measure(kRuns, [&content] {
    const QList<QByteArray> lines = content.split('\n');
    QString text = MethodsTools::eDefineEncoding(content, QStringLiteral("WindowsLatin2")).toString();
    Q_UNUSED(lines);
    Q_UNUSED(text);
  });
  Report("selection to first screen", first, plainRead, "plain read", 100);
  if (page.PreviewRows()->Count() == 0 || record.sEncodingCurrent != QLatin1String("WindowsLatin2")) {
    std::fprintf(stderr, "the preview shows nothing (encoding %s)\n", qPrintable(record.sEncodingCurrent));
    return 1;
  }

  // The rest filled by the continuation, each run from a new selection.
  std::vector<double> stalls;
  std::vector<double> idle;
  for (int i = 0; i < 5; ++i) {
    page.RefreshSubsPreview();
    StallMeter meter;
    meter.Start();
    const bool full = WaitFor([&page] { return page.bIsFullyLoaded; }, 30000);
    stalls.push_back(meter.StopMs());
    if (!full || page.PreviewRows()->Count() != cues) {
      std::fprintf(stderr, "the preview did not fill: %d rows\n", page.PreviewRows()->Count());
      return 1;
    }
    StallMeter quiet;
    quiet.Start();
    WaitFor([] { return false; }, 600);
    idle.push_back(quiet.StopMs());
  }
  std::sort(stalls.begin(), stalls.end());
  std::sort(idle.begin(), idle.end());
  Report("longest stall while filling", {stalls[stalls.size() / 2], stalls.back()},
         {idle[idle.size() / 2], idle.back()}, "idle loop", 50);

  // The SRT text with both toggles on.
  const QString decoded = MethodsTools::eDefineEncoding(content, QStringLiteral("WindowsLatin2")).toString();
  QString srt;
  const Timing generate = measure(kRuns, [&decoded, &srt] {
    srt = SrtText::Generate(decoded, QStringLiteral("{|}"), true, true);
  });
  const Timing copy = measure(kRuns, [&decoded] {
    const QStringList lines = decoded.split(QLatin1Char('\n'));
    const QString joined = lines.join(QLatin1Char('\n'));
    Q_UNUSED(joined);
  });
  Report("SRT text, both toggles on", generate, copy, "plain copy", 50);
  if (!srt.startsWith(QStringLiteral("1\n00:00:01,000 --> 00:00:59,999\nPříliš 1\nžluťoučký kůň\n\n"))) {
    std::fprintf(stderr, "unexpected SRT text: %s\n", qPrintable(srt.left(120)));
    return 1;
  }
  return 0;
}
