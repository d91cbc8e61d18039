// The entries of a drop, met in the order a folder walk meets them and taken a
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
  // Every entry of a walked folder is met, so that an import counts them
  // all; only files are for the queue.
  struct Entry
  {
    QString sPath;        // absolute path
    bool bTop = false;    // named by the drop itself rather than found in a folder
    bool bFolder = false; // a folder found in a folder (walked or not): counted, never queued
  };

  DropWalk();
  ~DropWalk();

  // Adds the drop's items after any still waiting.
  void Add(const QStringList &items);
  bool IsEmpty() const { return oPending.empty(); }
  void Clear();

  // Up to maxSteps steps of the walk, each an entry met (a folder is listed
  // when it is met); the entries met are returned, a top-level folder not
  // among them. A slice's work so stays small however the files lie in
  // their folders.
  QList<Entry> Take(int maxSteps);

private:
  enum class Kind { Top, Folder, Passed, File }; // Passed: a folder entry not walked into
  struct Pending
  {
    QString sPath;
    Kind eKind = Kind::Top;
    std::shared_ptr<FolderWalk> oWalk; // shared by everything under one top item
  };

  void Expand(const Pending &folder);

  std::deque<Pending> oPending;
};
