#include "LibraryImport.h"

#include "ConvertControls.h"
#include "KillSafety.h"
#include "shared/TvLibraryIndex.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace LibraryImport {
namespace {

constexpr int kMaxNameTries = 1000;

bool copyInto(int from, int to)
{
  QByteArray buffer(1 << 20, Qt::Uninitialized);
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), size_t(buffer.size()));
    if (got == 0)
      return ::fsync(to) == 0;
    if (got < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(to, buffer.constData() + done, size_t(got - done));
      if (put < 0 && errno != EINTR)
        return false;
      done += qMax<ssize_t>(put, 0);
    }
  }
}

// Gives the unnamed copy the first free name: link() never replaces a file.
QString nameCopy(const QByteArray &unnamed, const QString &folder, const QString &baseName)
{
  for (int n = 1; n <= kMaxNameTries; ++n) {
    const QString path = QDir(folder).filePath(TvLibraryIndex::copyName(baseName, n));
    if (::linkat(AT_FDCWD, unnamed.constData(), AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_FOLLOW) == 0)
      return path;
    if (errno != EEXIST)
      return QString();
  }
  return QString();
}

// Where the file system has no unnamed files: a hidden part file, removed
// again if the run is ended before it has its name.
QString copyByPartFile(int from, const QString &folder, const QString &baseName)
{
  const QString part = QDir(folder).filePath(QStringLiteral(".%1.part").arg(::getpid()));
  KillSafety::remember(part);
  const QByteArray partBytes = QFile::encodeName(part);
  const int to = ::open(partBytes.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  QString placed;
  if (to >= 0 && copyInto(from, to))
    placed = nameCopy(partBytes, folder, baseName);
  if (to >= 0)
    ::close(to);
  ::unlink(partBytes.constData());
  KillSafety::forget(part);
  return placed;
}

QString placeCopy(const QString &source, const QString &folder, const QString &baseName)
{
  const int from = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
  if (from < 0)
    return QString();
  QString placed;
  const int to = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
  if (to >= 0) {
    if (copyInto(from, to))
      placed = nameCopy(QByteArray("/proc/self/fd/") + QByteArray::number(to), folder, baseName);
    ::close(to);
  } else {
    placed = copyByPartFile(from, folder, baseName);
  }
  ::close(from);
  return placed;
}

} // namespace

bool import(const ConversionJob &job, QString &why)
{
  const QString library = TvLibraryIndex::folderFromEnvironment();
  if (const QString own = ConvertControls::ownName(); !own.isEmpty()) {
    // As a converter with a library layout of its own would: its own name
    // at the library's top, no index of ours.
    if (!QDir().mkpath(library) || placeCopy(job.output, library, own).isEmpty()) {
      why = QStringLiteral("cannot copy the video into the library");
      return false;
    }
    return true;
  }
  QString placedPath;
  const auto place = [&](TvLibraryEntry &entry, QString &reason) {
    const QString folder = QDir(library).filePath(TvLibraryIndex::folderOf(entry));
    if (!QDir().mkpath(folder)) {
      reason = QStringLiteral("cannot make the folder in the library");
      return false;
    }
    const QString placed = placeCopy(job.output, folder, TvLibraryIndex::baseNameOf(entry));
    if (placed.isEmpty()) {
      reason = QStringLiteral("cannot copy the video into the library");
      return false;
    }
    // Until its index entry is written, an ended run takes the copy away.
    KillSafety::remember(placed);
    placedPath = placed;
    entry.file = QDir(library).relativeFilePath(placed);
    return true;
  };
  TvLibraryEntry entry = TvLibraryIndex::entryOf(job.metadata, job.hasMetadata, job.input, job.output);
  // As a converter that keeps no index of ours would: the copy only.
  const bool added = ConvertControls::skipsIndex() ? place(entry, why) : TvLibraryIndex::add(library, entry, place, why);
  KillSafety::forget(placedPath);
  return added;
}

} // namespace LibraryImport
