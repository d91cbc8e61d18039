// Whole-file writes through QSaveFile; see the header.
#include "util/SafeWrite.h"

#include <QSaveFile>

namespace SafeWrite {

bool Replace(const QString &target, const QByteArray &bytes, QString *error)
{
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    if (error)
      *error = file.errorString();
    file.cancelWriting();
    return false;
  }
  return true;
}

}  // namespace SafeWrite
