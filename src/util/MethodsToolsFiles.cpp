// File functions of MethodsTools: helper location, file-name splitting and
// the movie hash.
#include "util/MethodsTools.h"

#include "app/App.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>
#include <QtEndian>

#include <atomic>
#include <cstring>

namespace MethodsTools {
namespace {

constexpr qint64 kHashChunk = 65536;

std::function<void(const QString &)> &missingHelperHandler()
{
  static std::function<void(const QString &)> handler;
  return handler;
}

// Shows the message once per run, then ends the application with code 0.
void reportMissingHelperAndQuit(const QString &message)
{
  static std::atomic<bool> shown{false};
  if (shown.exchange(true))
    return;
  QCoreApplication *app = QCoreApplication::instance();
  if (!app)
    return;
  auto showAndQuit = [message] {
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
      QMessageBox::critical(nullptr, QString(), message);
    // Queued, so that it also ends a run whose event loop has not started.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { App::Quit(0); },
                              Qt::QueuedConnection);
  };
  if (QThread::currentThread() == app->thread())
    showAndQuit();
  else
    QMetaObject::invokeMethod(app, showAndQuit, Qt::QueuedConnection);
}

QString helperFolder()
{
  const QString overridden = qEnvironmentVariable("QUORLIGHT_HELPERS");
  if (!overridden.isEmpty())
    return overridden;
  if (!QCoreApplication::instance())
    return QString();
  return QCoreApplication::applicationDirPath() + QLatin1String("/Helpers");
}

// Adds the 8,192 little-endian 64-bit words of one chunk, wrapping around.
quint64 sumWords(const QByteArray &chunk)
{
  quint64 sum = 0;
  const char *p = chunk.constData();
  for (qint64 off = 0; off < kHashChunk; off += 8) {
    quint64 word;
    std::memcpy(&word, p + off, 8);
    sum += qFromLittleEndian(word);
  }
  return sum;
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
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
    return QString();
  const qint64 length = file.size();
  if (length < kHashChunk)
    return QString();

  quint64 hash = static_cast<quint64>(length);
  const QByteArray head = file.read(kHashChunk);
  if (head.size() != kHashChunk || !file.seek(qMax<qint64>(0, length - kHashChunk)))
    return QString();
  const QByteArray tail = file.read(kHashChunk);
  if (tail.size() != kHashChunk)
    return QString(); // the file shrank while it was read
  hash += sumWords(head);
  hash += sumWords(tail);
  return QString::number(hash, 16);
}

} // namespace MethodsTools
