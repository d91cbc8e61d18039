// The look shared by the lists of cues.
#include "controls/CueRowsModel.h"

#include "controls/ListBox.h"
#include "state/Globals.h"

#include <QFont>
#include <QSize>

void CueRowsModel::ResetRowHeight()
{
  if (m_rowHeight == kBaseRowHeight)
    return;
  m_rowHeight = kBaseRowHeight;
  emit layoutChanged();
}

void CueRowsModel::GrowRowHeight(int height)
{
  if (height <= m_rowHeight)
    return;
  m_rowHeight = height;
  // The list keeps one height for all rows: it lays them out again.
  emit layoutChanged();
}

QVariant CueRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation == Qt::Vertical && role == Qt::SizeHintRole)
    return QSize(0, m_rowHeight);
  return ListBoxModel::headerData(section, orientation, role);
}

QVariant CueRowsModel::data(const QModelIndex &index, int role) const
{
  if (!index.isValid() || index.row() >= Count())
    return {};
  const bool small = index.column() == 0 || index.column() == 2;
  switch (role) {
  case Qt::SizeHintRole: return QSize(0, m_rowHeight);
  case Qt::TextAlignmentRole: return int(Qt::AlignLeft | Qt::AlignTop);
  // A cue's line runs to the column's edge, without an ellipsis.
  case ListBox::kWholeTextRole: return true;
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
  case Qt::DisplayRole: return index.column() <= 2 ? QVariant(CellText(index.row(), index.column())) : QVariant();
  default: return {};
  }
}
