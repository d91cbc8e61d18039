// A drop's files in walk order, taken in slices.
#include "services/DropWalk.h"

#include "services/FolderWalk.h"
#include "services/UnreadableName.h"
#include "state/DropTypes.h"

#include <QFileInfo>

DropWalk::DropWalk() = default;
DropWalk::~DropWalk() = default;

void DropWalk::Add(const QStringList &items)
{
  for (const QString &item : items) {
    if (!item.isEmpty())
      oPending.push_back({item, Kind::Top, std::make_shared<FolderWalk>()});
  }
}

void DropWalk::Clear()
{
  oPending.clear();
}

QList<DropWalk::Entry> DropWalk::Take(int maxSteps)
{
  QList<Entry> met;
  for (int steps = 0; steps < qMax(1, maxSteps) && !oPending.empty(); ++steps) {
    const Pending next = std::move(oPending.front());
    oPending.pop_front();
    switch (next.eKind) {
    case Kind::File:
      met.append({next.sPath, false, false});
      break;
    case Kind::Folder: // entered already when it was met
      met.append({next.sPath, false, true});
      Expand(next);
      break;
    case Kind::Passed:
      met.append({next.sPath, false, true});
      break;
    case Kind::Top:
      if (!UnreadableName::Admit(next.sPath))
        break;
      if (const QFileInfo info(next.sPath); !info.isDir())
        met.append({info.absoluteFilePath(), true, false});
      else if (next.oWalk->Begin(next.sPath))
        Expand(next);
      break;
    }
  }
  return met;
}

// The folder's entries take its place at the front, in their order, so the
// walk stays depth first: files as they are, folders to be entered later,
// links to folders and folders walked already only met.
void DropWalk::Expand(const Pending &folder)
{
  const QFileInfoList entries = FolderWalk::Entries(folder.sPath);
  UnreadableName::ReportIn(folder.sPath, &DropTypes::IsVideoType);
  std::deque<Pending> inner;
  for (const QFileInfo &child : entries) {
    if (folder.oWalk->Enter(child))
      inner.push_back({child.filePath(), Kind::Folder, folder.oWalk});
    else if (child.isDir())
      inner.push_back({child.absoluteFilePath(), Kind::Passed, nullptr});
    else
      inner.push_back({child.absoluteFilePath(), Kind::File, nullptr});
  }
  oPending.insert(oPending.begin(), inner.begin(), inner.end());
}
