// The Add-to-TV video queue: one row per video, in queue order. Each row
// carries the identity of its video (a number given when the video is first
// queued and kept when the row is reloaded in place): the requests made for
// the video carry it, so an answer finds its row by identity, never by a
// path that another row may hold meanwhile.
//
// Columns: 0 the file name, 1 the status (painted), 2 the IMDb id (hidden),
// 3 hidden (its help tag is the status text).
#pragma once

#include "controls/ListBoxModel.h"

#include <QHash>
#include <QList>
#include <QString>

struct AddToTvQueueRow
{
  quint64 iVideo = 0;     // the video's identity (cell tag 0)
  QString sPath;          // native path of the video
  QString sName;          // file name (text of column 0)
  qint64 iStatus = 0;     // AddToTvRowStatus (cell tag 1)
  QString sImdb;          // 7-digit IMDb id; empty until identified (cell tag 2)
  QString sStatusText;    // the status's text, or an error's message (help tag of column 3)
  quint64 iRequest = 0;   // the request whose answer may claim the row; 0 when none is out
};

class AddToTvQueueModel : public ListBoxModel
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

  int Count() const override { return int(oRows.size()); }
  const AddToTvQueueRow &Row(int row) const { return oRows.at(row); }
  bool IsRow(int row) const { return row >= 0 && row < oRows.size(); }

  // Native path of every queued video to true. Paths compare exactly.
  const QHash<QString, bool> &dicDupCheck() const { return oDupCheck; }
  bool IsQueued(const QString &path) const { return oDupCheck.contains(path); }
  // The first row of the path, or of the video, or -1.
  int FindPath(const QString &path) const;
  int FindVideo(quint64 video) const;

  // Appends a new video at state 0; returns its row.
  int Append(const QString &path);
  // Puts a row for a video already known (its identity kept) at that index.
  void Insert(int row, quint64 video, const QString &path);
  void Remove(int row);
  void Clear();

  // Sets the state and, for states with a text of their own, that text.
  void SetStatus(int row, qint64 status);
  void SetStatusText(int row, const QString &text);
  void SetImdb(int row, const QString &imdb);
  void SetRequest(int row, quint64 request);

  QVariant data(const QModelIndex &index, int role) const override;

private:
  void RowChanged(int row);

  QList<AddToTvQueueRow> oRows;
  QHash<QString, bool> oDupCheck;
  quint64 iLastVideo = 0;
};
