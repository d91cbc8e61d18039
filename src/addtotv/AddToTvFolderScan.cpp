// The Add-to-TV queue's walk of dropped files and folders.
#include "addtotv/AddToTvFolderScan.h"

#include "services/FolderWalk.h"
#include "services/UnreadableName.h"
#include "state/DropTypes.h"
#include "services/VideoFileRules.h"

#include <QDir>
#include <QFileInfo>

namespace AddToTvFolderScan {
namespace {

struct Walker
{
  AddToTvFolderScanResult oResult;
  std::shared_ptr<std::atomic<qint64>> pExamined;
  std::shared_ptr<const std::atomic<bool>> pCancelled;
  FolderWalk oWalk;

  bool Cancelled() const { return pCancelled && pCancelled->load(); }

  void Count()
  {
    ++oResult.iExamined;
    if (pExamined)
      ++*pExamined;
  }

  void Take(const QFileInfo &file, bool top)
  {
    // A link met in a folder is an entry of its own, a few bytes long, so it
    // is never a video to queue; a link given itself is taken by its target.
    if (!top && file.isSymLink())
      return;
    if ((top || DropTypes::IsVideoType(file.filePath())) && !UnreadableName::Admit(file.filePath()))
      return;
    if (VideoFileRules::AcceptsForQueue(file))
      oResult.oFound.append({QDir::toNativeSeparators(file.absoluteFilePath()), top});
  }

  void Folder(const QString &folder)
  {
    UnreadableName::ReportIn(folder, &DropTypes::IsVideoType);
    for (const QFileInfo &entry : FolderWalk::Entries(folder)) {
      if (Cancelled())
        return;
      Count();
      if (oWalk.Enter(entry))
        Folder(entry.filePath());
      else if (!entry.isDir())
        Take(entry, false);
    }
  }
};

} // namespace

AddToTvFolderScanResult Run(const QStringList &items, std::shared_ptr<std::atomic<qint64>> examined,
                            std::shared_ptr<const std::atomic<bool>> cancelled)
{
  Walker walker;
  walker.pExamined = std::move(examined);
  walker.pCancelled = std::move(cancelled);
  for (const QString &item : items) {
    if (walker.Cancelled())
      break;
    if (item.isEmpty())
      continue;
    const QFileInfo info(item);
    if (info.isDir()) {
      if (walker.oWalk.Begin(item))
        walker.Folder(item);
      continue;
    }
    walker.Count();
    walker.Take(info, true);
  }
  return walker.oResult;
}

} // namespace AddToTvFolderScan
