// Reading the Add-to-TV probe and identification answers.
#include "addtotv/AddToTvAnswerParser.h"

#include "helpers/ErrorParser.h"
#include "helpers/HelperAnswer.h"
#include "i18n/Loc.h"

namespace AddToTvAnswerParser {
namespace {

// Reads one record; false ends the reading.
bool ReadRecord(const QStringList &f, AddToTvAnswer &answer)
{
  if (HelperAnswer::IsKind(f, u"error")) {
    answer.sError = ErrorParser::RowMessage(f.size() >= kErrorFields ? f.at(1) : QString(), &answer.bOffline);
    return false;
  }
  if (HelperAnswer::IsKind(f, u"movieinfo")) {
    if (f.size() < kMovieInfoFields)
      return false;
    answer.bMovieInfo = true;
    answer.sImdb7 = HelperAnswer::ImdbId7(f.at(3));
    return false;
  }
  if (HelperAnswer::IsKind(f, u"getinfo")) {
    if (f.size() < kGetInfoFields)
      return false;
    answer.bGetInfo = true;
    answer.dTracks = HelperAnswer::LeadingNumber(f.at(1));
    answer.sKind = f.at(2);
    answer.sValue = f.at(3);
  }
  return true;
}

} // namespace

AddToTvAnswer Parse(Asked asked, const QString &output, const QString &delimiter)
{
  AddToTvAnswer answer;
  for (const QString &line : HelperAnswer::Lines(output)) {
    if (!ReadRecord(HelperAnswer::Fields(line, delimiter), answer))
      break;
  }
  const bool answered = asked == Asked::GetInfo ? answer.bGetInfo : answer.bMovieInfo;
  if (!answered && answer.sError.isEmpty()) {
    // The helper answered nothing it was asked: the row says so in the
    // user's words, not the helper's.
    const QString missing = asked == Asked::GetInfo ? Loc::kErrorVideoNotExamined() : Loc::kErrorVideoNotIdentified();
    answer.sError = ErrorParser::Described(missing + QStringLiteral("."));
  }
  return answer;
}

} // namespace AddToTvAnswerParser
