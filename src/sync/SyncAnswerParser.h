// Reads one answer of the Sync page's helpers, on the shared worker pool,
// into what the page applies on the main thread in one piece:
//   error          the helper's error text
//   subtitle       the cues of a "dump" answer: the whole trimmed answer as
//                  bytes (cue text is the file's own bytes), the earliest
//                  start and the latest end of all cues, and the encodings
//                  under which the bytes are valid
//   movieinfo      the video's IMDb id in 7-digit form
//   ldetect        the ISO 639-2 code and the subtitle path it names
//   suggestresult  the suggested shift and the temporary file it names
// A record of a known kind with too few fields, or a suggestion no 64-bit
// amount holds, ends the reading and is reported as malformed; so is a
// "dump" answer with any short cue line, so that a half-read subtitle never
// counts as loaded. An "ldetect" record ends the reading too; unknown kinds
// are skipped.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

// What a Sync request carries to its answer.
struct SyncJobTag
{
  enum Kind { Dump, DetectLanguage, Info, Suggest };
  Kind eKind = Dump;
  QString sSubtitle;   // the subtitle's path (the request's tag)
  QString sTemporary;  // "suggest": the temporary SRT the request passed
  QString sDelimiter;  // the delimiter the helper was given
};
Q_DECLARE_METATYPE(SyncJobTag)

struct SyncAnswerRecord
{
  enum Kind { Error, Cues, MovieInfo, LanguageDetected, SuggestResult, Malformed };
  Kind eKind = Error;
  QString sText;   // error text, 7-digit id, language code or suggested shift
  QString sPath;   // ldetect: the subtitle; suggestresult: the temporary file
  QByteArray oContent;            // cues: the trimmed answer
  qint64 iStartMs = 0;            // cues: earliest start
  qint64 iStopMs = 0;             // cues: latest end
  QMap<QString, QString> dicValidEncodings;  // cues
};

struct SyncAnswer
{
  SyncJobTag oTag;
  qint64 iPid = 0;
  QList<SyncAnswerRecord> oRecords;
};
Q_DECLARE_METATYPE(SyncAnswer)

namespace SyncAnswerParser {

// The records of an answer; reads only its arguments.
SyncAnswer Parse(const SyncJobTag &tag, qint64 pid, const QByteArray &output);

} // namespace SyncAnswerParser
