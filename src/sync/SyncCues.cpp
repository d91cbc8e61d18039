// Reading and rewriting cue times. The content is walked as views into its
// bytes and times are read and written as bytes: a subtitle of many
// thousand cues is rewritten without a string per line or per field.
#include "sync/SyncCues.h"

#include "helpers/CueContent.h"
#include "helpers/TimeStamp.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace SyncCues {

namespace {

// Calls `visit` with each line of the trimmed content.
template <typename Visit>
void EachLine(const QByteArray &content, Visit visit)
{
  for (const QByteArrayView line : Lines(QByteArrayView(content).trimmed()))
    visit(line);
}

// The cues with new times: each cue's times go through `change`; false ends
// the rewrite with none. The kind, the number, the text fields and the
// delimiters stay byte for byte.
using Change = std::function<bool(qint64 &startMs, qint64 &endMs)>;

std::optional<QByteArray> Retime(const QByteArray &content, QByteArrayView delimiter, const Change &change)
{
  QByteArray out;
  out.reserve(content.size());
  bool ended = false;
  EachLine(content, [&](QByteArrayView line) {
    if (ended)
      return;
    const std::optional<TimeFields> times = TimesOf(line, delimiter);
    if (!times)
      return;
    qint64 start = TimeStamp::TextToMs(times->start);
    qint64 end = TimeStamp::TextToMs(times->end);
    if (!change(start, end)) {
      ended = true;
      return;
    }
    if (!out.isEmpty())
      out += '\n';
    // Kind and number as they were, the two times, then the rest.
    out.append(line.first(times->start.data() - line.data()));
    TimeStamp::AppendText(out, start);
    out.append(delimiter);
    TimeStamp::AppendText(out, end);
    out.append(line.sliced(times->end.data() + times->end.size() - line.data()));
  });
  if (ended)
    return std::nullopt;
  return out;
}

} // namespace

QList<QByteArrayView> Lines(QByteArrayView text)
{
  QList<QByteArrayView> lines;
  lines.reserve(text.count('\n') + 1);
  qsizetype start = 0;
  for (qsizetype end; (end = text.indexOf('\n', start)) >= 0; start = end + 1)
    lines.append(text.sliced(start, end - start));
  lines.append(text.sliced(start));
  return lines;
}

FieldViews Fields(QByteArrayView line, QByteArrayView delimiter)
{
  FieldViews fields;
  qsizetype start = 0;
  for (qsizetype at; !delimiter.isEmpty() && (at = line.indexOf(delimiter, start)) >= 0;
       start = at + delimiter.size())
    fields.append(line.sliced(start, at - start));
  fields.append(line.sliced(start));
  return fields;
}

QByteArrayView KindOf(QByteArrayView line, QByteArrayView delimiter)
{
  const qsizetype end = delimiter.isEmpty() ? -1 : line.indexOf(delimiter);
  return end < 0 ? line : line.first(end);
}

std::optional<TimeFields> TimesOf(QByteArrayView line, QByteArrayView delimiter)
{
  if (!CueContent::IsCueLine(line, delimiter))
    return std::nullopt;
  // The ends of the kind, the number, the start and the end field.
  qsizetype ends[4] = {-1, -1, -1, -1};
  qsizetype at = -delimiter.size();
  for (qsizetype &end : ends) {
    at = line.indexOf(delimiter, at + delimiter.size());
    end = at;
    if (at < 0)
      break;
  }
  if (ends[2] < 0)
    return std::nullopt;
  const qsizetype startAt = ends[1] + delimiter.size();
  const qsizetype endAt = ends[2] + delimiter.size();
  const qsizetype endStop = ends[3] < 0 ? line.size() : ends[3];
  return TimeFields{line.sliced(startAt, ends[2] - startAt), line.sliced(endAt, endStop - endAt)};
}

Span Extremes(const QByteArray &content, const QByteArray &delimiter)
{
  Span span;
  qint64 start = std::numeric_limits<qint64>::max();
  qint64 stop = std::numeric_limits<qint64>::min();
  EachLine(content, [&](QByteArrayView line) {
    const std::optional<TimeFields> times = TimesOf(line, delimiter);
    if (!times)
      return;
    ++span.iCues;
    start = std::min(start, TimeStamp::TextToMs(times->start));
    stop = std::max(stop, TimeStamp::TextToMs(times->end));
  });
  if (span.iCues > 0) {
    span.iStartMs = start;
    span.iStopMs = stop;
  }
  return span;
}

namespace {
// A time moved and held inside the range of time texts; a sum beyond the
// 64-bit range is held at the edge it passed.
qint64 Moved(qint64 time, qint64 deltaMs)
{
  qint64 moved = 0;
  if (qAddOverflow(time, deltaMs, &moved))
    return deltaMs > 0 ? TimeStamp::kMaxMs : 0;
  return std::clamp<qint64>(moved, 0, TimeStamp::kMaxMs);
}
} // namespace

QByteArray Shift(const QByteArray &content, const QByteArray &delimiter, qint64 deltaMs)
{
  return *Retime(content, delimiter, [deltaMs](qint64 &start, qint64 &end) {
    start = Moved(start, deltaMs);
    end = Moved(end, deltaMs);
    return true;
  });
}

std::optional<QByteArray> Rescale(const QByteArray &content, const QByteArray &delimiter, double factor)
{
  return Retime(content, delimiter, [factor](qint64 &start, qint64 &end) {
    for (qint64 *time : {&start, &end}) {
      const double scaled = std::round(double(*time) * factor);
      if (!(scaled >= 0 && scaled <= double(TimeStamp::kMaxMs)))
        return false;
      *time = qint64(scaled);
    }
    return true;
  });
}

} // namespace SyncCues
