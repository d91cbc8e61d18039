// The rules that tie subtitle files to a queued video, without a window: the
// language a file's name carries ("Film.de.srt"), the record a newly
// attached file starts with, which files beside a video belong to it
// ("Film.srt" and "Film.xx.srt" do, "Film.eng.srt" does not), and the
// subtitle files of one folder. Paths compare without regard to letter case.
#pragma once

#include "state/records/structMetaDataSubs.h"

#include <QString>
#include <QStringList>

namespace SubtitleMatch {

// The two-letter code the name carries before its last extension, as it is
// written there, when the language catalogue knows it; otherwise empty.
QString LangFromName(const QString &subtitlePath);

// The record of a subtitle attached to a video: its language from the name
// when it carries one, "..." otherwise; not read yet.
structMetaDataSubs NewRecord(const QString &subtitlePath, const QString &videoPath);

// Gives the record every language field of the catalogue's entry of that
// two-letter code (letter case ignored); false, the record untouched, when
// the catalogue has no such entry.
bool SetLanguage(structMetaDataSubs &record, const QString &code639_1);

// True when the subtitle has the video's name, or that name and one more
// two-character extension.
bool Matches(const QString &subtitlePath, const QString &videoPath);

// The subtitle files directly in the folder (no subfolder, no hidden
// file; a link to a subtitle file by its own path), sorted by path.
QStringList SubtitlesIn(const QString &folder);

}  // namespace SubtitleMatch
