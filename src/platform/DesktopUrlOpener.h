// The desktop's own opening of addresses (xdg-open and its kin, through Qt).
#pragma once
#include "platform/UrlOpener.h"

class DesktopUrlOpener final : public UrlOpener
{
public:
  bool open(const QUrl &address) override;
};
