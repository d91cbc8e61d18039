// Stand-in for the Trash in tests: remembers what was thrown away and
// answers with the result a test chose, touching no file.
#pragma once
#include "platform/Trash.h"

#include <QStringList>

class TrashFake final : public Trash
{
public:
  bool moveToTrash(const QString &path) override
  {
    trashed.append(path);
    return answer;
  }

  QStringList trashed;
  bool answer = true;
};
