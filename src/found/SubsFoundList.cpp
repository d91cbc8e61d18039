// The shared look and hints of the lists of subtitles found.
#include "found/SubsFoundList.h"
#include "controls/PopupMenuRun.h"

#include "found/SubsFoundModel.h"
#include "found/SyncGroupNumbering.h"

#include "state/Globals.h"
#include "controls/KxFonts.h"
#include "controls/KxMouseTip.h"
#include "controls/ListBox.h"
#include "title/SubsPreviewOpener.h"
#include "title/frmSubsPreview.h"
#include "i18n/Loc.h"

#include <QFileInfo>
#include <QMenu>
#include <QPainter>

#include <memory>
#include <utility>

namespace SubsFoundList {

// Column 0's heading is left to the page, which sets it with HeadingText; only headings 1 to 3 are
// set here.
void Open(ListBox *list, SubsFoundModel *rows)
{
  list->setHeaderHidden(false);
  rows->SetHeading(1, Loc::kGenSyncGroupAbbreviation());
  rows->SetHeading(2, Loc::kGenLanguageShort());
  rows->SetHeading(3, Loc::kGenInformationShort());
  // The column 0 width "*" is the only non-number; columns 1 to 3 start at 28, 55 and 55.
  list->SetColumnWidths(QStringLiteral("*,28,55,55"));
  // A rebuild of the rows drops the selection without the list noticing;
  // the page still hears it as a change of the selection, so that an open
  // quick look closes and the side stops showing the row that went.
  auto hadSelection = std::make_shared<bool>(false);
  // One flag is shared by both handlers through the shared_ptr and lives as long as the
  // connections do. Just before the rows are rebuilt, it records whether a row was selected.
  QObject::connect(rows, &QAbstractItemModel::modelAboutToBeReset, list,
                   [list, hadSelection] { *hadSelection = list->ListIndex() >= 0; });
  // std::exchange clears the flag for the next rebuild. The handler runs only when a row was
  // selected before, none is selected after, and the page set a handler. Example: with row 3
  // selected, the rebuild leaves ListIndex at -1, so fnChange runs; with nothing selected before,
  // it does not run.
  QObject::connect(rows, &QAbstractItemModel::modelReset, list, [list, hadSelection] {
    if (std::exchange(*hadSelection, false) && list->ListIndex() < 0 && list->fnChange)
      list->fnChange();
  });
}

QString HeadingText(int count)
{
  // For example, a count of 4 gives the localized heading followed by " (4)".
  return Loc::kGenSubtitlesFound() + QStringLiteral(" (") + QString::number(count) + QStringLiteral(")");
}

void AdjustColumnWidths(ListBox *list)
{
  // Column 0 keeps the stretching "*"; only columns 1, 2 and 3 are fitted, starting from these
  // widths.
  list->FitColumnWidths({QStringLiteral("*"), QStringLiteral("28"), QStringLiteral("68"), QStringLiteral("60")},
                        {1, 2, 3});
}

void PaintBackground(QPainter &g, int row, const QRect &cell)
{
  // Rows 0, 2, 4 and so on get the stripe, whether or not the model holds an item there.
  if (row % 2 == 0)
    g.fillRect(cell, Globals::cGlbColorAlternateRow);
}

namespace {

void PaintGroupDot(QPainter &g, SubsFoundModel *rows, SyncGroupNumbering &groups, int row, const QRect &cell)
{
  // Painting is what numbers a group. The number is written back into the row, so GroupText, the
  // tip and the accessible text only know it after the row has been drawn once.
  const SyncGroupNumbering::Mark mark = groups.Paint(rows->Row(row).sGroupKey);
  rows->SetGroupNo(row, mark.sNumber);
  g.setPen(Qt::NoPen);
  // A palette index outside cGlbDistinctColors falls back to grey.
  QColor colour = Globals::cGlbDistinctColors.value(int(mark.iColor), Globals::cGlbColorGrey);
  colour.setAlphaF(0.75);
  g.setBrush(colour);
  // The dot is 10 by 10 and centred vertically. Horizontally its left edge is 8 px before the
  // cell's middle, which puts its centre 3 px left of the middle.
  g.drawEllipse(QRect(cell.left() + cell.width() / 2 - 8, cell.top() + cell.height() / 2 - 5, 10, 10));
}

void PaintMarks(QPainter &g, const QString &marks, const QRect &cell)
{
  struct MarkLook
  {
    const char *word;
    QColor colour;
    const char *letter;
  };
  // The order here fixes the order on screen. For example, marks "GREEN,BLUE" draw S at x 1 and H
  // at x 17, and the absent B leaves no gap.
  const MarkLook looks[] = {{"GREEN", Globals::cGlbColorGreen, "S"},
                            {"YELLOW", Globals::cGlbColorYellow, "B"},
                            {"BLUE", Globals::cGlbColorBlueLight, "H"}};
  QFont font = KxFonts::System();
  font.setPixelSize(11);
  g.setFont(font);
  // Each circle's diameter is the cell height minus 2.
  const int h = cell.height();
  int x = 1;
  for (const MarkLook &look : looks) {
    if (!marks.contains(QLatin1String(look.word)))
      continue;
    g.setPen(Qt::NoPen);
    g.setBrush(look.colour);
    g.drawEllipse(QRect(cell.left() + x, cell.top() + 1, h - 2, h - 2));
    g.setPen(Globals::cGlbColorBlack);
    // The letter sits 3 px inside the circle, with its baseline 4 px above the cell's bottom.
    g.drawText(cell.left() + x + 3, cell.top() + h - 4, QString::fromLatin1(look.letter));
    // Each drawn marker moves the next one 16 px to the right.
    x += 16;
  }
}

} // namespace

void PaintText(QPainter &g, SubsFoundModel *rows, SyncGroupNumbering &groups, int row, int column,
               const QRect &cell)
{
  // Cells of rows past the model's end, such as empty striped lines, get nothing painted.
  if (!rows->IsRow(row))
    return;
  g.setRenderHint(QPainter::Antialiasing);
  // A row without a group key gets no dot and no SetGroupNo call, so its sGroupNo stays empty and
  // its tip reads N/A.
  if (column == 1 && !rows->Row(row).sGroupKey.isEmpty())
    PaintGroupDot(g, rows, groups, row, cell);
  else if (column == 3)
    PaintMarks(g, rows->Row(row).sMarks, cell);
}

void MouseMove(ListBox *list, SubsFoundModel *rows, const QPoint &pos)
{
  // While no row is selected, the tip is neither shown nor hidden.
  if (list->ListIndex() < 0)
    return;
  const int row = list->RowFromXY(pos);
  const int column = list->ColumnFromXY(pos);
  // Column 1 tips the group, column 2 the English and native language names, and column 3 the help
  // lines. Any other cell, or an empty help text, hides the tip.
  if (rows->IsRow(row) && column == 1) {
    KxMouseTip::Show(rows->GroupText(row), 0);
  } else if (rows->IsRow(row) && column == 2) {
    // The table's codes are lower case; the cell names a code in capitals too.
    const QString code = rows->Row(row).sIso.toLower();
    // A tip for the language is shown only when both tables hold the code.
    if (Globals::dicGlbSupportedLangs639_1ToName.contains(code)
        && Globals::dicGlbSupportedLangs639_1ToNameNative.contains(code))
      KxMouseTip::Show(Globals::dicGlbSupportedLangs639_1ToName.value(code) + QStringLiteral(" - ")
                         + Globals::dicGlbSupportedLangs639_1ToNameNative.value(code),
                       0);
  } else if (rows->IsRow(row) && column == 3 && !rows->Row(row).sHelp.isEmpty()) {
    KxMouseTip::Show(rows->Row(row).sHelp, 0);
  } else {
    KxMouseTip::Hide();
  }
  // The viewport is repainted after every move, whatever tip was chosen.
  list->viewport()->update();
}

void MouseExit()
{
  KxMouseTip::Hide();
}

// A new menu is built on each call. The saved-file branch needs a non-empty path that also exists
// on disk.
QString ChooseMenuItem(const QString &savedFile, const QPoint &globalPos, const MenuShortcutTexts &shortcuts,
                       const std::function<QString(const QStringList &tags)> &chooser)
{
  QMenu menu;
  if (!savedFile.isEmpty() && QFileInfo::exists(savedFile)) {
    ListBox::AddMenuItem(menu, Loc::kGenOpenIn() + QLatin1Char(' ') + Loc::kTitleSynchronizeSubtitles(),
                         QStringLiteral("sync"), shortcuts.sSync);
    menu.addSeparator();
    ListBox::AddMenuItem(menu, Loc::kGenShowInFinder() + QStringLiteral("..."), QStringLiteral("showinfinder"));
  } else {
    ListBox::AddMenuItem(menu, Loc::kGenSaveSubtitle(), QStringLiteral("savesubtitle"));
  }
  ListBox::AddMenuItem(menu, Loc::kQuickLook(), QStringLiteral("quicklook"), shortcuts.sQuickLook);
  if (chooser) {
    QStringList tags;
    // The tags are collected in menu order with separators skipped. For example, an existing file
    // gives "sync", "showinfinder", "quicklook"; otherwise the tags are "savesubtitle",
    // "quicklook".
    for (const QAction *action : menu.actions()) {
      if (!action->isSeparator())
        tags << action->data().toString();
    }
    return chooser(tags);
  }
  // A dismissed menu gives no action, and so an empty tag.
  const QAction *chosen = PopupMenuRun::Exec(menu, globalPos);
  return chosen ? chosen->data().toString() : QString();
}

void OpenPreview(ListBox *list, SubsFoundModel *rows, const QList<std::shared_ptr<structSubList>> &records, int row)
{
  if (!rows->IsRow(row))
    return;
  const SubsFoundRow &cells = rows->Row(row);
  // The record is found by the candidate's number and language code, not by the row index.
  SubsPreviewOpener::OpenRecord(list, records, cells.iId, cells.sIso);
}

bool IsPreviewOpen()
{
  // This flag mirrors the window's open state.
  return Globals::bGlbSubsPreviewWindowIsOpen;
}

void ClosePreview()
{
  // instance() is reached only while the window is open, since it creates the window on first use.
  if (IsPreviewOpen())
    frmSubsPreview::instance()->Close();
}

} // namespace SubsFoundList
