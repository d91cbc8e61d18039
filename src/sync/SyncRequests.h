// The command lines of the Sync page's requests: reading a subtitle into
// cues and suggesting a shift ("dump", "suggest" of the sync helper),
// detecting its language and identifying its video ("ldetect", "info" of
// the service helper). Every argument reaches the helper exactly as given
// here, however it reads (quotes, blanks, "$(...)", a leading "-").
#pragma once

#include <QString>
#include <QStringList>

namespace SyncRequests {

// "dump", the subtitle, "-l", the delimiter, the check value of the subtitle.
QStringList Dump(const QString &subtitlePath);
// "ldetect", the subtitle, "-g", the subtitle, the session part, "-s" and
// the endpoint override.
QStringList DetectLanguage(const QString &subtitlePath);
// "info", the video, "-g", the subtitle, the session part (check value of
// the video), "-s" and the endpoint override.
QStringList Info(const QString &videoPath, const QString &subtitlePath);
// "suggest", the video, the temporary SRT, "-c", the cache folder, "-a", n,
// "-l", the delimiter, the check value of the video.
QStringList Suggest(const QString &videoPath, const QString &temporarySrt, const QString &cacheFolder, qint64 n);

} // namespace SyncRequests
