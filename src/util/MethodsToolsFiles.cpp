// File functions of MethodsTools: helper location, file-name splitting and
// the movie hash.
#include "util/MethodsTools.h"

#include "state/AppInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QThread>
#include <QtEndian>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace MethodsTools {
namespace {

constexpr qint64 kHashChunk = 65536;

std::function<void(const QString &)> &missingHelperHandler()
{
  static std::function<void(const QString &)> handler;
  return handler;
}

// Reports the message once per run, then ends the application with code 0.
// The application installs a handler that shows it in a dialog.
void reportMissingHelperAndQuit(const QString &message)
{
  static std::atomic<bool> shown{false};
  if (shown.exchange(true))
    return;
  QCoreApplication *app = QCoreApplication::instance();
  if (!app)
    return;
  auto showAndQuit = [message] {
    qCritical("%s", qPrintable(message));
    // Queued, so that it also ends a run whose event loop has not started.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { AppInfo::Quit(0); },
                              Qt::QueuedConnection);
  };
  if (QThread::currentThread() == app->thread())
    showAndQuit();
  else
    QMetaObject::invokeMethod(app, showAndQuit, Qt::QueuedConnection);
}

// The Helpers folder beside the executable (the build tree, a bundle-like
// copy), else the one that an installation puts into the library folder
// (<prefix>/bin/quorlight with <prefix>/lib/quorlight/Helpers); without
// either, the one beside the executable, so the message names that.
QString helperFolder()
{
  const QString overridden = qEnvironmentVariable("QUORLIGHT_HELPERS");
  if (!overridden.isEmpty())
    return overridden;
  if (!QCoreApplication::instance())
    return QString();
  const QString appDir = QCoreApplication::applicationDirPath();
  const QString beside = appDir + QLatin1String("/Helpers");
  if (QFileInfo(beside).isDir())
    return beside;
  const QString installed = QDir::cleanPath(appDir + QLatin1String("/../lib/quorlight/Helpers"));
  return QFileInfo(installed).isDir() ? installed : beside;
}

// Reads the 64 KiB chunk at offset and adds its 8,192 little-endian 64-bit
// words to the hash, wrapping around. False when the chunk is not all there.
bool addChunk(int fd, qint64 offset, quint64 &hash, unsigned char *chunk)
{
  qint64 got = 0;
  while (got < kHashChunk) {
    const ssize_t n = ::pread(fd, chunk + got, size_t(kHashChunk - got), off_t(offset + got));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false; // the file shrank or cannot be read
    got += n;
  }
  // Four running sums let the additions overlap; the order of wrapping
  // additions does not change the result.
  quint64 sums[4] = {0, 0, 0, 0};
  for (qint64 off = 0; off < kHashChunk; off += 32) {
    for (int k = 0; k < 4; ++k) {
      quint64 word;
      std::memcpy(&word, chunk + off + 8 * k, 8);
      sums[k] += qFromLittleEndian(word);
    }
  }
  const quint64 sum = sums[0] + sums[1] + sums[2] + sums[3];
  hash += sum;
  return true;
}

} // namespace

QString GetHelperApp(const QString &name)
{
  const QString folder = helperFolder();
  if (folder.isEmpty())
    return QString();
  const QString path = QDir(folder).filePath(name);
  if (QFileInfo::exists(path))
    return path;
  const QString message = QStringLiteral("Error: Cannot find Helper\n"
                                         "Application Bundle seems corrupted.\n"
                                         "Please Reinstall.");
  if (missingHelperHandler())
    missingHelperHandler()(message);
  else
    reportMissingHelperAndQuit(message);
  return path;
}

void SetMissingHelperHandler(std::function<void(const QString &message)> handler)
{
  missingHelperHandler() = std::move(handler);
}

QString StripExtension(const QString &path)
{
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? path : path.left(dot);
}

QString GetExtension(const QString &path)
{
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  if (dot < 0)
    return QString();
  const QString ext = path.mid(dot + 1);
  if (ext.contains(QLatin1Char('/')) || ext.contains(QLatin1Char('\\')))
    return QString();
  return ext;
}

QString GetVcHash(const QString &path)
{
  if (path.isEmpty())
    return QString();
  // Not blocking: a named pipe put in a video's place must not hold up the
  // caller until something writes to it (only regular files are hashed).
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return QString();
  struct stat st;
  QString result;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= kHashChunk) {
    const qint64 length = st.st_size;
    quint64 hash = static_cast<quint64>(length);
    alignas(8) unsigned char chunk[kHashChunk];
    if (addChunk(fd, 0, hash, chunk) && addChunk(fd, qMax<qint64>(0, length - kHashChunk), hash, chunk))
      result = QString::number(hash, 16);
  }
  ::close(fd);
  return result;
}

} // namespace MethodsTools
