// The "suggest" request: the checks of its inputs, then the shift search.
#include "SuggestRequest.h"

#include "AnswerWriter.h"
#include "CatalogueSource.h"
#include "Diagnostics.h"
#include "InputFiles.h"
#include "MovieHash.h"
#include "Request.h"
#include "ShiftFinder.h"
#include "SrtReader.h"
#include "SubtitleBytes.h"
#include "TimingReference.h"

#include <QFileInfo>

#include <optional>

namespace SuggestRequest {

namespace {

// The cue starts of an SRT text; empty when it holds no cue.
std::vector<qint64> startsOf(const QByteArray &bytes)
{
  const QByteArray text = SubtitleBytes::forCues(bytes);
  std::vector<qint64> starts;
  SrtReader::read(text, [&starts](const Cue &cue) { starts.push_back(cue.startMs); });
  return starts;
}

bool usableCacheFolder(const QString &path)
{
  const QFileInfo folder(path);
  return !path.isEmpty() && folder.isDir() && folder.isWritable();
}

// The answer when no shift can be determined.
QString noShift(const QString &why)
{
  Diagnostics::note(QStringLiteral("no suggestion: ") + why);
  return QStringLiteral("-1");
}

bool loadCatalogue(Catalogue &catalogue, AnswerWriter &out)
{
  QString error;
  if (CatalogueSource::load(catalogue, error))
    return true;
  Diagnostics::note(error);
  out.error(QStringLiteral("Error Code 5: the service catalogue cannot be read"));
  return false;
}

// The cue starts of the video's timing reference; empty, with why, when
// there is none.
std::vector<qint64> referenceStarts(const Catalogue &catalogue, const MovieHash &hash, const QString &video,
                                    QString &why)
{
  const Subtitle *reference = TimingReference::find(catalogue, hash.hex(), video, why);
  QByteArray bytes;
  if (!reference || !catalogue.content(*reference, bytes, why))
    return {};
  Diagnostics::note(QStringLiteral("timing reference: subtitle ") + reference->fileId);
  why = QStringLiteral("the timing reference holds no cue");
  return startsOf(bytes);
}

// The shift in milliseconds as the answer gives it, "-1" when there is
// none; nothing after an error record.
std::optional<QString> suggestion(const Request &request, AnswerWriter &out)
{
  if (!usableCacheFolder(request.value(QStringLiteral("-c"))))
    return noShift(QStringLiteral("the cache folder is missing or not writable"));
  const QString video = request.operand(0);
  const QFileInfo videoInfo(video);
  if (!videoInfo.isFile())
    return noShift(QStringLiteral("the video file is missing"));
  if (videoInfo.size() < kMinVideoSize) {
    out.error(QStringLiteral("video too small to analyze"));
    return std::nullopt;
  }
  const MovieHash hash = MovieHash::ofFile(video);
  if (!hash.ok())
    return noShift(QStringLiteral("the video file cannot be read"));
  QByteArray bytes;
  if (InputFiles::readSubtitleFile(request.operand(1), bytes) != InputFiles::SubtitleRead::Ok)
    return noShift(QStringLiteral("the temporary subtitle cannot be read"));
  std::vector<qint64> starts = startsOf(bytes);
  if (starts.empty())
    return noShift(QStringLiteral("the temporary subtitle holds no cue"));
  Catalogue catalogue;
  if (!loadCatalogue(catalogue, out))
    return std::nullopt;
  QString why;
  std::vector<qint64> reference = referenceStarts(catalogue, hash, video, why);
  if (reference.empty())
    return noShift(why);
  const std::optional<ShiftFinder::Shift> shift = ShiftFinder::find(std::move(starts), std::move(reference));
  if (!shift)
    return noShift(QStringLiteral("no single shift brings enough cues into line"));
  Diagnostics::note(QStringLiteral("%1 cues agree with the shift").arg(shift->agreeing));
  return QString::number(shift->ms);
}

} // namespace

void run(const Request &request, AnswerWriter &out)
{
  if (const std::optional<QString> ms = suggestion(request, out))
    out.record({QStringLiteral("suggestresult"), *ms, request.operand(0), request.operand(1)});
}

} // namespace SuggestRequest
