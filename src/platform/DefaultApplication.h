// Finds the application that opens a file by default.
#pragma once
#include <QString>
#include <QStringList>

class DefaultApplication
{
public:
  virtual ~DefaultApplication() = default;

  // The full path of the program registered to open the file (or, where it
  // cannot be resolved, of its desktop entry); empty when none is.
  virtual QString applicationFor(const QString &file) = 0;

  // Looks up, in the background, the default applications of these MIME
  // types, so that a later applicationFor need not wait for them.
  virtual void prefetch(const QStringList &mimeTypes) { Q_UNUSED(mimeTypes); }
};
