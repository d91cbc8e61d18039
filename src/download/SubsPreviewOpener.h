// Opens the preview window for one row of a panel's list of subtitles found.
// The Download and Search panels each find the row's subtitle record and
// hand its file id, release name and language here:
//
//   SubsPreviewOpener::Open(lbxSubsFound, record->sIdSubtitleFile,
//                           record->sMovieReleaseName, languageOfRow);
#pragma once

#include <QString>

class QWidget;

namespace SubsPreviewOpener {

// Gives the result list the keyboard focus (the window closes itself when
// the main window's focus is elsewhere) and shows the subtitle: nothing
// more when the open window shows it already; otherwise the cached text,
// or the loading text and a request for the page. The release name goes
// into the window's name label. lang639_1 is the subtitle's own two-letter
// language code, which the cleaning of the page uses.
void Open(QWidget *resultList, const QString &subtitleId, const QString &releaseName,
          const QString &lang639_1);

} // namespace SubsPreviewOpener
