// Reading the Sync helpers' answers.
#include "sync/SyncAnswerParser.h"

#include "sync/SyncCues.h"

#include "helpers/HelperAnswer.h"
#include "helpers/TimeStamp.h"
#include "shared/WholeNumber.h"
#include "util/MethodsTools.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace SyncAnswerParser {

namespace {

QString Utf8(QByteArrayView field)
{
  return QString::fromUtf8(field);
}

bool IsKind(QByteArrayView field, const char *kind)
{
  const qsizetype size = qstrlen(kind);
  return field.size() == size && qstrnicmp(field.data(), size, kind, size) == 0;
}

// The cues of every "subtitle" line, or a malformed record when one is short.
// Lines are read as views, and of a cue only its times: a long subtitle is
// parsed without a string per line or field.
SyncAnswerRecord ReadCues(const QByteArray &trimmed, const QList<QByteArrayView> &lines,
                          const QByteArray &delimiter)
{
  SyncAnswerRecord cues;
  cues.eKind = SyncAnswerRecord::Cues;
  qint64 start = std::numeric_limits<qint64>::max();
  qint64 stop = std::numeric_limits<qint64>::min();
  for (const QByteArrayView line : lines) {
    if (!IsKind(SyncCues::KindOf(line, delimiter), "subtitle"))
      continue;
    const std::optional<SyncCues::TimeFields> times = SyncCues::TimesOf(line, delimiter);
    if (!times) {
      SyncAnswerRecord bad;
      bad.eKind = SyncAnswerRecord::Malformed;
      return bad;
    }
    // Cues need not be in order: the extremes bound every cue.
    start = std::min(start, TimeStamp::TextToMs(times->start));
    stop = std::max(stop, TimeStamp::TextToMs(times->end));
  }
  cues.iStartMs = start;
  cues.iStopMs = stop;
  cues.oContent = trimmed;
  cues.dicValidEncodings = MethodsTools::eGetValidEncodings(trimmed);
  return cues;
}

// A suggested shift whose number a 64-bit amount holds (a text without a
// number counts as 0 and fits); any other is a malformed field.
bool SuggestionFits(const QString &text)
{
  bool found = false;
  const double number = HelperAnswer::LeadingNumber(text, &found);
  return !found || WholeNumber(number).has_value();
}

// A record other than a cue; none for a kind the page does not read.
std::optional<SyncAnswerRecord> ReadRecord(QByteArrayView kind, const SyncCues::FieldViews &fields)
{
  SyncAnswerRecord record;
  if (IsKind(kind, "error") && fields.size() >= 2) {
    record.eKind = SyncAnswerRecord::Error;
    record.sText = Utf8(fields.at(1));
  } else if (IsKind(kind, "movieinfo") && fields.size() >= 4) {
    record.eKind = SyncAnswerRecord::MovieInfo;
    record.sText = HelperAnswer::ImdbId7(Utf8(fields.at(3)));
  } else if (IsKind(kind, "ldetect") && fields.size() >= 4) {
    record.eKind = SyncAnswerRecord::LanguageDetected;
    record.sText = Utf8(fields.at(2));
    record.sPath = Utf8(fields.at(3));
  } else if (IsKind(kind, "suggestresult") && fields.size() >= 4 && SuggestionFits(Utf8(fields.at(1)))) {
    record.eKind = SyncAnswerRecord::SuggestResult;
    record.sText = Utf8(fields.at(1));
    record.sPath = Utf8(fields.at(3));
  } else if (IsKind(kind, "error") || IsKind(kind, "movieinfo") || IsKind(kind, "ldetect")
             || IsKind(kind, "suggestresult")) {
    record.eKind = SyncAnswerRecord::Malformed;
  } else {
    return std::nullopt;
  }
  return record;
}

} // namespace

SyncAnswer Parse(const SyncJobTag &tag, qint64 pid, const QByteArray &output)
{
  SyncAnswer answer{tag, pid, {}};
  const QByteArray trimmed = output.trimmed();
  if (trimmed.isEmpty())
    return answer;
  const QByteArray delimiter = tag.sDelimiter.toUtf8();
  bool cuesRead = false;
  const QList<QByteArrayView> lines = SyncCues::Lines(trimmed);
  for (const QByteArrayView line : lines) {
    const QByteArrayView kind = SyncCues::KindOf(line, delimiter);
    std::optional<SyncAnswerRecord> record;
    if (!IsKind(kind, "subtitle"))
      record = ReadRecord(kind, SyncCues::Fields(line, delimiter));
    else if (!std::exchange(cuesRead, true))
      record = ReadCues(trimmed, lines, delimiter);
    if (!record)
      continue;
    answer.oRecords << *record;
    if (record->eKind == SyncAnswerRecord::Malformed || record->eKind == SyncAnswerRecord::LanguageDetected)
      break;
  }
  return answer;
}

} // namespace SyncAnswerParser
