#include "platform/FreedesktopTrash.h"

#include <QFile>

template <>
Trash &PlatformService<Trash>::systemInstance()
{
  static FreedesktopTrash trash;
  return trash;
}

bool FreedesktopTrash::moveToTrash(const QString &path)
{
  return !path.isEmpty() && QFile::moveToTrash(path);
}
