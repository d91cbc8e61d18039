// The walk behind a drop or an opened folder of the Add-to-TV queue, run on
// a worker so that a large tree never holds up the window. It finds the
// videos the queue takes, in the order the walk meets them; the main thread
// then queues them in one piece. Links found in a folder are not followed
// (a link to a video there is no video) and no folder is walked twice, so a
// walk always ends.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

struct AddToTvFolderScanResult
{
  struct Found
  {
    QString sPath;         // the video's native path
    bool bTop = false;     // given itself (selected when queued), not found in a folder
  };
  QList<Found> oFound;
  qint64 iExamined = 0;  // entries looked at: the items given and each entry of a walked folder
};
Q_DECLARE_METATYPE(AddToTvFolderScanResult)

namespace AddToTvFolderScan {

// Walks the items (files and folders) in order. examined, when given, counts
// the entries as the walk goes, for the progress heading; once cancelled is
// set, the walk ends at its next entry (its result is then of no use).
AddToTvFolderScanResult Run(const QStringList &items, std::shared_ptr<std::atomic<qint64>> examined = {},
                            std::shared_ptr<const std::atomic<bool>> cancelled = {});

} // namespace AddToTvFolderScan
