// Reads the answer of an Add-to-TV probe ("getinfo") or identification
// ("info"). It runs on a worker: it reads only its arguments and writes only
// its result, which the main thread applies to the video's row.
//
// The records read are "error" (at least 2 fields), "movieinfo" (at least
// 11) and "getinfo" (at least 4); a record of these kinds with fewer fields
// ends the reading, as do an error and a movieinfo; other lines are skipped.
// Every answer that leaves its row without a result gets a message: an error
// text the error table does not know shows as the text itself, and an answer
// without the record its request waits for (empty, cut short, or of other
// kinds only) says so, so that no row waits for good.
#pragma once

#include <QMetaType>
#include <QString>

struct AddToTvAnswer
{
  QString sError;          // the row's message; empty when the answer has its record
  bool bOffline = false;   // the error takes the session offline
  bool bGetInfo = false;   // a "getinfo" record was read:
  double dTracks = 0;      //   field 1, the embedded subtitle tracks
  QString sKind;           //   field 2, the conversion kind
  QString sValue;          //   field 3
  bool bMovieInfo = false; // a "movieinfo" record was read:
  QString sImdb7;          //   field 3 in its 7-digit form
};

Q_DECLARE_METATYPE(AddToTvAnswer)

namespace AddToTvAnswerParser {

inline constexpr int kErrorFields = 2;
inline constexpr int kMovieInfoFields = 11;
inline constexpr int kGetInfoFields = 4;

// The request an answer belongs to.
enum class Asked { GetInfo, Info };

AddToTvAnswer Parse(Asked asked, const QString &output, const QString &delimiter);

} // namespace AddToTvAnswerParser
