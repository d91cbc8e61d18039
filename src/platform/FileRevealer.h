// Shows a file selected in a window of the desktop's file manager.
#pragma once
#include <QString>

class FileRevealer
{
public:
  virtual ~FileRevealer() = default;

  // Returns at once; a file the file manager cannot show is ignored.
  virtual void reveal(const QString &path) = 0;
};
