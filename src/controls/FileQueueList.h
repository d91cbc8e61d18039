// What the pages' lists of queued files share (the Download page's videos,
// the Sync page's subtitles): the list's set-up for drops and its status
// column, the striped rows, the status tip over the status column, the
// pacing of the "Scanning Files" heading during a long import, and the open
// dialog that starts in the folder last used.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class ListBox;
class ListBoxModel;
class QPainter;
class QPoint;
class QRect;
class QWidget;

namespace FileQueueList {

// Takes file drops, shows the headings with "Status" over column 1, and
// sets the column widths.
void Open(ListBox *list, ListBoxModel *rows, const QString &widths);

// A drop: each file goes to `fill` while `dropping` is set; the row that
// `fill` last noted in `selection` (the last file given at the top) ends
// selected and scrolled into view, once, after the last file; without one,
// the first row is selected when none is.
void TakeDrop(ListBox *list, const QStringList &files, bool &dropping, int &selection,
              const std::function<void(const QString &file)> &fill);

// A row just queued from a file given at the top: noted for the end of a
// drop, or else scrolled into view and selected at once.
void ShowNewRow(ListBox *list, int row, bool dropping, int &selection);

// Even rows (and the empty places below the last row) get the alternate colour.
void PaintStripe(QPainter &g, int row, const QRect &cell);

// Over the status column of a row, the row's status text as the shared tip;
// elsewhere, or with nothing selected, no tip. statusText gives a row's text
// (empty: none) and is asked only for rows of the list.
void ShowStatusTip(const ListBox *list, const QPoint &pos, const std::function<QString(int row)> &statusText);

// Counts one item of an import and tells whether its heading is due again:
// the first time a second after the first item counted (lastUs 0), then at
// most once per interval. lastUs is the page's time of the last report, in
// microseconds; reset only sets it back to 0.
bool CountImport(qint64 &count, double &lastUs, double interval, bool reset);
// Shows "Scanning Files (n)" over column 0 at once, while the import runs.
void ShowImportHeading(ListBox *list, ListBoxModel *rows, qint64 count);

// The files chosen in the open dialog (or by the test's chooser), starting
// in the folder last used; the folder of the last one is remembered.
using Chooser = std::function<QStringList(const QString &folder, const QString &filter)>;
QStringList ChooseFiles(QWidget *window, const QString &filterCaption, const QString &typeNames,
                        const Chooser &chooser);

} // namespace FileQueueList
