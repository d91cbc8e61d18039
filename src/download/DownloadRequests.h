// The command lines of the Download page's requests to the service helper,
// built from the session and the saving preferences in Globals. Every
// argument reaches the helper as it is given here.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace DownloadRequests {

// "getbest": search for the video's subtitles and save the best match.
// hearingImpaired: 0 no preference, 1 only for the hearing impaired, 2 none.
QStringList GetBest(const QString &videoPath, qint64 hearingImpaired);

// "list": the same search, saving nothing.
QStringList List(const QString &videoPath);

// "get": save the subtitle with that service id at the save path.
QStringList Get(const QString &idSubtitleFile, const QString &savePath, const QString &videoPath);

// The language code as it may stand in a file name: two or three letters;
// anything else from the service gives the empty text.
QString FileNameLangCode(const QString &code);

// Where a chosen subtitle of the video is saved: beside the video, under the
// video's name without its last extension, with "." and the language code
// when includeLangCode is set and the code fits a file name, then ".srt".
// None when the video path names a folder or no file name.
// Whether the text is a subtitle id the helper may be given: decimal digits only.
bool IsSubtitleId(const QString &id);

std::optional<QString> SavePath(const QString &videoPath, const QString &langCode, bool includeLangCode);

} // namespace DownloadRequests
