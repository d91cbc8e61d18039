// The texts and links of a details pane for one subtitle found: what each
// row of the Download and the Search details shows, and which saved files
// may be opened rather than only shown in the file manager.
#pragma once

#include <QString>

struct structSubList;

namespace SubtitleDetailsValues {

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

// Every word begins with a capital letter; its other letters are lower
// case ("GOLD member" gives "Gold Member").
QString TitleCase(const QString &text);

// The saved file may be handed to its default application: a regular file
// (not a link, folder or device) with a subtitle's extension. The path comes
// from a helper's answer, so anything else is only shown in the file manager.
bool OpensAsSubtitle(const QString &path);

} // namespace SubtitleDetailsValues
