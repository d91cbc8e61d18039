// The command lines of the Add-to-TV page's probe and identification of a
// video: the converter's "getinfo" and the service helper's "info". The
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

} // namespace AddToTvRequests
