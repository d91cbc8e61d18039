/*
 * Reads a job file into a ConversionJob and checks that the files it names are there, answering
 * each failure with one error text. read() fills the fields that check() and the metadata
 * accessors then use. A missing key, or one whose value is not a string, reads as empty text, and
 * a missing or non-numeric number reads as 0.
 */
#include "ConversionJob.h"

#include "shared/TvLibraryIndex.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Job files larger than 4 MiB (4194304 bytes) are refused before they are parsed.
constexpr qint64 kJobFileLimit = 4 * 1024 * 1024;

QString lacks(const char *key)
{
  return QStringLiteral("Error Code 5: the job file lacks \"%1\"").arg(QLatin1String(key));
}

bool readSubtitles(const QJsonValue &value, QList<JobSubtitle> &subtitles, QString &error)
{
  // A missing "subfiles" means no subtitles, because the toArray() of an undefined value is empty;
  // any other value that is not an array, null included, is an error.
  if (!value.isUndefined() && !value.isArray()) {
    error = lacks("subfiles");
    return false;
  }
  for (const QJsonValue &each : value.toArray()) {
    const QString path = each.toObject().value(QStringLiteral("sfname")).toString();
    // An entry that is not an object, or whose "sfname" is missing or not a string, gives an empty
    // path and fails the whole read; subtitles appended before it stay in the list.
    if (path.isEmpty()) {
      error = lacks("sfname");
      return false;
    }
    subtitles.append({path, each.toObject().value(QStringLiteral("language")).toString()});
  }
  return true;
}

} // namespace

bool ConversionJob::read(const QString &path, ConversionJob &job, QString &error)
{
  QFile file(path);
  // A missing path, a folder and an unreadable file all get this same error; the size is checked
  // only after the file has opened.
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() > kJobFileLimit) {
    error = QStringLiteral("Error Code 5: cannot read the job file");
    return false;
  }
  // Invalid JSON gives a null document, which is not an object, so a parse error ends up in the
  // next check.
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
  if (!document.isObject()) {
    error = QStringLiteral("Error Code 5: the job file is no JSON object");
    return false;
  }
  const QJsonObject root = document.object();
  job.input = root.value(QStringLiteral("inputfile")).toString();
  job.output = root.value(QStringLiteral("outputfile")).toString();
  if (job.input.isEmpty() || job.output.isEmpty()) {
    // When both are empty, the error names "inputfile".
    error = lacks(job.input.isEmpty() ? "inputfile" : "outputfile");
    return false;
  }
  const QJsonValue metadata = root.value(QStringLiteral("metadata"));
  // hasMetadata tells a missing or non-object "metadata" apart from an empty object; title() falls
  // back to the input's base name only in the first case.
  job.hasMetadata = metadata.isObject();
  job.metadata = metadata.toObject();
  // A negative or non-numeric "chapters" value becomes 0.
  job.chapterSeconds = qMax(0, root.value(QStringLiteral("chapters")).toInt());
  job.optimize = root.value(QStringLiteral("optimize")).toBool(false);
  return readSubtitles(root.value(QStringLiteral("subfiles")), job.subtitles, error);
}

bool ConversionJob::check(QString &error) const
{
  if (!QFileInfo(input).isFile()) {
    error = QStringLiteral("Unable to locate video file");
    return false;
  }
  for (const JobSubtitle &subtitle : subtitles) {
    if (!QFileInfo(subtitle.path).isFile()) {
      error = QStringLiteral("Unable to locate subtitle file");
      return false;
    }
  }
  if (!artwork().isEmpty() && !QFileInfo(artwork()).isFile()) {
    error = QStringLiteral("Unable to locate the cover picture");
    return false;
  }
  const QFileInfo outputInfo(output);
  // isSymLink also catches a dangling link, which exists() reports as absent because it follows
  // the link.
  if (outputInfo.exists() || outputInfo.isSymLink()) {
    error = QStringLiteral("Error Code 5: the output file exists already");
    return false;
  }
  if (!outputInfo.absoluteDir().exists()) {
    error = QStringLiteral("Error Code 5: the folder of the output file does not exist");
    return false;
  }
  return true;
}

QString ConversionJob::meta(const char *key) const
{
  return metadata.value(QLatin1String(key)).toString();
}

bool ConversionJob::isEpisode() const
{
  // "Episode" and "EPISODE" both count as an episode.
  return meta("type").compare(QLatin1String("episode"), Qt::CaseInsensitive) == 0;
}

QString ConversionJob::title() const
{
  return hasMetadata ? meta("title") : QFileInfo(input).completeBaseName();
}

int ConversionJob::season() const
{
  // " 3 " gives 3, and text that is not a number gives 0.
  return meta("season").trimmed().toInt();
}

int ConversionJob::episode() const
{
  return meta("episode").trimmed().toInt();
}

QString ConversionJob::year() const
{
  return TvLibraryIndex::yearOf(meta("released"));
}
