// The Upload page's requests to the service helper: "chksubhash" (is the
// subtitle on the service?), "tryupload" (would the service take it with
// this video?) and "upload" (take it). Every value goes as one argument,
// exactly as given.
#pragma once

#include <QString>
#include <QStringList>

struct structUpload;

namespace UploadRequests {

QStringList CheckSubHash(const QString &subtitlePath);
QStringList TryUpload(const QString &videoPath, const QString &subtitlePath);
// The item's video, subtitle, IMDb id (its 7-digit form), language, the
// comment (when there is one), the hearing-impaired flag; no token.
QStringList Upload(const structUpload &item);

} // namespace UploadRequests
