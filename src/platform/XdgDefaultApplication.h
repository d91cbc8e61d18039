// The default application of a file as xdg-mime reports it for the file's
// type, resolved through its desktop entry to the program it runs.
#pragma once
#include "platform/DefaultApplication.h"

class XdgDefaultApplication final : public DefaultApplication
{
public:
  QString applicationFor(const QString &file) override;

  // The program of a desktop entry's Exec line, as a full path where it can
  // be found; empty when the entry has no Exec line.
  static QString programOfDesktopEntry(const QString &desktopFile);
};
