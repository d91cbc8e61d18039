// One conversion job, computed on a worker from its snapshot: the duplicate
// check in the TV library, the subtitles' encodings and temporary SRT files
// (at most 64), the metadata with its cover, and the job file. It writes only
// into the temporary folder and reads nothing shared; the main thread takes
// its result in one piece. A job that cannot write its files says why.
#pragma once
#include <QMetaType>
#include "addtotv/ConversionSnapshot.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>

class TvLibrary;

struct ConversionJobResult
{
  enum class End { Ready, Duplicate, WriteFailed, Cancelled };

  End eEnd = End::Cancelled;
  QString sReason;           // why the files could not be written
  QString sJobFile;
  QString sOutputFile;       // named, not created
  QStringList oTempFiles;    // every file the job wrote, and the output's name
  QString sConvType;         // the TV application asked; empty without metadata

  // What the job decided for each subtitle it took, for its record.
  struct SubtitleEncoding
  {
    QString sSubFile;
    QString sEncodingCurrent;
    QHash<QString, QString> oValidEncodings;
  };
  QList<SubtitleEncoding> oEncodings;
  // The subtitles the copy carries: each that gave an entry (one whose
  // SRT text came out empty gives none, and the copy takes no more than
  // its limit).
  QStringList oCarried;
};

namespace ConversionJob {

inline constexpr int kMaxSubtitles = 64;
inline constexpr int kEpisodeCoverSide = 500;

// Runs the job; it ends early (Cancelled) once `cancelled` is set.
ConversionJobResult Run(const ConversionSnapshot &snapshot, const TvLibrary &library,
                        const std::atomic<bool> &cancelled);

// Whether the library holds the title already (movie by name and year,
// episode by show, name, season and episode).
bool InLibrary(const structMetaData &meta, const TvLibrary &library);

// The picture written as the cover: an episode's poster composed into a
// 500 x 500 square unless it is one already; any other poster unchanged.
QImage CoverPicture(const structMetaData &meta, const QImage &poster);

} // namespace ConversionJob

Q_DECLARE_METATYPE(ConversionJobResult)
