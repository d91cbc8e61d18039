// Work on the cue content of a Sync record: the "dump" answer's lines as
// bytes, one "subtitle" record per cue (number, start, end, text lines), the
// cue text in the file's own bytes. Only times are ever rewritten, so the
// content keeps its encoding. Every rewrite keeps the cue records (records
// of at least four fields) in their order, joined by line feeds, and drops
// every other line.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QVarLengthArray>

#include <optional>

namespace SyncCues {

struct Span
{
  qint64 iStartMs = 0;  // earliest start of all cues
  qint64 iStopMs = 0;   // latest end of all cues
  int iCues = 0;
};

// The lines of a text at its line feeds, as views into it; a text without
// line feeds is one line.
QList<QByteArrayView> Lines(QByteArrayView text);

// The fields of one line at the delimiter, as views into the line; empty
// fields count.
using FieldViews = QVarLengthArray<QByteArrayView, 8>;
FieldViews Fields(QByteArrayView line, QByteArrayView delimiter);

// The first field of a line: its record kind.
QByteArrayView KindOf(QByteArrayView line, QByteArrayView delimiter);

// The start and end fields of a cue record (a "subtitle" record of at least
// four fields), found without splitting the cue's text; none for any other
// line.
struct TimeFields
{
  QByteArrayView start;
  QByteArrayView end;
};
std::optional<TimeFields> TimesOf(QByteArrayView line, QByteArrayView delimiter);

// The earliest start and the latest end of the cues; 0 and 0 without cues.
Span Extremes(const QByteArray &content, const QByteArray &delimiter);

// Every cue moved by deltaMs (negative: earlier). A time that would leave
// 00:00:00,000 to 99:59:59,999 is held at that edge, so that no cue ever
// gets an empty time.
QByteArray Shift(const QByteArray &content, const QByteArray &delimiter, qint64 deltaMs);

// Every time multiplied by factor and rounded to the nearest millisecond
// (halves away from zero); none when a time would leave the range of time
// texts, so that nothing is half converted.
std::optional<QByteArray> Rescale(const QByteArray &content, const QByteArray &delimiter, double factor);

} // namespace SyncCues
