/*
 * Prepares one conversion off the main thread: the video's subtitles become SRT files, an optional
 * cover becomes a PNG, and a JSON job file names the input, a reserved .m4v output and those
 * files, all with fresh names in the temporary folder. Work::Run takes its steps in order (the
 * library check, the folder check, subtitles, metadata, job file) and a step that fails records
 * its reason and ends the chain. The cancelled flag is read between steps and between subtitles. A
 * run that does not end Ready removes every file it recorded.
 */
#include "addtotv/ConversionJob.h"

#include "addtotv/ConversionJobFile.h"
#include "addtotv/SubtitleSrt.h"
#include "i18n/Loc.h"
#include "platform/TvLibrary.h"
#include "util/ImagePlay.h"
#include "util/MethodsTools.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QPainter>

namespace ConversionJob {
namespace {

// A name of its own in the temporary folder: the microsecond clock and a
// count that no two files of the run share.
QString NewTempFile(const QString &folder, const char *extension)
{
  // The statics are shared by every call and thread: the atomic count keeps two names apart when
  // they read the same microsecond, and the monotonic clock added to a base taken once keeps later
  // names from going back if the wall clock moves. Names read
  // "<microseconds>-<count>.<extension>".
  static std::atomic<quint64> count{0};
  static const qint64 base = QDateTime::currentMSecsSinceEpoch() * 1000;
  static QElapsedTimer clock = [] { QElapsedTimer timer; timer.start(); return timer; }();
  const qint64 microseconds = base + clock.nsecsElapsed() / 1000;
  return QDir(folder).filePath(QStringLiteral("%1-%2.%3").arg(microseconds).arg(++count).arg(QLatin1String(extension)));
}

// Writes the bytes as a new file; false with the reason when it cannot.
bool WriteNew(const QString &path, const QByteArray &bytes, QString &why)
{
  QFile file(path);
  // NewOnly makes the open fail when the file already exists, so nothing is overwritten; a short
  // write or a failed flush fails as well.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
    why = Loc::kAddToICannotWriteFile().arg(QDir::toNativeSeparators(path), file.errorString());
    file.remove();
    return false;
  }
  return true;
}

std::optional<QString> Language639_2T(const ConversionSnapshot &snapshot, const QString &name)
{
  // The first language whose name matches ignoring case; none gives no value.
  for (const ConversionLanguage &language : snapshot.oLanguages) {
    if (language.sLangName.compare(name, Qt::CaseInsensitive) == 0)
      return language.sLang639_2T;
  }
  return std::nullopt;  // the entry gets no "language"
}

// Working state of one run.
struct Work
{
  // References: the snapshot and the flag must outlive the Work, which lives only inside Run.
  const ConversionSnapshot &snapshot;
  const std::atomic<bool> &cancelled;
  ConversionJobResult result;
  QJsonArray subfiles;

  bool Fail(const QString &why)
  {
    // Returns false so that a step can end with "return Fail(...)".
    result.eEnd = ConversionJobResult::End::WriteFailed;
    result.sReason = why;
    return false;
  }

  bool Write(const char *extension, const QByteArray &bytes, QString &path)
  {
    // The path is set before the write, and the file joins oTempFiles only once it is written.
    path = NewTempFile(snapshot.sTempFolder, extension);
    QString why;
    if (!WriteNew(path, bytes, why))
      return Fail(why);
    result.oTempFiles.append(path);
    return true;
  }

  // One subtitle of the video: its encoding, SRT text, file and entry.
  bool Subtitle(const ConversionSubtitle &subtitle)
  {
    const SubtitleSrt::Made made =
      SubtitleSrt::Make({subtitle.oContent, subtitle.oValidEncodings, subtitle.sEncodingSelected, subtitle.sLang639_1,
                         snapshot.dicLangDefaults, snapshot.sPrefEncoding},
                        snapshot.sDelimiter, snapshot.oRecord.bStripHtml, snapshot.oRecord.bStripSpaces);
    // The encoding is recorded even when the SRT comes out empty or the run stops right after.
    result.oEncodings.append({subtitle.sSubFile, made.sEncoding, made.oValidEncodings});
    // A stop asked while the text was made writes no further file.
    if (cancelled)
      return false;
    const QString &srt = made.sSrt;
    if (srt.isEmpty())
      return true;  // nothing to convert: no file, no entry
    QString path;
    if (!Write("srt", srt.toUtf8(), path))
      return false;
    subfiles.append(ConversionJobFile::SubtitleEntry(Language639_2T(snapshot, subtitle.sLangName), path));
    // Only subtitles that got a file count as carried.
    result.oCarried.append(subtitle.sSubFile);
    return true;
  }

  bool Subtitles()
  {
    for (const ConversionSubtitle &subtitle : snapshot.oSubtitles) {
      if (cancelled)
        return false;
      if (subtitle.sVidFile != snapshot.oRecord.fiInputFile)
        continue;  // native paths compare exactly
      if (!Subtitle(subtitle))
        return false;
      // Checked after each subtitle, so the run stops once kMaxSubtitles entries are written,
      // whatever follows.
      if (subfiles.size() >= kMaxSubtitles)
        break;
    }
    return true;
  }

  bool Metadata(std::optional<QJsonObject> &metadata)
  {
    // Without metadata there is neither cover nor metadata, and the job is built without them.
    if (!snapshot.oMetaData)
      return true;
    QString artwork;
    if (!snapshot.pCover.isNull()) {
      QByteArray png;
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      // The PNG is made in memory first, so a picture that cannot be encoded writes no file.
      if (!CoverPicture(*snapshot.oMetaData, snapshot.pCover).save(&buffer, "PNG"))
        return Fail(Loc::kAddToINoCoverPicture());
      if (!Write("png", png, artwork))
        return false;
    }
    // The artwork path stays empty when there is no cover.
    metadata = ConversionJobFile::Metadata(*snapshot.oMetaData, artwork);
    return true;
  }

  bool JobFile(const std::optional<QJsonObject> &metadata)
  {
    result.sOutputFile = NewTempFile(snapshot.sTempFolder, "m4v");
    // The output is only named here, yet it is listed so that a failed run's cleanup and a Ready
    // result both cover it.
    result.oTempFiles.append(result.sOutputFile);
    const QJsonObject job = ConversionJobFile::Build({metadata, subfiles, result.sConvType, snapshot.oConversionInfo,
                                                      snapshot.oRecord.fiInputFile, result.sOutputFile});
    return Write("json", QJsonDocument(job).toJson(QJsonDocument::Compact), result.sJobFile);
  }

  void Run(const TvLibrary &library)
  {
    // The conversion type is set only for a titled video, and a title already in the library ends
    // the run before any file is written.
    if (snapshot.oMetaData) {
      result.sConvType = snapshot.sTvAppName;
      if (InLibrary(*snapshot.oMetaData, library)) {
        result.eEnd = ConversionJobResult::End::Duplicate;
        return;
      }
    }
    if (snapshot.sTempFolder.isEmpty() || !QDir(snapshot.sTempFolder).exists()) {
      Fail(Loc::kAddToINoTemporaryFolder());
      return;
    }
    std::optional<QJsonObject> metadata;
    // The short-circuit order matters: a failed or cancelled step stops everything after it.
    if (!Subtitles() || cancelled || !Metadata(metadata) || cancelled || !JobFile(metadata))
      return;
    result.eEnd = ConversionJobResult::End::Ready;
  }
};

} // namespace

bool InLibrary(const structMetaData &meta, const TvLibrary &library)
{
  if (ConversionJobFile::IsEpisode(meta))
    return library.hasEpisode(meta.sTitle, meta.sEpisodeTitle, meta.sSeason, meta.sEpisode);
  return library.hasMovie(meta.sTitle, meta.sYear);
}

QImage CoverPicture(const structMetaData &meta, const QImage &poster)
{
  const int side = kEpisodeCoverSide;
  // A movie keeps its poster as it is, as does an episode poster already square at the cover side.
  if (!ConversionJobFile::IsEpisode(meta) || (poster.width() == side && poster.height() == side))
    return poster;
  QImage square(side, side, QImage::Format_RGB32);
  QPainter painter(&square);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // A blurred copy stretched to the square fills the background, then the scaled poster is centred
  // by its own size: a scaled width w sits at (side - w) / 2.
  painter.drawImage(QRectF(0, 0, side, side), ImagePlay::Blur(poster, 8, 2, 4));
  const QImage scaled = ImagePlay::ScaleImage(poster, side, side);
  painter.drawImage(QPointF((side - scaled.width()) * 0.5, (side - scaled.height()) * 0.5), scaled);
  painter.end();
  return square;
}

ConversionJobResult Run(const ConversionSnapshot &snapshot, const TvLibrary &library,
                        const std::atomic<bool> &cancelled)
{
  Work work{snapshot, cancelled, {}, {}};
  // A run cancelled before it starts writes nothing and never reaches Ready.
  if (!cancelled)
    work.Run(library);
  if (work.result.eEnd != ConversionJobResult::End::Ready) {
    // A job that does not reach the converter leaves nothing behind.
    for (const QString &file : std::as_const(work.result.oTempFiles))
      QFile::remove(file);
    work.result.oTempFiles.clear();
  }
  return work.result;
}

} // namespace ConversionJob
