#include "FallbackReport.h"

#include <QFileInfo>

namespace FallbackReport {

QString FormatName(const QString &file)
{
  // Lower-cased, so "CLIP.MP4" matches too.
  const QString extension = QFileInfo(file).suffix().toLower();
  if (extension == QLatin1String("mp4") || extension == QLatin1String("m4v") || extension == QLatin1String("mov"))
    return QStringLiteral("mov,mp4,m4a");
  if (extension == QLatin1String("mkv") || extension == QLatin1String("webm"))
    return QStringLiteral("matroska,webm");
  if (extension == QLatin1String("avi"))
    return QStringLiteral("avi");
  return QStringLiteral("unknown");
}

QString Text(const QString &file)
{
  const QFileInfo info(file);
  // Directories and missing paths both take this line.
  if (!info.isFile())
    return file + QStringLiteral(": No such file or directory\n");
  return QStringLiteral("The system's ffprobe is not installed (Debian package ffmpeg): a short report follows.\n"
                        "[FORMAT]\n"
                        "filename=%1\n"
                        "format_name=%2\n"
                        "size=%3\n"
                        "[/FORMAT]\n")
    .arg(info.absoluteFilePath(), FormatName(file))
    .arg(info.size());
}

} // namespace FallbackReport
