// Finds the application that opens a file by default.
#pragma once
#include <QString>

class DefaultApplication
{
public:
  virtual ~DefaultApplication() = default;

  // The full path of the program registered to open the file (or, where it
  // cannot be resolved, of its desktop entry); empty when none is.
  virtual QString applicationFor(const QString &file) = 0;
};
