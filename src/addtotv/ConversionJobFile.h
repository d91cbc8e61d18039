// The conversion job file that the converter reads: the top-level object
// ("metadata", "subfiles", "convtype", "chapters", "optimize", "inputfile",
// "outputfile"), the metadata object with its star rating, and one entry per
// temporary subtitle file. Pure functions of their inputs.
#pragma once
#include "state/records/structMetaData.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace ConversionJobFile {

// Whether the title is an episode: its kind is "Episode", ignoring case.
bool IsEpisode(const structMetaData &meta);

// "" or the rating times ten, truncated: only for a rating other than "N/A"
// with more than 500 votes (more than 50 for an episode). The vote count is
// read with the locale's group separators ("12,345" is 12345).
QString StarRating(const structMetaData &meta);

// The metadata object; "artworkpath" only when a cover file was written.
QJsonObject Metadata(const structMetaData &meta, const QString &artworkPath);

// One "subfiles" entry; "language" only when one was found.
QJsonObject SubtitleEntry(const std::optional<QString> &language639_2T, const QString &srtPath);

// The chapter interval in seconds from the minutes text: its leading
// number times 60, truncated; 0 for a text that is no number.
qint64 ChapterSeconds(const QString &minutes);

struct Top
{
  std::optional<QJsonObject> oMetadata;      // null in the file without one
  QJsonArray oSubfiles;
  QString sConvType;                         // empty when no duplicate check ran
  std::optional<QStringList> oConversionInfo;  // "chapters" and "optimize" only with it
  QString sInputFile;
  QString sOutputFile;
};

QJsonObject Build(const Top &top);

} // namespace ConversionJobFile
