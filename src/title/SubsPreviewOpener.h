// Opens the preview window for one row of a panel's list of subtitles found.
// The Download and Search panels hand over their list, their records, and
// the row's record number (cell tag 0) and language code (cell tag 5):
//
//   SubsPreviewOpener::OpenRecord(lbxSubsFound, oSubList, row.iId, row.sIso);
#pragma once

#include <QList>
#include <QString>

#include <memory>

class QWidget;
struct structSubList;

namespace SubsPreviewOpener {

// Gives the result list the keyboard focus (the window closes itself when
// the main window's focus is elsewhere) and shows the subtitle: nothing
// more when the open window shows it already; otherwise the cached text,
// or the loading text and a request for the page. The release name goes
// into the window's name label. lang639_1 is the subtitle's own two-letter
// language code, which the cleaning of the page uses.
void Open(QWidget *resultList, const QString &subtitleId, const QString &releaseName,
          const QString &lang639_1);

// Open with the file id and release name of the first record whose iId is
// recordNumber; with empty ones when no record has it.
void OpenRecord(QWidget *resultList, const QList<std::shared_ptr<structSubList>> &records,
                qint64 recordNumber, const QString &lang639_1);

} // namespace SubsPreviewOpener
