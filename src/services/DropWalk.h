// The files of a drop, met in the order a folder walk meets them and taken a
// few at a time: a page queues one slice per turn of the event loop, so a
// drop of thousands of files never holds the window for long. Folders are
// listed only when the walk reaches them, each top-level item with its own
// guard against links and folders met twice (FolderWalk).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>

class FolderWalk;

class DropWalk
{
public:
  struct Entry
  {
    QString sPath; // absolute path of a file (not a folder)
    bool bTop = false; // named by the drop itself rather than found in a folder
  };

  DropWalk();
  ~DropWalk();

  // Adds the drop's items after any still waiting.
  void Add(const QStringList &items);
  bool IsEmpty() const { return oPending.empty(); }
  void Clear();

  // Up to maxSteps steps of the walk, each a file met or a folder listed;
  // the files met are returned. A slice's work so stays small however the
  // files lie in their folders.
  QList<Entry> Take(int maxSteps);

private:
  enum class Kind { Top, Folder, File };
  struct Pending
  {
    QString sPath;
    Kind eKind = Kind::Top;
    std::shared_ptr<FolderWalk> oWalk; // shared by everything under one top item
  };

  void Expand(const Pending &folder);

  std::deque<Pending> oPending;
};
