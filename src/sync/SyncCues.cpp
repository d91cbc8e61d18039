// Reading and moving cue times.
#include "sync/SyncCues.h"

#include "sync/SyncAnswerParser.h"

#include "helpers/TimeStamp.h"

#include <algorithm>
#include <limits>

namespace SyncCues {

namespace {

bool IsCue(const QList<QByteArray> &fields)
{
  return fields.size() >= 4 && fields.first().compare("subtitle", Qt::CaseInsensitive) == 0;
}

qint64 Ms(const QByteArray &field)
{
  return TimeStamp::TextToMs(QString::fromLatin1(field));
}

QByteArray Moved(const QByteArray &field, qint64 deltaMs)
{
  const qint64 ms = std::clamp<qint64>(Ms(field) + deltaMs, 0, TimeStamp::kMaxMs);
  return TimeStamp::MsToText(ms).toLatin1();
}

} // namespace

Span Extremes(const QByteArray &content, const QByteArray &delimiter)
{
  Span span;
  qint64 start = std::numeric_limits<qint64>::max();
  qint64 stop = std::numeric_limits<qint64>::min();
  for (const QByteArray &line : content.split('\n')) {
    const QList<QByteArray> fields = SyncAnswerParser::Fields(line, delimiter);
    if (!IsCue(fields))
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
  QList<QByteArray> lines;
  for (const QByteArray &line : content.trimmed().split('\n')) {
    QList<QByteArray> fields = SyncAnswerParser::Fields(line, delimiter);
    if (!IsCue(fields))
      continue;
    fields[2] = Moved(fields.at(2), deltaMs);
    fields[3] = Moved(fields.at(3), deltaMs);
    lines << fields.join(delimiter);
  }
  return lines.join('\n');
}

} // namespace SyncCues
