// The preview's rows.
#include "sync/SyncPreviewModel.h"

#include "sync/SyncPreviewSource.h"

#include "state/Globals.h"

#include <QFont>
#include <QSize>

SyncPreviewModel::SyncPreviewModel(QObject *parent) : ListBoxModel(parent) {}

SyncPreviewModel::~SyncPreviewModel() = default;

SyncPreviewRow SyncPreviewModel::Row(int row) const
{
  const Ref &ref = oRows.at(row);
  return SyncPreviewRow{QString::number(row + 1), Text(row), m_source->Start(ref.iLine), m_source->End(ref.iLine),
                        m_source->Number(ref.iLine), ref.iCue};
}

QString SyncPreviewModel::Text(int row) const
{
  const int line = oRows.at(row).iLine;
  if (const QString *known = m_texts.object(line))
    return *known;
  auto *text = new QString(m_source->TextLines(line).join(QLatin1Char('\n')));
  const QString copy = *text;
  m_texts.insert(line, text);
  return copy;
}

void SyncPreviewModel::Show(std::shared_ptr<const SyncPreviewSource> source, const QList<Ref> &rows)
{
  beginResetModel();
  m_source = std::move(source);
  m_texts.clear();
  oRows = rows;
  endResetModel();
}

void SyncPreviewModel::Append(const QList<Ref> &rows)
{
  if (rows.isEmpty())
    return;
  beginInsertRows({}, int(oRows.size()), int(oRows.size() + rows.size() - 1));
  oRows += rows;
  endInsertRows();
}

void SyncPreviewModel::Clear()
{
  beginResetModel();
  oRows.clear();
  m_source.reset();
  m_texts.clear();
  endResetModel();
}

void SyncPreviewModel::ResetRowHeight()
{
  if (m_rowHeight == kBaseRowHeight)
    return;
  m_rowHeight = kBaseRowHeight;
  emit layoutChanged();
}

void SyncPreviewModel::GrowRowHeight(int height)
{
  if (height <= m_rowHeight)
    return;
  m_rowHeight = height;
  // The list keeps one height for all rows: it lays them out again.
  emit layoutChanged();
}

QVariant SyncPreviewModel::data(const QModelIndex &index, int role) const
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
  const int line = oRows.at(index.row()).iLine;
  switch (index.column()) {
  case 0: return QString::number(index.row() + 1);
  case 1: return Text(index.row());
  case 2: return m_source->Start(line) + QLatin1Char('\n') + m_source->End(line);
  default: return {};
  }
}
