// The safe parts of a recursive folder walk: the entries of one folder in
// the order a file manager shows them (hidden ones included), and the test
// whether an entry is a folder to walk into. A link to a folder is never
// entered, and a folder already walked (the same device and inode, as a bind
// mount can show it twice) is not walked again, so a walk always ends.
#pragma once

#include <QFileInfoList>
#include <QPair>
#include <QSet>
#include <QString>

class FolderWalk
{
public:
  // The entries of the folder sorted by name as a file manager sorts them:
  // in the user's language, ignoring case, numbers by their value ("Part 2"
  // before "Part 10"); none when it cannot be listed.
  static QFileInfoList Entries(const QString &folder);

  // Notes the folder as walked; false when it was walked before or is no
  // folder. The folder a walk starts at may be a link.
  bool Begin(const QString &folder);

  // True for an entry to walk into: a folder that is not a link and has not
  // been walked yet (it is then noted as walked).
  bool Enter(const QFileInfo &entry);

private:
  QSet<QPair<quint64, quint64>> oWalked;
};
