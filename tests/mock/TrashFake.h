// Stand-in for the Trash in tests: remembers what was thrown away and
// answers with the result a test chose, touching no file.
#pragma once
#include "platform/Trash.h"

#include <QStringList>

class TrashFake final : public Trash
{
public:
  Result trash(const QString &path) override
  {
    trashed.append(path);
    return result;
  }

  QStringList trashed;
  Result result = Result::Moved;
};
