// The Sync page's queue of subtitle files: one row per file, in the order
// the files arrived. A row holds its file, its status code, the text its
// hover tip shows, and once the queue driver has taken it its record (the
// very record in the page's list: a row and its record go together).
//
// Columns: 0 the file name, 1 the status (painted), 2 and 3 hidden.
#pragma once

#include "state/records/structSyncSubs.h"
#include "controls/FileQueueModel.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

struct SyncQueueRow : FileQueueRow
{
  std::shared_ptr<structSyncSubs> pRecord;  // none while the row waits at 0
};

class SyncQueueModel : public FileQueueModel<SyncQueueRow>
{
  Q_OBJECT
public:
  // The row status codes.
  enum Status : qint64 {
    kQueued = 0,
    kTaken = 5,
    kReading = 10,
    kReadingWithVideo = 20,
    kFailed = 30,
    kLoaded = 40,
    kLoadedWithVideo = 50,
    kAnalysing = 55,
    kCancelled = 80,
  };
  explicit SyncQueueModel(QObject *parent = nullptr);

  // The hover text of a code (a failure shows its own message); empty for a
  // code outside the table.
  static QString StatusText(qint64 status);
  static bool IsProcessing(qint64 status)
  {
    return status == kTaken || status == kReading || status == kReadingWithVideo;
  }

  // The row of the record, or -1.
  int FindRecord(const structSyncSubs *record) const;

  // Appends (or inserts at `at`) a row at status 0; returns its index.
  int Append(const QString &path);
  int Insert(int at, const QString &path);

  // Sets the status and its hover text; a failure takes `message` as its text.
  void SetStatus(int row, qint64 status, const QString &message = QString());
  void SetRecord(int row, std::shared_ptr<structSyncSubs> record);
  // The row now stands for another file (a subtitle saved under a new name).
  void Rename(int row, const QString &path);
};
