// Reads the answer of an extraction of a video's embedded subtitles
// (quorconv "extractsubs"). It runs on any thread: it reads only its
// arguments.
//
// Each "extractsubs" record of state "saved" names a file written; only a
// file inside the temporary folder the request named, whose name begins
// with the request's prefix, is taken, so that an answer can never attach
// (and a conversion later move to the Trash) a file of the user's. An error
// gives its message; an answer without a saved file, whatever the cause,
// ends the extraction all the same, so that the video is never left waiting.
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

struct AddToTvExtractAnswer
{
  QStringList oSaved;    // files to attach, in the answer's order
  QStringList oRefused;  // "saved" files outside the folder or without the prefix
  QString sMessage;      // an error's message for the video's row; empty for none
  bool bOffline = false;
};
Q_DECLARE_METATYPE(AddToTvExtractAnswer)

// What an extraction carries to its answer: the video's identity, and the
// delimiter, folder and prefix of the request.
struct AddToTvExtractTag
{
  quint64 iVideo = 0;
  QString sDelimiter;
  QString sFolder;
  QString sPrefix;
};
Q_DECLARE_METATYPE(AddToTvExtractTag)

namespace AddToTvExtractAnswerParser {

inline constexpr int kErrorFields = 2;
inline constexpr int kExtractFields = 3;

AddToTvExtractAnswer Parse(const QString &output, const AddToTvExtractTag &tag);

// Whether the path names a file directly inside the folder whose name
// begins with the prefix (native paths, compared exactly).
bool IsExtracted(const QString &path, const QString &folder, const QString &prefix);

} // namespace AddToTvExtractAnswerParser
