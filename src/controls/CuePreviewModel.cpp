// The preview's rows.
#include "controls/CuePreviewModel.h"

#include "util/MethodsTools.h"

#include <QFont>

void CuePreviewModel::Append(const QList<CuePreviewRow> &rows)
{
  if (rows.isEmpty())
    return;
  // The new rows take the positions from the old count on: with 3 rows and 2 appended, they become
  // rows 3 to 4.
  beginInsertRows({}, int(oRows.size()), int(oRows.size() + rows.size() - 1));
  oRows += rows;
  endInsertRows();
}

void CuePreviewModel::Clear()
{
  beginResetModel();
  oRows.clear();
  endResetModel();
}

void CuePreviewModel::Reset()
{
  // An empty preview sends no model reset; the row height returns to the base either way.
  if (!oRows.isEmpty())
    Clear();
  ResetRowHeight();
}

QString CuePreviewModel::CellText(int row, int column) const
{
  const CuePreviewRow &cue = oRows.at(row);
  switch (column) {
  case 0: return cue.sNumber;
  case 1: return cue.sText;
  default: return cue.sStart + QLatin1Char('\n') + cue.sEnd;
  }
}
