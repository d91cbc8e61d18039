// Reading the answers of subtitle reads and language detections.
#include "addtotv/AddToTvSubsAnswer.h"

#include "helpers/ErrorParser.h"
#include "helpers/HelperAnswer.h"
#include "i18n/Loc.h"

namespace AddToTvSubsAnswerParser {
namespace {

using Outcome = AddToTvSubsAnswer::Outcome;

// What failed, in the user's words, when the helper does not say.
QString Failed(Asked asked)
{
  const QString what = asked == Asked::Dump ? Loc::kErrorSubtitleNotRead() : Loc::kErrorLanguageNotDetected();
  return ErrorParser::Described(what + QStringLiteral("."));
}

// The text without the white space a helper writes around its records
// (blanks, tabs, line ends) at both ends. Only ASCII counts: a read's bytes
// stand one for a character, and a last byte 0x85 or 0xA0 belongs to the
// subtitle's text (the end of a UTF-8 "à" or "х", a Windows-1252 "…").
QString TrimmedAscii(const QString &text)
{
  const auto blank = [](QChar c) { return c.unicode() < 0x80 && c.isSpace(); };
  qsizetype first = 0;
  qsizetype end = text.size();
  while (first < end && blank(text.at(first)))
    ++first;
  while (end > first && blank(text.at(end - 1)))
    --end;
  return text.mid(first, end - first);
}

// A read's answer comes one byte a character, so that its cues keep their
// bytes; its error text is the helper's own, written in UTF-8.
QString ErrorText(Asked asked, const QString &field)
{
  return asked == Asked::Dump ? QString::fromUtf8(field.toLatin1()) : field;
}

AddToTvSubsAnswer Error(Asked asked, const QString &text)
{
  AddToTvSubsAnswer answer;
  // A message in any case: the subtitle shows it instead of loading for good.
  if (!text.trimmed().isEmpty())
    answer.sMessage = ErrorParser::RowMessage(text, &answer.bOffline);
  if (answer.sMessage.isEmpty())
    answer.sMessage = Failed(asked);
  if (answer.sMessage.contains(Loc::kErrorSubtitleFormatNotSupported(), Qt::CaseInsensitive))
    answer.eOutcome = Outcome::Rejected;
  return answer;
}

}  // namespace

AddToTvSubsAnswer Parse(Asked asked, const QString &output, const QString &delimiter)
{
  const QString trimmed = TrimmedAscii(output);
  for (const QString &line : HelperAnswer::Lines(trimmed)) {
    const QStringList f = HelperAnswer::Fields(line, delimiter);
    if (HelperAnswer::IsKind(f, u"error"))
      return Error(asked, ErrorText(asked, f.size() >= kErrorFields ? f.at(1) : QString()));
    if (HelperAnswer::IsKind(f, u"subtitle")) {
      if (f.size() < kSubtitleFields || asked != Asked::Dump)
        break;
      AddToTvSubsAnswer answer;
      answer.eOutcome = Outcome::Content;
      answer.sContent = trimmed;
      return answer;
    }
    if (HelperAnswer::IsKind(f, u"ldetect")) {
      if (f.size() < kLDetectFields || asked != Asked::LDetect)
        break;
      AddToTvSubsAnswer answer;
      answer.eOutcome = Outcome::Language;
      answer.sLang639_2 = f.at(2);
      answer.sPath = f.at(3);
      return answer;
    }
  }
  return Error(asked, QString());
}

}  // namespace AddToTvSubsAnswerParser
