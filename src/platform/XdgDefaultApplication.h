// The default application of a file as xdg-mime reports it for the file's
// type, resolved through its desktop entry to the program it runs.
#pragma once
#include "platform/DefaultApplication.h"

class XdgDefaultApplication final : public DefaultApplication
{
public:
  // How long xdg-mime may take to answer before the file counts as having
  // no default application.
  static constexpr int kQueryTimeoutMs = 5000;

  // Tests on busy machines give xdg-mime more time.
  explicit XdgDefaultApplication(int queryTimeoutMs = kQueryTimeoutMs) : iQueryTimeoutMs(queryTimeoutMs) {}

  QString applicationFor(const QString &file) override;

  // The program of a desktop entry's Exec line, as a full path where it can
  // be found; empty when the entry has no Exec line.
  static QString programOfDesktopEntry(const QString &desktopFile);

private:
  int iQueryTimeoutMs;
};
