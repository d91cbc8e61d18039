// The preview's rows.
#include "sync/SyncPreviewModel.h"

#include "sync/SyncPreviewSource.h"

// The number shown is the row's position plus one, not the cue's own number; the cue's position
// among the file's cues comes from the row's Ref.
SyncPreviewModel::SyncPreviewModel(QObject *parent) : CueRowsModel(parent) {}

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
  // Texts are cached by the cue's line in the source, so two rows pointing at one line share one
  // entry.
  if (const QString *known = m_texts.object(line))
    return *known;
  auto *text = new QString(m_source->TextLines(line).join(QLatin1Char('\n')));
  // The copy is taken before insert because, once inserted, the string belongs to the cache and
  // may be deleted when it evicts.
  const QString copy = *text;
  m_texts.insert(line, text);
  return copy;
}

void SyncPreviewModel::Show(std::shared_ptr<const SyncPreviewSource> source, const QList<Ref> &rows)
{
  beginResetModel();
  m_source = std::move(source);
  // Cached texts are keyed by lines of the old source, so they are dropped along with it.
  m_texts.clear();
  oRows = rows;
  endResetModel();
}

void SyncPreviewModel::Append(const QList<Ref> &rows)
{
  // An empty list is skipped because beginInsertRows would otherwise get a last row before its
  // first.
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

QString SyncPreviewModel::CellText(int row, int column) const
{
  const int line = oRows.at(row).iLine;
  switch (column) {
  case 0: return QString::number(row + 1);
  case 1: return Text(row);
  // Every column past 1 shows the start and end times on two lines of one cell.
  default: return m_source->Start(line) + QLatin1Char('\n') + m_source->End(line);
  }
}
