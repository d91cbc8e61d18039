// Deletes a folder tree, or purges its old files, without ever following a
// symbolic link and without ever leaving the folder it was given: every step
// works relative to an open descriptor of the folder being walked.
#pragma once
#include <QString>

#include <optional>

class FolderTree
{
public:
  // Deletes the files of the folder (those at least minAgeHours old, when
  // that is given), then its subfolders the same way, then the folder itself
  // when nothing failed. Returns 0, or the first error number met. With
  // goOnAfterErrors false the walk stops at the first error.
  // A path that does not exist gives 0; a path that is a link, not a folder,
  // gives ELOOP/ENOTDIR and is left alone.
  static int remove(const QString &folder, bool goOnAfterErrors,
                    std::optional<qint64> minAgeHours = std::nullopt);

private:
  struct Walk;
};
