#include "addtotv/ConverterProgress.h"

#include "helpers/HelperAnswer.h"
#include "i18n/Loc.h"
#include "shared/WholeNumber.h"
#include "util/MethodsTools.h"

#include <cmath>

namespace ConverterChunk {
namespace {

struct Literal
{
  Kind kind;
  const char *text;
};

constexpr char kAddingStep[] = "osascript: Adding to";

// Tested in this order; the first that the chunk begins with wins.
constexpr Literal kLiterals[] = {
  {Kind::Ffmpeg, "ffmpeg:"},
  {Kind::Mp4Track, "mp4track:"},
  {Kind::Mp4Tags, "mp4tags: setting tags"},
  {Kind::Optimizing, "MP4Box: optimizing file"},
  {Kind::IsoWriting, "ISO File Writing:"},
  {Kind::AddingToTv, kAddingStep},
};

// The done and total texts of a count chunk: after the literal and its
// blank up to the first "/", and from there up to the next "/" or the end.
void CountTexts(const QString &chunk, const QString &prefix, QString &done, QString &total)
{
  const qsizetype start = chunk.indexOf(prefix, 0, Qt::CaseInsensitive);
  const qsizetype slash = chunk.indexOf(QLatin1Char('/'));
  if (start < 0 || slash < 0)
    return;  // nothing to read: both stay empty and read as 0
  const qsizetype from = start + prefix.size();
  done = slash > from ? chunk.mid(from, slash - from) : QString();
  const qsizetype next = chunk.indexOf(QLatin1Char('/'), slash + 1);
  total = chunk.mid(slash + 1, next < 0 ? -1 : next - slash - 1);
}

// A count the converter wrote: its leading number, and 0 for one that no
// qint64 holds, which is a malformed field like a text that is no number.
double Count(const QString &text)
{
  const double number = HelperAnswer::LeadingNumber(text);
  return WholeNumber(number) ? number : 0.0;
}

qint64 Whole(double number)
{
  return WholeNumber(number).value_or(0);
}

QString Percent(qint64 percentage)
{
  return QString::number(percentage) + QLatin1Char('%');
}

void ApplyFfmpeg(const QString &chunk, ConverterProgress &progress, qint64 nowTicks)
{
  QString doneText, totalText;
  CountTexts(chunk, QStringLiteral("ffmpeg: "), doneText, totalText);
  const double doneNumber = Count(doneText);
  const double totalNumber = Count(totalText);
  qint64 done = Whole(doneNumber);
  qint64 total = Whole(totalNumber);
  qint64 percentage = 0;
  if (done < 1 || total < 1) {
    done = 0;
    total = 100;
  } else {
    percentage = Whole(double(done) / (double(total) / 100.0));
  }
  const double rate = doneNumber / double(nowTicks - progress.iTicksStart);
  progress.iTicksRemaining = RemainingTicks(totalNumber - doneNumber, rate);
  progress.sProgressTxt = Loc::kStsConverting() + QStringLiteral(": ") + Percent(percentage);
  progress.iProgressDone = done;
  progress.iProgressTotal = total;
}

void ApplyTrack(const QString &chunk, ConverterProgress &progress)
{
  QString doneText, totalText;
  CountTexts(chunk, QStringLiteral("mp4track: "), doneText, totalText);
  progress.sProgressTxt = Loc::kAddToIWritingTracks() + QStringLiteral("...");
  progress.iProgressDone = Whole(Count(doneText));
  progress.iProgressTotal = Whole(Count(totalText));
}

void ApplyIsoWriting(const QString &chunk, ConverterProgress &progress, qint64 nowTicks)
{
  // The percentage after the first "(", up to three digits so that "(100"
  // reads 100; without a "(" the chunk's first characters, which read 0.
  const qsizetype bracket = chunk.indexOf(QLatin1Char('('));
  const qint64 percentage = Whole(Count(chunk.mid(bracket + 1, 3)));
  if (percentage <= 1)
    progress.iTicksStart = nowTicks;  // the optimising pass has its own clock
  const double rate = double(percentage) / double(nowTicks - progress.iTicksStart);
  progress.iTicksRemaining = RemainingTicks(double(100 - percentage), rate);
  progress.sProgressTxt = Loc::kAddToIOptimizingVideoFile() + QStringLiteral(": ") + Percent(percentage);
  progress.iProgressDone = percentage;
  progress.iProgressTotal = 100;
}

void ApplyText(ConverterProgress &progress, const QString &text)
{
  progress.sProgressTxt = text + QStringLiteral("...");
  progress.iProgressDone = 0;
  progress.iProgressTotal = 0;
}

} // namespace

qint64 RemainingTicks(double left, double rate)
{
  if (std::isinf(rate))
    return 0;
  const double quotient = left / rate;
  if (!std::isfinite(quotient) || quotient >= 9.2e18 || quotient <= -9.2e18)
    return kNoEstimate;
  return qint64(std::trunc(quotient));
}

Kind Classify(const QString &chunk)
{
  for (const Literal &literal : kLiterals) {
    if (chunk.startsWith(QLatin1String(literal.text), Qt::CaseInsensitive))
      return literal.kind;
  }
  return Kind::None;
}

bool TellsOfAdding(const QString &chunk)
{
  return chunk.contains(QLatin1String(kAddingStep), Qt::CaseInsensitive);
}

Kind Apply(const QString &chunk, ConverterProgress &progress, qint64 nowTicks)
{
  const Kind kind = Classify(chunk);
  switch (kind) {
  case Kind::Ffmpeg: ApplyFfmpeg(chunk, progress, nowTicks); break;
  case Kind::Mp4Track: ApplyTrack(chunk, progress); break;
  case Kind::Mp4Tags: ApplyText(progress, Loc::kAddToIWritingMetadata()); break;
  case Kind::Optimizing: ApplyText(progress, Loc::kAddToIOptimizingVideoFile()); break;
  case Kind::IsoWriting: ApplyIsoWriting(chunk, progress, nowTicks); break;
  case Kind::AddingToTv:
  case Kind::None: break;
  }
  return kind;
}

QString TimeRemainingText(const QString &progressText, qint64 ticksRemaining)
{
  if (progressText.isEmpty() || ticksRemaining < 60)
    return QString();
  return Loc::kAddToITimeRemaining() + QStringLiteral(": ") + MethodsTools::SecondsToTimeStr(ticksRemaining / 60, true);
}

} // namespace ConverterChunk
