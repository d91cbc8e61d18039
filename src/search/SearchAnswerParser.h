// Reads the service helper's answer to one of the Search page's requests
// ("list", "get", "guessit", "info") on a parse worker: it reads only its
// arguments. The result is the answer's records in order, which the page
// then applies on the main thread (the order matters: an id found sets the
// id field, whose handler runs before the next record).
#pragma once

#include "state/records/structSubList.h"

#include <QList>
#include <QMetaType>
#include <QString>

// What the page asked: the kind decides which records count, the tag is the
// id ("list"), the result's number ("get"), the text ("guessit") or the
// video's file name ("info").
struct SearchJobTag
{
  enum Kind { List, Get, GuessIt, Info };
  Kind eKind = List;
  QString sTag;
  QString sDelimiter;
  QString sVideoPath;  // "info": the whole path, the key of the page's cache
  QString sSavePath;   // "get": the path the subtitle is to be saved at
};
Q_DECLARE_METATYPE(SearchJobTag)

struct SearchAnswerRecord
{
  enum Kind { Subtitle, NothingFound, Error, MovieInfo, GuessIt, Saved };
  Kind eKind = Subtitle;
  structSubList oSub;  // Subtitle, without its running number
  QString sQuota;      // Subtitle, Saved: the downloads left, or empty
  QString sText;       // Error: the helper's message; GuessIt: the query echoed
  QString sImdb7;      // MovieInfo, GuessIt: the id found, 7-digit form
  QString sUtf8;       // Saved
  QString sPath;       // Saved: the file written, or empty
};

struct SearchAnswer
{
  SearchJobTag oTag;
  qint64 iPid = 0;
  QList<SearchAnswerRecord> oRecords;
  // The reading stopped at a record of the wrong form ("Parse Error 5/6").
  QString sParseError;
};
Q_DECLARE_METATYPE(SearchAnswer)

namespace SearchAnswerParser {

inline constexpr int kGuessItFields = 4;
inline constexpr int kSavedFields = 6;
inline constexpr int kMovieInfoFields = 11;

// The records of one answer. A `savedsrt` counts only in the answer to a
// "get" (elsewhere its tag is no result's number); `movieinfo` ends the
// reading, as does a `subtitle`, `guessit` or `savedsrt` of the wrong
// field count; empty lines and unknown kinds are skipped.
SearchAnswer Parse(const SearchJobTag &tag, qint64 pid, const QString &output);

// Whether a "list" answer marks its id as answered: a result arrived or the
// service said it has nothing. Any other answer (another error, no output, a
// crash) leaves the id free to be asked again.
bool AnswersList(const SearchAnswer &answer);

} // namespace SearchAnswerParser
