// Reveals files over the freedesktop file-manager interface on the session
// bus; where no file manager answers, the file's folder is opened instead.
#pragma once
#include "platform/FileRevealer.h"

class FreedesktopFileRevealer final : public FileRevealer
{
public:
  void reveal(const QString &path) override;
};
