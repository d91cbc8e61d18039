// The short report that stands in for the system's ffprobe where it is not
// installed: the file's name, size and a format guessed from its extension,
// in ffprobe's "-show_format" form.
#pragma once
#include <QString>

namespace FallbackReport {

// "mov,mp4,m4a" for .mp4, .m4v and .mov; "matroska,webm" for .mkv and
// .webm; "avi" for .avi; else "unknown".
QString FormatName(const QString &file);

// The report on the file (or the line saying it cannot be read).
QString Text(const QString &file);

} // namespace FallbackReport
