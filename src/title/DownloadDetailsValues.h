// The texts and links of the details pane for one subtitle candidate: what
// each of the nine rows shows.
#pragma once

#include <QString>

struct structSubList;

namespace DownloadDetailsValues {

struct Values
{
  QString sYourVideo;          // the video's file name, as the queue lists it
  QString sSubtitleFound;      // the release name, as the list shows it
  QString sSavedFile;          // the saved subtitle; empty: none
  QString sSubtitleSavedAs;    // its file name, or "N/A"
  QString sBestMatch;          // Yes / No
  QString sLanguage;           // "English (eng-en)"
  QString sHearingImpaired;    // Yes / No
  QString sImdbId;
  QString sUploaderRank;       // title case, or "Unknown"
  QString sDownLoads;
};

Values For(const structSubList &candidate, const QString &videoName, const QString &releaseText);

// The saved file when the path names an existing file; else empty.
QString SavedFile(const QString &path);

// The language's English name from the language table (case ignored; empty
// when unknown) + " (" + id + "-" + code + ")".
QString LanguageText(const QString &langId, const QString &iso639);

// Every word begins with a capital letter; the other letters stay.
QString TitleCase(const QString &text);

} // namespace DownloadDetailsValues
