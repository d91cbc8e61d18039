// Writing a whole file so that a failure never leaves a short or empty one:
// the bytes go to a new file beside the target, which replaces it only once
// they have all reached the file. Every whole-file write of the application
// and of the stand-in helpers goes through here: the Sync page's saves, the
// Add-to-TV page's Save As, the preferences, the account secrets, the TV
// library's index, the stand-ins' saved subtitles and service state.
#pragma once
#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <optional>

#include <unistd.h>

namespace SafeWrite {

// Whether the permissions asked for must hold for the write to go on (a
// secret is never written readable by others), or are only wished for (a
// file system without modes still takes the file).
enum class Modes { Required, Wished };

// False (with the reason) when the write failed; the target is then as it
// was, or absent when it did not exist. Permissions, when given, are set on
// the new file before a byte is written; without, it keeps the target's, or
// has the usual ones of a new file.
inline bool Replace(const QString &target, const QByteArray &bytes, QString *error = nullptr,
                    std::optional<QFileDevice::Permissions> permissions = std::nullopt,
                    Modes modes = Modes::Required)
{
  QSaveFile file(target);
  const auto fail = [&file, error] {
    // Read before cancelling: cancelWriting() puts its own words there.
    if (error)
      *error = file.errorString();
    file.cancelWriting();
    return false;
  };
  // Unbuffered: a buffered write of a few bytes only fills memory and counts
  // them as written, and the flush that then fails (a full disk) is left to
  // commit(), which puts the short file in place all the same.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return fail();
  if (permissions && !file.setPermissions(*permissions) && modes == Modes::Required)
    return fail();
  // A write cut short at the disk's end counts what it wrote; the next one
  // then fails and says why.
  for (qint64 done = 0; done < bytes.size();) {
    const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
    if (written <= 0)
      return fail();
    done += written;
  }
  if (file.error() != QFileDevice::NoError)
    return fail();
  // Some file systems (a network home, a quota) tell of a full disk only
  // when the bytes are synced; commit() syncs without looking at the answer.
  if (::fsync(file.handle()) != 0) {
    if (error)
      *error = QString::fromLocal8Bit(std::strerror(errno));
    file.cancelWriting();
    return false;
  }
  if (!file.commit())
    return fail();
  return true;
}

} // namespace SafeWrite
