// Reading and rewriting cue times. The content is walked as views into its
// bytes and times are read and written as bytes: a subtitle of many
// thousand cues is rewritten without a string per line or per field.
#include "sync/SyncCues.h"

#include "helpers/TimeStamp.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace SyncCues {

namespace {

constexpr QByteArrayView kCueKind("subtitle");

bool IsCueKind(QByteArrayView kind)
{
  return kind.size() == kCueKind.size() && qstrnicmp(kind.data(), kind.size(), kCueKind.data(), kCueKind.size()) == 0;
}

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
    const FieldViews fields = Fields(line, delimiter);
    if (fields.size() < 4 || !IsCueKind(fields.at(0)))
      return;
    qint64 start = TimeStamp::TextToMs(fields.at(2));
    qint64 end = TimeStamp::TextToMs(fields.at(3));
    if (!change(start, end)) {
      ended = true;
      return;
    }
    if (!out.isEmpty())
      out += '\n';
    // Kind and number as they were, the two times, then the rest.
    out.append(line.first(fields.at(2).data() - line.data()));
    TimeStamp::AppendText(out, start);
    out.append(delimiter);
    TimeStamp::AppendText(out, end);
    out.append(line.sliced(fields.at(3).data() + fields.at(3).size() - line.data()));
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

bool IsCueLine(QByteArrayView line, QByteArrayView delimiter)
{
  if (delimiter.isEmpty())
    return false;
  const qsizetype first = line.indexOf(delimiter);
  if (first < 0 || !IsCueKind(line.first(first)))
    return false;
  // Three delimiters make the four fields of a cue.
  qsizetype at = first;
  for (int more = 0; more < 2; ++more) {
    at = line.indexOf(delimiter, at + delimiter.size());
    if (at < 0)
      return false;
  }
  return true;
}

bool IsCue(const QList<QByteArray> &fields)
{
  return fields.size() >= 4 && IsCueKind(fields.first());
}

Span Extremes(const QByteArray &content, const QByteArray &delimiter)
{
  Span span;
  qint64 start = std::numeric_limits<qint64>::max();
  qint64 stop = std::numeric_limits<qint64>::min();
  EachLine(content, [&](QByteArrayView line) {
    const FieldViews fields = Fields(line, delimiter);
    if (fields.size() < 4 || !IsCueKind(fields.at(0)))
      return;
    ++span.iCues;
    start = std::min(start, TimeStamp::TextToMs(fields.at(2)));
    stop = std::max(stop, TimeStamp::TextToMs(fields.at(3)));
  });
  if (span.iCues > 0) {
    span.iStartMs = start;
    span.iStopMs = stop;
  }
  return span;
}

QByteArray Shift(const QByteArray &content, const QByteArray &delimiter, qint64 deltaMs)
{
  return *Retime(content, delimiter, [deltaMs](qint64 &start, qint64 &end) {
    start = std::clamp<qint64>(start + deltaMs, 0, TimeStamp::kMaxMs);
    end = std::clamp<qint64>(end + deltaMs, 0, TimeStamp::kMaxMs);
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
