// The rows of the Add-to-TV video queue.
#include "addtotv/AddToTvQueueModel.h"

#include "i18n/Loc.h"

AddToTvQueueModel::AddToTvQueueModel(QObject *parent) : FileQueueModel(parent) {}

// The three states from preparing to adding to TV share one text, and 85, 90 and unknown values
// fall to the default, an empty text.
QString AddToTvQueueModel::StatusText(qint64 status)
{
  const QString dots = QStringLiteral("...");
  switch (status) {
  case kQueued: return Loc::kStsQueuedWaitingToBeProcessed() + dots;
  case kWaitingForInfo: return Loc::kStsWaitingForVc() + dots;
  case kLoaded: return Loc::kStsVideoFileLoaded();
  case kQueuedForConversion: return Loc::kStsQueuedForConverting() + dots;
  case kPreparing:
  case kConverting:
  case kAddingToTv: return Loc::kStsConverting() + dots;
  case kConversionDone: return Loc::kStsConversionDone();
  case kCancelled: return Loc::kStsCancelled();
  default: return QString();
  }
}

// A linear scan by identity; rows that share an identity give the first.
int AddToTvQueueModel::FindVideo(quint64 video) const
{
  for (int i = 0; i < oRows.size(); ++i) {
    if (oRows.at(i).iVideo == video)
      return i;
  }
  return -1;
}

AddToTvQueueRow AddToTvQueueModel::MakeRow(quint64 video, const QString &path)
{
  AddToTvQueueRow row = NewRow(path);
  row.iVideo = video;
  row.sStatusText = StatusText(kQueued);
  return row;
}

// The pre-increment means the first video gets identity 1, so the field's default 0 never names a
// queued video.
int AddToTvQueueModel::Append(const QString &path)
{
  return AppendRow(MakeRow(++iLastVideo, path));
}

int AddToTvQueueModel::Stage(const QString &path)
{
  return StageRow(MakeRow(++iLastVideo, path));
}

// Leaves iLastVideo as it is: the identity is the caller's, so a reloaded row keeps the number its
// requests carry.
void AddToTvQueueModel::Insert(int row, quint64 video, const QString &path)
{
  InsertRow(row, MakeRow(video, path));
}

// A gap equal to row or row + 1 would leave the row where it stands, and beginMoveRows refuses
// such a move, so the row is returned unchanged; a gap past the row count is refused as well.
int AddToTvQueueModel::MoveRow(int row, int gap)
{
  if (!IsRow(row) || gap < 0 || gap > oRows.size() || gap == row || gap == row + 1)
    return row;
  beginMoveRows({}, row, row, {}, gap);
  // Moving down, the gap counts the row itself: row 1 with gap 4 ends at index 3 once it is taken
  // out.
  const int to = gap > row ? gap - 1 : gap;
  oRows.move(row, to);
  endMoveRows();
  return to;
}

void AddToTvQueueModel::SetStatus(int row, qint64 status)
{
  // The error states keep the message given for them.
  const QString text = StatusText(status);
  ApplyStatus(row, status, text.isEmpty() ? nullptr : &text);
}

void AddToTvQueueModel::SetImdb(int row, const QString &imdb)
{
  // An index outside the rows is ignored, here and in SetSeriesImdb.
  if (IsRow(row))
    oRows[row].sImdb = imdb;
}

void AddToTvQueueModel::SetSeriesImdb(int row, const QString &series)
{
  if (IsRow(row))
    oRows[row].sSeriesImdb = series;
}

QVariant AddToTvQueueModel::data(const QModelIndex &index, int role) const
{
  if (!index.isValid() || !IsRow(index.row()))
    return {};
  const AddToTvQueueRow &row = oRows.at(index.row());
  // Only column 2's display text comes from this row type; every other cell and role is the base
  // model's.
  if (role == Qt::DisplayRole && index.column() == 2)
    return row.sImdb;
  return FileQueueModel::data(index, role);
}
