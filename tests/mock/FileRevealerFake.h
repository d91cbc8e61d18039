// Stand-in for the file manager in tests: remembers the files revealed.
#pragma once
#include "platform/FileRevealer.h"

#include <QStringList>

class FileRevealerFake final : public FileRevealer
{
public:
  void reveal(const QString &path) override { revealed.append(path); }

  QStringList revealed;
};
