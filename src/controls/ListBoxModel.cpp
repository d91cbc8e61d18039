/*
 * Keeps the four column headings and the number of shown columns behind every list, and tells
 * attached views of each change through the model's own signals. Rows come from the subclass's
 * Count, so this model holds no row data.
 */
#include "controls/ListBoxModel.h"

#include "i18n/Loc.h"

void ListBoxModel::SetHeading(int column, const QString &text)
{
  // Columns outside 0..3 and unchanged text are ignored, so views are told only of headings that
  // did change.
  if (column < 0 || column >= kColumns || sHeadings.at(column) == text)
    return;
  sHeadings[column] = text;
  emit headerDataChanged(Qt::Horizontal, column, column);
}

void ListBoxModel::ShowScanning(qint64 count)
{
  SetHeading(0, Loc::kStsScanningFiles() + QStringLiteral(" (") + QString::number(count) + QStringLiteral(")"));
}

void ListBoxModel::SetShownColumns(int count)
{
  // A count outside 1..4 is clamped: 0 becomes 1 and 9 becomes 4. Going from 4 to 2 removes
  // columns 2..3, so views drop those sections before columnCount answers 2.
  count = qBound(1, count, int(kColumns));
  if (count == iShownColumns)
    return;
  if (count < iShownColumns) {
    beginRemoveColumns({}, count, iShownColumns - 1);
    iShownColumns = count;
    endRemoveColumns();
  } else {
    beginInsertColumns({}, iShownColumns, count - 1);
    iShownColumns = count;
    endInsertColumns();
  }
}

int ListBoxModel::rowCount(const QModelIndex &parent) const
{
  return parent.isValid() ? 0 : Count();
}

int ListBoxModel::columnCount(const QModelIndex &parent) const
{
  return parent.isValid() ? 0 : iShownColumns;
}

QVariant ListBoxModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return sHeadings.value(section);
  return {};
}
