/*
 * Runs one scan of the watched folders on a copy of the page's watch state and returns the updated
 * state, the subtitle files found and the videos to queue. For each folder, Run does the subtitle
 * walk first, so that Examine can test every video against the subtitles already collected, and
 * then prunes done entries whose files are gone. oDone is a set copy of sWatchfolderDone for fast
 * lookups, and every change is made to both.
 */
#include "download/WatchFolderScan.h"

#include "services/VideoFileRules.h"

#include <QFileInfo>

WatchFolderScan::WatchFolderScan(WatchFolderState state)
{
  oResult.oState = std::move(state);
  oDone = QSet<QString>(oResult.oState.sWatchfolderDone.cbegin(), oResult.oState.sWatchfolderDone.cend());
}

WatchFolderScanResult WatchFolderScan::Run(const QStringList &folders, WatchFolderState state)
{
  WatchFolderScan scan(std::move(state));
  for (const QString &folder : folders) {
    // The entry count starts again at zero for each watched folder, so the limits apply to one
    // folder at a time and not to the whole scan.
    scan.iWatchFolderLimit = 0;
    FolderWalk srtWalk;
    if (srtWalk.Begin(folder))
      scan.ProcWatchFolderSrt(folder, srtWalk);
    FolderWalk vidWalk;
    // A folder whose subtitle walk counted more than kVidWalkLimit entries, or that no longer
    // exists, gets no video walk and no pruning of vanished done entries in this pass.
    if (scan.iWatchFolderLimit > kVidWalkLimit || !QFileInfo::exists(folder))
      continue;
    if (vidWalk.Begin(folder))
      scan.ProcWatchFolderVid(folder, vidWalk);
    scan.DropVanished();
  }
  return std::move(scan.oResult);
}

void WatchFolderScan::ProcWatchFolderSrt(const QString &folder, FolderWalk &walk)
{
  // The limit is checked before a folder is listed, and the count then grows by that folder's
  // whole listing. A walk can therefore pass kSrtWalkLimit by up to one folder's entries, and
  // after that no deeper folder is listed.
  if (iWatchFolderLimit > kSrtWalkLimit)
    return;
  const QFileInfoList entries = FolderWalk::Entries(folder);
  iWatchFolderLimit += entries.size();
  for (const QFileInfo &entry : entries) {
    if (walk.Enter(entry))
      ProcWatchFolderSrt(entry.filePath(), walk);
    else if (entry.isFile() && entry.filePath().endsWith(QLatin1String(".srt"), Qt::CaseInsensitive))
      oResult.sWatchFolderSrt << entry.filePath();
  }
}

void WatchFolderScan::ProcWatchFolderVid(const QString &folder, FolderWalk &walk)
{
  for (const QFileInfo &entry : FolderWalk::Entries(folder)) {
    if (walk.Enter(entry))
      ProcWatchFolderVid(entry.filePath(), walk);
    else if (!entry.isDir())
      Examine(entry);
  }
}

void WatchFolderScan::Examine(const QFileInfo &file)
{
  const QString path = file.filePath();
  if (!VideoFileRules::IsWatchCandidate(file) || oDone.contains(path))
    return;
  QHash<QString, qint64> &sizes = oResult.oState.dicWatchFolders;
  const auto seen = sizes.constFind(path);
  // A video counts as stable only when the previous scan recorded exactly this length. For
  // example, a file first seen at 700 MB is recorded and skipped, and it is queued on the next
  // scan if it is still 700 MB.
  const bool stable = seen != sizes.cend() && seen.value() == file.size();
  sizes.insert(path, file.size());
  // The new length is recorded even when the video is skipped, so a growing file is compared again
  // against its latest length.
  if (!stable || HasSubtitle(path) || !file.exists())
    return;
  oResult.sNewVideos << path;
  oResult.oState.sWatchfolderDone << path;
  oDone.insert(path);
}

bool WatchFolderScan::HasSubtitle(const QString &videoPath) const
{
  const qsizetype dot = videoPath.lastIndexOf(QLatin1Char('.'));
  const QString stem = dot < 0 ? videoPath : videoPath.left(dot);
  // This is a case-insensitive substring test over all the collected paths joined by commas. For
  // /a/Film.mkv the stem /a/Film matches /a/film.EN.srt. A path without a dot is used whole.
  return oResult.sWatchFolderSrt.join(QLatin1Char(',')).contains(stem, Qt::CaseInsensitive);
}

void WatchFolderScan::DropVanished()
{
  QStringList &done = oResult.oState.sWatchfolderDone;
  done.removeIf([this](const QString &path) {
    if (QFileInfo::exists(path))
      return false;
    oDone.remove(path);
    return true;
  });
}
