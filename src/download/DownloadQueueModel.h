// The Download queue: one row per video, in the order the videos were added.
// The rows are the store of the queue: what each holds is read by the painting
// of the list and by the work done for it, so both see the same values.
//
// Columns: 0 the file name, 1 the status (painted), 2 and 3 hidden.
#pragma once

#include "controls/FileQueueModel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The status's text, or an error's message, is the help tag of column 3.
struct DownloadQueueRow : FileQueueRow
{
  QString sRunId;         // process id of the run whose answer the row shows; empty until then (cell tag 2)
};

class DownloadQueueModel : public FileQueueModel<DownloadQueueRow>
{
  Q_OBJECT
public:
  // The row status codes.
  enum Status : qint64 {
    kQueued = 0,
    kWaiting = 30,
    kFound = 70,
    kCancelled = 80,
    kError = 85,
    kNothingFound = 99,
  };
  explicit DownloadQueueModel(QObject *parent = nullptr);

  // The localized status text of a code; empty for the error code (its text
  // is the error message) and for codes outside the table.
  static QString StatusText(qint64 status);
  static bool IsKnownStatus(qint64 status);

  // Appends a row at status 0; returns its index.
  int Append(const QString &path);
  // The same, held back until CommitStaged (a drop's rows reach the list at once).
  int Stage(const QString &path);
  // Replaces the row by a fresh one for the same video at status 0.
  void Renew(int row);

  // Sets the status and, for any but the error code, its text.
  void SetStatus(int row, qint64 status);
  void SetRunId(int row, const QString &runId);

private:
  static DownloadQueueRow MakeRow(const QString &path);
};
