// Moves files and folders to the user's Trash.
#pragma once
#include <QString>

class Trash
{
public:
  // Moved: the item is in the Trash. NotMoved: it does not exist or could
  // not be moved (no permission, say). NoTrash: no Trash could be had for
  // it. Unless moved, nothing has changed.
  enum class Result { Moved, NotMoved, NoTrash };

  virtual ~Trash() = default;

  virtual Result trash(const QString &path) = 0;
  // True when the item went to the Trash.
  bool moveToTrash(const QString &path) { return trash(path) == Result::Moved; }
};
