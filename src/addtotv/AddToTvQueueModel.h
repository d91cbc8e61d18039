// The Add-to-TV video queue: one row per video, in queue order. Each row
// carries the identity of its video (a number given when the video is first
// queued and kept when the row is reloaded in place): the requests made for
// the video carry it, so an answer finds its row by identity, never by a
// path that another row may hold meanwhile.
//
// Columns: 0 the file name, 1 the status (painted), 2 the IMDb id (hidden),
// 3 hidden (its help tag is the status text).
#pragma once

#include "controls/FileQueueModel.h"

#include <QString>

struct AddToTvQueueRow : FileQueueRow
{
  quint64 iVideo = 0;     // the video's identity
  QString sImdb;          // 7-digit IMDb id; empty until identified (cell tag 2)
  QString sSeriesImdb;    // the series of an episode or series, as the refresh last found it (row tag)
};

class AddToTvQueueModel : public FileQueueModel<AddToTvQueueRow>
{
  Q_OBJECT
public:
  // AddToTvRowStatus: the row states of the queue.
  enum Status : qint64 {
    kQueued = 0,
    kWaitingForInfo = 30,
    kLoaded = 40,
    kQueuedForConversion = 45,
    kPreparing = 48,
    kConverting = 50,
    kAddingToTv = 55,
    kConversionDone = 65,
    kCancelled = 80,
    kConversionError = 85,
    kHelperError = 90,
  };
  explicit AddToTvQueueModel(QObject *parent = nullptr);

  // The localized text of a state; empty for 85 and 90 (their text is the
  // error message) and for values outside the table.
  static QString StatusText(qint64 status);

  // The first row of the video, or -1.
  int FindVideo(quint64 video) const;

  // Appends a new video at state 0; returns its row.
  int Append(const QString &path);
  // The same, held back until CommitStaged (a drop's rows reach the list at once).
  int Stage(const QString &path);
  // Puts a row for a video already known (its identity kept) at that index.
  void Insert(int row, quint64 video, const QString &path);

  // Moves the row to the place between rows before `gap` (the row count:
  // the end), the user's reordering; returns its index there.
  int MoveRow(int row, int gap);

  // Sets the state and, for states with a text of their own, that text.
  void SetStatus(int row, qint64 status);
  void SetImdb(int row, const QString &imdb);
  void SetSeriesImdb(int row, const QString &series);

  QVariant data(const QModelIndex &index, int role) const override;

private:
  static AddToTvQueueRow MakeRow(quint64 video, const QString &path);

  quint64 iLastVideo = 0;
};
