/*
 * Turns the helper's text output into a SearchAnswer. The output is trimmed and split into lines,
 * and each line is split into fields by the job tag's delimiter. ReadLine picks a reader by the
 * line's kind, and each reader appends at most one record. A reader returns Next to go on or Stop
 * to end the reading, so records read before a stop are kept. Malformed sets the parse error text
 * and stops, and a movieinfo line always stops. AnswersList then looks over the finished records.
 */
#include "search/SearchAnswerParser.h"

#include "found/SubtitleRecord.h"
#include "helpers/HelperAnswer.h"
#include "util/MethodsTools.h"

namespace SearchAnswerParser {
namespace {

enum class Read { Next, Stop };

// The message holds the error code and the field count found, so a subtitle line with 12 fields
// gives "Parse Error 5: 12".
Read Malformed(SearchAnswer &answer, int code, qsizetype fields)
{
  answer.sParseError = QStringLiteral("Parse Error %1: %2").arg(code).arg(fields);
  return Read::Stop;
}

Read ReadError(const QStringList &f, SearchAnswer &answer)
{
  SearchAnswerRecord record;
  record.sText = f.value(1);
  // f.value(1) gives an empty text when the line has no second field. A NothingFound record counts
  // as an answer in AnswersList, unlike Error.
  record.eKind = MethodsTools::HasStr(record.sText, QStringLiteral("nothing found")) ? SearchAnswerRecord::NothingFound
                                                                                     : SearchAnswerRecord::Error;
  answer.oRecords << record;
  return Read::Next;
}

Read ReadSubtitle(const QStringList &f, SearchAnswer &answer)
{
  if (f.size() != SubtitleRecord::kFields)
    return Malformed(answer, 5, f.size());
  SearchAnswerRecord record;
  record.oSub = SubtitleRecord::Read(f, answer.oTag.sTag, answer.iPid);
  record.sQuota = f.at(14);
  answer.oRecords << record;
  return Read::Next;
}

Read ReadGuessIt(const QStringList &f, SearchAnswer &answer)
{
  if (f.size() != kGuessItFields)
    return Malformed(answer, 5, f.size());
  SearchAnswerRecord record;
  record.eKind = SearchAnswerRecord::GuessIt;
  record.sImdb7 = HelperAnswer::ImdbId7(f.at(2));
  record.sText = f.at(3);
  answer.oRecords << record;
  return Read::Next;
}

Read ReadSaved(const QStringList &f, SearchAnswer &answer)
{
  if (f.size() != kSavedFields)
    return Malformed(answer, 6, f.size());
  // A well-formed savedsrt in the answer to any other request is skipped, and reading goes on.
  if (answer.oTag.eKind != SearchJobTag::Get)
    return Read::Next;
  SearchAnswerRecord record;
  record.eKind = SearchAnswerRecord::Saved;
  record.sUtf8 = f.at(3);
  record.sPath = f.at(4);
  record.sQuota = f.at(5);
  answer.oRecords << record;
  return Read::Next;
}

Read ReadMovieInfo(const QStringList &f, SearchAnswer &answer)
{
  // A movieinfo line that is too short adds no record but still ends the reading, and the lines
  // after it are never read.
  if (f.size() >= kMovieInfoFields) {
    SearchAnswerRecord record;
    record.eKind = SearchAnswerRecord::MovieInfo;
    record.sImdb7 = HelperAnswer::ImdbId7(f.at(3));
    answer.oRecords << record;
  }
  return Read::Stop;
}

Read ReadLine(const QStringList &f, SearchAnswer &answer)
{
  if (HelperAnswer::IsKind(f, u"error"))
    return ReadError(f, answer);
  if (HelperAnswer::IsKind(f, u"subtitle"))
    return ReadSubtitle(f, answer);
  if (HelperAnswer::IsKind(f, u"guessit"))
    return ReadGuessIt(f, answer);
  if (HelperAnswer::IsKind(f, u"savedsrt"))
    return ReadSaved(f, answer);
  if (HelperAnswer::IsKind(f, u"movieinfo"))
    return ReadMovieInfo(f, answer);
  return Read::Next;  // "tag", empty lines and unknown kinds
}

} // namespace

SearchAnswer Parse(const SearchJobTag &tag, qint64 pid, const QString &output)
{
  SearchAnswer answer;
  answer.oTag = tag;
  answer.iPid = pid;
  const QString trimmed = output.trimmed();
  if (trimmed.isEmpty())
    return answer;
  for (const QString &line : HelperAnswer::Lines(trimmed)) {
    if (ReadLine(HelperAnswer::Fields(line, tag.sDelimiter), answer) == Read::Stop)
      break;
  }
  return answer;
}

bool AnswersList(const SearchAnswer &answer)
{
  for (const SearchAnswerRecord &record : answer.oRecords) {
    // One Subtitle or NothingFound record anywhere in the answer is enough; other kinds never
    // count.
    if (record.eKind == SearchAnswerRecord::Subtitle || record.eKind == SearchAnswerRecord::NothingFound)
      return true;
  }
  return false;
}

} // namespace SearchAnswerParser
