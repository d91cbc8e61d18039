// The command lines of the Add-to-TV page's requests: the probe of a video
// and the extraction of its embedded subtitles (the converter's "getinfo"
// and "extractsubs"), its identification and a subtitle's language (the
// service helper's "info" and "ldetect"), and the reading of a subtitle
// file (quorsync's "dump"). The
// "meta" request is the one every page sends (HelperArgs::Meta). Every
// argument reaches the helper as it is given here.
#pragma once

#include <QString>
#include <QStringList>

namespace AddToTvRequests {

// "getinfo", the video, "-d", the delimiter, the check value of the video.
QStringList GetInfo(const QString &videoPath);

// "info", the video, "-g", the video, "-d", the delimiter, "-t", the token,
// the check value of the video, "-s", and "-j" with the endpoint while the
// override is on.
QStringList Info(const QString &videoPath);

// "info", "-i", the three texts as given, "-g", the video, then as "info".
QStringList InfoIds(const QString &videoPath, const QString &first, const QString &second, const QString &third);

// "dump", the subtitle, "-l", the delimiter, the check value of the subtitle.
QStringList Dump(const QString &subtitlePath);

// "ldetect", the subtitle, "-g", the subtitle, then as "info".
QStringList LDetect(const QString &subtitlePath);

// "extractsubs", the video, "-o", the folder, "-p", the file-name prefix,
// "-d", the delimiter, the check value of the video.
QStringList ExtractSubs(const QString &videoPath, const QString &folder, const QString &prefix);

} // namespace AddToTvRequests
