// Hands an address (a web page, a mail message) to the desktop, which opens
// it with the user's browser or mail program.
#pragma once
#include <QUrl>

class UrlOpener
{
public:
  virtual ~UrlOpener() = default;

  // False when the desktop has no program for the address.
  virtual bool open(const QUrl &address) = 0;
};
