#include "download/DownloadSaveCheck.h"

#include "helpers/HelperAnswer.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace DownloadSaveCheck {
namespace {

bool IsRegularFile(const QString &path)
{
  const QFileInfo file(path);
  return !path.isEmpty() && file.isFile() && !file.isSymLink();
}

// The video's name without its extension.
QString BaseName(const QFileInfo &file)
{
  const QString name = file.fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot > 0 ? name.left(dot) : name;
}

Verdict Refused(const QString &reason)
{
  return {QString(), reason};
}

Verdict AcceptGet(const QString &asked, const QString &named, const QString &delimiter)
{
  if (!HelperAnswer::NamesFile(named, asked, delimiter))
    return Refused(QStringLiteral("the answer names another file than the one asked for"));
  if (!IsRegularFile(asked))
    return Refused(QStringLiteral("no regular file at the path asked for"));
  return {asked, QString()};
}

Verdict AcceptBest(const QString &video, const QString &named, const QString &delimiter)
{
  const QFileInfo videoFile(video);
  const QFileInfo namedFile(named);
  const QString folder = QDir::cleanPath(videoFile.absolutePath());
  if (!HelperAnswer::NamesFile(QDir::cleanPath(namedFile.absolutePath()), folder, delimiter))
    return Refused(QStringLiteral("the saved file is not in the video's folder"));
  if (namedFile.suffix().compare(QLatin1String("srt"), Qt::CaseInsensitive) != 0)
    return Refused(QStringLiteral("the saved file is no subtitle"));
  // The name is the video's, as the helper wrote it, then the helper's own
  // tail (".srt", ".en.srt").
  const QString base = BaseName(videoFile);
  const QRegularExpression afterVideo(
    QRegularExpression::anchoredPattern(HelperAnswer::WrittenPattern(base, delimiter) + QStringLiteral("(\\.[^/]*)")));
  const QRegularExpressionMatch name = afterVideo.match(namedFile.fileName());
  if (!name.hasMatch())
    return Refused(QStringLiteral("the saved file is not named after the video"));
  // The file under the video's own name: the same as the one named unless
  // the helper wrote a line end or delimiter in it otherwise.
  const QString path = videoFile.dir().filePath(base + name.captured(1));
  if (!IsRegularFile(path))
    return Refused(QStringLiteral("no regular file at the saved path"));
  return {QDir::toNativeSeparators(path), QString()};
}

} // namespace

Verdict Accept(const Asked &asked, const QString &named, const QString &delimiter)
{
  if (named.isEmpty())
    return {};
  return asked.bGet ? AcceptGet(asked.sPath, named, delimiter) : AcceptBest(asked.sPath, named, delimiter);
}

} // namespace DownloadSaveCheck
