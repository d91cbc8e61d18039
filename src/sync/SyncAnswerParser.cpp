// Reading the Sync helpers' answers.
#include "sync/SyncAnswerParser.h"

#include "helpers/CueContent.h"
#include "helpers/HelperAnswer.h"
#include "helpers/TimeStamp.h"
#include "util/MethodsTools.h"

#include <algorithm>
#include <limits>

namespace SyncAnswerParser {

namespace {

QString Utf8(const QByteArray &field)
{
  return QString::fromUtf8(field);
}

bool IsKind(const QByteArray &field, const char *kind)
{
  return field.compare(kind, Qt::CaseInsensitive) == 0;
}

// The cues of every "subtitle" line, or a malformed record when one is short.
SyncAnswerRecord ReadCues(const QByteArray &trimmed, const QList<QByteArray> &lines, const QByteArray &delimiter)
{
  SyncAnswerRecord cues;
  cues.eKind = SyncAnswerRecord::Cues;
  qint64 start = std::numeric_limits<qint64>::max();
  qint64 stop = std::numeric_limits<qint64>::min();
  for (const QByteArray &line : lines) {
    const QList<QByteArray> fields = CueContent::Fields(line, delimiter);
    if (!IsKind(fields.first(), "subtitle"))
      continue;
    if (fields.size() < 4) {
      SyncAnswerRecord bad;
      bad.eKind = SyncAnswerRecord::Malformed;
      return bad;
    }
    // Cues need not be in order: the extremes bound every cue.
    start = std::min(start, TimeStamp::TextToMs(QString::fromLatin1(fields.at(2))));
    stop = std::max(stop, TimeStamp::TextToMs(QString::fromLatin1(fields.at(3))));
  }
  cues.iStartMs = start;
  cues.iStopMs = stop;
  cues.oContent = trimmed;
  cues.dicValidEncodings = MethodsTools::eGetValidEncodings(trimmed);
  return cues;
}

} // namespace

SyncAnswer Parse(const SyncJobTag &tag, qint64 pid, const QByteArray &output)
{
  SyncAnswer answer{tag, pid, {}};
  const QByteArray trimmed = output.trimmed();
  if (trimmed.isEmpty())
    return answer;
  const QByteArray delimiter = tag.sDelimiter.toUtf8();
  const QList<QByteArray> lines = trimmed.split('\n');
  bool cuesRead = false;
  for (const QByteArray &line : lines) {
    const QList<QByteArray> fields = CueContent::Fields(line, delimiter);
    const QByteArray &kind = fields.first();
    SyncAnswerRecord record;
    if (IsKind(kind, "subtitle")) {
      if (cuesRead)
        continue;
      cuesRead = true;
      record = ReadCues(trimmed, lines, delimiter);
    } else if (IsKind(kind, "error") && fields.size() >= 2) {
      record.eKind = SyncAnswerRecord::Error;
      record.sText = Utf8(fields.at(1));
    } else if (IsKind(kind, "movieinfo") && fields.size() >= 4) {
      record.eKind = SyncAnswerRecord::MovieInfo;
      record.sText = HelperAnswer::ImdbId7(Utf8(fields.at(3)));
    } else if (IsKind(kind, "ldetect") && fields.size() >= 4) {
      record.eKind = SyncAnswerRecord::LanguageDetected;
      record.sText = Utf8(fields.at(2));
      record.sPath = Utf8(fields.at(3));
    } else if (IsKind(kind, "suggestresult") && fields.size() >= 4) {
      record.eKind = SyncAnswerRecord::SuggestResult;
      record.sText = Utf8(fields.at(1));
      record.sPath = Utf8(fields.at(3));
    } else if (IsKind(kind, "error") || IsKind(kind, "movieinfo") || IsKind(kind, "ldetect")
               || IsKind(kind, "suggestresult")) {
      record.eKind = SyncAnswerRecord::Malformed;
    } else {
      continue;
    }
    answer.oRecords << record;
    if (record.eKind == SyncAnswerRecord::Malformed || record.eKind == SyncAnswerRecord::LanguageDetected)
      break;
  }
  return answer;
}

} // namespace SyncAnswerParser
