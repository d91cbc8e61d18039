// The preview's rows.
#include "controls/CuePreviewModel.h"

#include "state/Globals.h"
#include "util/MethodsTools.h"

#include <QFont>
#include <QSize>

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

void CuePreviewModel::ResetRowHeight()
{
  if (m_rowHeight == kBaseRowHeight)
    return;
  m_rowHeight = kBaseRowHeight;
  emit layoutChanged();
}

void CuePreviewModel::GrowRowHeight(int height)
{
  if (height <= m_rowHeight)
    return;
  m_rowHeight = height;
  // The list keeps one height for all rows: it lays them out again.
  emit layoutChanged();
}

void CuePreviewModel::GrowToFit(const QList<CuePreviewRow> &rows, const QFont &font)
{
  int measuredLines = 0;
  for (const CuePreviewRow &row : rows) {
    const int lines = int(row.sText.count(QLatin1Char('\n'))) + 1;
    if (lines <= measuredLines && row.sText.size() <= 100)
      continue;
    measuredLines = qMax(measuredLines, lines);
    GrowRowHeight(int(MethodsTools::GetStringHeight(row.sText, font.family(), int(font.pointSizeF())) * 1.15));
  }
}

QVariant CuePreviewModel::data(const QModelIndex &index, int role) const
{
  if (!index.isValid() || index.row() >= oRows.size())
    return {};
  const bool small = index.column() == 0 || index.column() == 2;
  switch (role) {
  case Qt::SizeHintRole: return QSize(0, m_rowHeight);
  case Qt::TextAlignmentRole: return int(Qt::AlignLeft | Qt::AlignTop);
  // Every other row, from the first, on the alternate background.
  case Qt::BackgroundRole: return index.row() % 2 == 0 ? QVariant(Globals::cGlbColorAlternateRow) : QVariant();
  // The number and the times small and grey (the selection draws them in
  // its own text colour).
  case Qt::ForegroundRole: return small ? QVariant(Globals::cGlbColorGreyDark) : QVariant();
  case Qt::FontRole:
    if (small) {
      QFont font;
      font.setPixelSize(11);
      return font;
    }
    return {};
  case Qt::DisplayRole: break;
  default: return {};
  }
  const CuePreviewRow &row = oRows.at(index.row());
  switch (index.column()) {
  case 0: return row.sNumber;
  case 1: return row.sText;
  case 2: return row.sStart + QLatin1Char('\n') + row.sEnd;
  default: return {};
  }
}
