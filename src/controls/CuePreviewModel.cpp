// The preview's rows.
#include "controls/CuePreviewModel.h"

#include "util/MethodsTools.h"

#include <QFont>

void CuePreviewModel::Append(const QList<CuePreviewRow> &rows)
{
  if (rows.isEmpty())
    return;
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
  if (!oRows.isEmpty())
    Clear();
  ResetRowHeight();
}

void CuePreviewModel::GrowToFit(const QList<CuePreviewRow> &rows, const QFont &font)
{
  int measuredLines = 0;
  for (const CuePreviewRow &row : rows) {
    const int lines = int(row.sText.count(QLatin1Char('\n'))) + 1;
    if (lines <= measuredLines && row.sText.size() <= 100)
      continue;
    measuredLines = qMax(measuredLines, lines);
    GrowRowHeight(int(MethodsTools::GetStringHeight(row.sText, font) * 1.15));
  }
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
