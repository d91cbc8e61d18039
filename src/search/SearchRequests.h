// The command lines of the Search page's requests to the service helper,
// built from the session and the saving preferences in Globals. Every
// argument reaches the helper as it is given here, however it reads (quotes,
// blanks, "$(...)", a leading "-").
#pragma once

#include <QString>
#include <QStringList>

namespace SearchRequests {

// "list" of an IMDb id, the id as the field holds it.
QStringList List(const QString &imdbId);
// "get": save the subtitle with that service id at the path chosen;
// suggestedName is the name the Save dialog offered.
QStringList Get(const QString &idSubtitleFile, const QString &savePath, const QString &suggestedName);
// "guessit": the IMDb id that a free text names.
QStringList GuessIt(const QString &text);
// "info": the IMDb id of a video file.
QStringList Info(const QString &videoPath);

// The name the Save dialog offers: the release name, "." and the language
// code when includeLangCode is set, then ".srt"; without characters that a
// file name cannot hold.
QString SuggestedName(const QString &releaseName, const QString &iso639, bool includeLangCode);

} // namespace SearchRequests
