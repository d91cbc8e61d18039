// Reads the answer of a subtitle read (quorsync "dump") or a language
// detection (quoros "ldetect") of an attached subtitle. It runs on any
// thread: it reads only its arguments.
//
// A read's content is the whole answer without ASCII white space at both
// ends, otherwise as it came, once a "subtitle" record (4 fields at least)
// is seen; the cue records are not split here. Every answer that brings no
// result gives a message (an error, an empty or cut-short answer), so that
// no subtitle waits for good; the "not supported" error rejects the file.
#pragma once

#include <QMetaType>
#include <QString>

struct AddToTvSubsAnswer
{
  enum class Outcome { Content, Language, Failed, Rejected };
  Outcome eOutcome = Outcome::Failed;
  QString sContent;    // a read: the stored content
  QString sLang639_2;  // a detection: field 2, the language found
  QString sPath;       //   field 3, the subtitle it names
  QString sMessage;    // Failed and Rejected: what to show
  bool bOffline = false;
};
Q_DECLARE_METATYPE(AddToTvSubsAnswer)

namespace AddToTvSubsAnswerParser {
enum class Asked { Dump, LDetect };
}

// What a read or detection carries to its answer: the subtitle's path,
// which request it is, and the delimiter for the reading.
struct AddToTvSubsTag
{
  QString sPath;
  AddToTvSubsAnswerParser::Asked eAsked = AddToTvSubsAnswerParser::Asked::Dump;
  QString sDelimiter;
};
Q_DECLARE_METATYPE(AddToTvSubsTag)

namespace AddToTvSubsAnswerParser {

inline constexpr int kErrorFields = 2;
inline constexpr int kSubtitleFields = 4;
inline constexpr int kLDetectFields = 4;

AddToTvSubsAnswer Parse(Asked asked, const QString &output, const QString &delimiter);

}  // namespace AddToTvSubsAnswerParser
