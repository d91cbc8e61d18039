// One scan of the watched folders, run off the main thread. Each watched
// folder is walked twice: the subtitle walk collects the subtitle files, the
// video walk looks at every video. A video is handed to the queue once two
// scans have seen it at the same length and no collected subtitle path holds
// the video's path without its extension; it is then remembered as done
// until its file goes away.
//
// The scan reads and returns the page's watch state; the main thread keeps
// the returned state and queues the videos the scan names, in their order.
#pragma once

#include "services/FolderWalk.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

struct WatchFolderState
{
  QHash<QString, qint64> dicWatchFolders;  // video path to its length at the last look
  QStringList sWatchfolderDone;            // videos already handed to the queue
};

struct WatchFolderScanResult
{
  WatchFolderState oState;
  QStringList sWatchFolderSrt;  // the subtitle files collected
  QStringList sNewVideos;       // videos to hand to the queue, in order
};

class WatchFolderScan
{
public:
  // The subtitle walk enters no further folder past this many entries; the
  // video walk of a watched folder is skipped past the second limit.
  static constexpr qint64 kSrtWalkLimit = 50000;
  static constexpr qint64 kVidWalkLimit = 200000;

  static WatchFolderScanResult Run(const QStringList &folders, WatchFolderState state);

private:
  explicit WatchFolderScan(WatchFolderState state);

  void ProcWatchFolderSrt(const QString &folder, FolderWalk &walk);
  void ProcWatchFolderVid(const QString &folder, FolderWalk &walk);
  void Examine(const QFileInfo &file);
  bool HasSubtitle(const QString &videoPath) const;
  void DropVanished();

  WatchFolderScanResult oResult;
  QSet<QString> oDone;
  qint64 iWatchFolderLimit = 0;
};
