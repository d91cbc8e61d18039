// What the Download and Search pages' lists of subtitles found share: the
// headings and their widths, the striped rows, the sync-group dots and the
// S, B and H markers, the hover tips, and the quick look of a row. Both
// pages keep their own handlers and call these, so the two lists look and
// hint alike from one piece of code.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ListBox;
class QPainter;
class QPoint;
class QRect;
class SubsFoundModel;
struct SyncGroupNumbering;
struct structSubList;

namespace SubsFoundList {

// The heading row on, headings 1 to 3, the default widths; heading 0 is the
// page's (HeadingText). A rebuild of the rows that drops the selection runs
// the list's change handler.
void Open(ListBox *list, SubsFoundModel *rows);
// "Subtitles Found (n)".
QString HeadingText(int count);
// Columns 1 to 3 widened to their localized headings.
void AdjustColumnWidths(ListBox *list);

// Even row positions are striped, item or not.
void PaintBackground(QPainter &g, int row, const QRect &cell);
// Column 1: the group's dot, numbering the group on its first painting;
// column 3: the markers packed from the left in the order S, B, H.
void PaintText(QPainter &g, SubsFoundModel *rows, SyncGroupNumbering &groups, int row, int column,
               const QRect &cell);

// The tip of the cell under the pointer (nothing at all while no row is
// selected), then the list repainted.
void MouseMove(ListBox *list, SubsFoundModel *rows, const QPoint &pos);
void MouseExit();

// The shortcut texts a page shows beside two items of that menu; empty: none.
struct MenuShortcutTexts
{
  QString sSync, sQuickLook;
};

// The context menu of a result, built anew: "sync" and "showinfinder" for
// a result whose saved file exists, else "savesubtitle"; then "quicklook".
// Returns the tag chosen, empty when dismissed. A chooser (tests) gets the
// tags instead of the menu opening.
QString ChooseMenuItem(const QString &savedFile, const QPoint &globalPos, const MenuShortcutTexts &shortcuts = {},
                       const std::function<QString(const QStringList &tags)> &chooser = {});

// The quick look of a row: the shared preview window on that subtitle.
void OpenPreview(ListBox *list, SubsFoundModel *rows, const QList<std::shared_ptr<structSubList>> &records,
                 int row);
bool IsPreviewOpen();
void ClosePreview();

} // namespace SubsFoundList
