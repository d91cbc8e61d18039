// Stand-in for the desktop's opening of addresses in tests: remembers every
// address it was given and opens nothing.
#pragma once
#include "platform/UrlOpener.h"

#include <QList>

class UrlOpenerFake final : public UrlOpener
{
public:
  bool open(const QUrl &address) override
  {
    opened.append(address);
    return true;
  }

  QList<QUrl> opened;
};
