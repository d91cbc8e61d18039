// Moves files and folders to the user's Trash.
#pragma once
#include <QString>

class Trash
{
public:
  virtual ~Trash() = default;

  // True when the item went to the Trash; false when it does not exist or
  // could not be moved, and then nothing has changed.
  virtual bool moveToTrash(const QString &path) = 0;
};
