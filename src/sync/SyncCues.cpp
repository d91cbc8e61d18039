// Reading and rewriting cue times.
#include "sync/SyncCues.h"

#include "helpers/CueContent.h"
#include "helpers/TimeStamp.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace SyncCues {

namespace {

qint64 Ms(const QByteArray &field)
{
  return TimeStamp::TextToMs(QString::fromLatin1(field));
}

QByteArray Text(qint64 ms)
{
  return TimeStamp::MsToText(ms).toLatin1();
}

} // namespace

Span Extremes(const QByteArray &content, const QByteArray &delimiter)
{
  Span span;
  qint64 start = std::numeric_limits<qint64>::max();
  qint64 stop = std::numeric_limits<qint64>::min();
  for (const QByteArray &line : content.split('\n')) {
    const QList<QByteArray> fields = CueContent::Fields(line, delimiter);
    if (!CueContent::IsCue(fields))
      continue;
    ++span.iCues;
    start = std::min(start, Ms(fields.at(2)));
    stop = std::max(stop, Ms(fields.at(3)));
  }
  if (span.iCues > 0) {
    span.iStartMs = start;
    span.iStopMs = stop;
  }
  return span;
}

QByteArray Shift(const QByteArray &content, const QByteArray &delimiter, qint64 deltaMs)
{
  const auto moved = [deltaMs](const QByteArray &field) {
    return Text(std::clamp<qint64>(Ms(field) + deltaMs, 0, TimeStamp::kMaxMs));
  };
  return *CueContent::Rewrite(content, delimiter, [&](QList<QByteArray> &fields, int) {
    fields[2] = moved(fields.at(2));
    fields[3] = moved(fields.at(3));
    return std::optional<bool>(true);
  });
}

std::optional<QByteArray> Rescale(const QByteArray &content, const QByteArray &delimiter, double factor)
{
  return CueContent::Rewrite(content, delimiter, [factor](QList<QByteArray> &fields, int) -> std::optional<bool> {
    for (int i : {2, 3}) {
      const double scaled = std::round(double(Ms(fields.at(i))) * factor);
      if (!(scaled >= 0 && scaled <= double(TimeStamp::kMaxMs)))
        return std::nullopt;
      fields[i] = Text(qint64(scaled));
    }
    return true;
  });
}

} // namespace SyncCues
