#include "platform/FreedesktopTrash.h"

#include <QFile>

bool FreedesktopTrash::moveToTrash(const QString &path)
{
  return !path.isEmpty() && QFile::moveToTrash(path);
}
