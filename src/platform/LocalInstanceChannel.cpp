// The single-instance channel on Linux: the lock, the hand-over of files
// from a second start, and the reading of what it hands over.
#include "platform/LocalInstanceChannel.h"

#include "platform/PrivateFolder.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcInstance, "quorlight.instance", QtWarningMsg)

namespace {
constexpr int kHandOverWaitMs = 10000;   // the running instance may still be starting
constexpr qint64 kMaxMessageBytes = 4 * 1024 * 1024;
const QByteArray kAck = QByteArrayLiteral("ok\n");

QString defaultFolder()
{
  QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (base.isEmpty())
    base = QDir::tempPath() + QStringLiteral("/quorlight-") + QString::number(::getuid());
  return base + QStringLiteral("/quorlight");
}

// True when the peer of a connected local socket runs as the same user.
bool peerIsSameUser(const QLocalSocket *socket)
{
  ucred cred{};
  socklen_t len = sizeof(cred);
  if (::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
    return false;
  return cred.uid == ::getuid();
}
} // namespace

LocalInstanceChannel::LocalInstanceChannel(const QString &folder, QObject *parent)
  : InstanceChannel(parent), m_folder(folder.isEmpty() ? defaultFolder() : folder)
{
}

LocalInstanceChannel::~LocalInstanceChannel()
{
  if (m_lockFd >= 0)
    ::close(m_lockFd);
}

QString LocalInstanceChannel::socketPath() const
{
  return m_folder + QStringLiteral("/instance.socket");
}

QByteArray LocalInstanceChannel::EncodeHandOver(const QStringList &files)
{
  QJsonObject message{{QStringLiteral("files"), QJsonArray::fromStringList(files)}};
  return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

// A path of the file system from its root: not a resource path (":/...",
// which Qt counts as absolute), and without a NUL, which no file name holds.
bool LocalInstanceChannel::IsAbsoluteNativePath(const QString &path)
{
  return path.startsWith(QLatin1Char('/')) && !path.contains(QChar(u'\0'));
}

bool LocalInstanceChannel::DecodeHandOver(const QByteArray &line, QStringList *files)
{
  const QJsonDocument doc = QJsonDocument::fromJson(line);
  const QJsonValue list = doc.object().value(QStringLiteral("files"));
  if (!doc.isObject() || !list.isArray())
    return false;
  files->clear();
  for (const QJsonValue &v : list.toArray()) {
    if (!v.isString() || !IsAbsoluteNativePath(v.toString()))
      return false;
    files->append(v.toString());
  }
  return true;
}

// The folder must be a real folder of this user that nobody else may enter.
bool LocalInstanceChannel::preparePrivateFolder() const
{
  QDir().mkpath(QFileInfo(m_folder).absolutePath());
  return PrivateFolder::ensure(m_folder);
}

bool LocalInstanceChannel::claim(const QStringList &files)
{
  if (!preparePrivateFolder()) {
    qWarning("The folder %s is not private to this user; running without a single-instance check.",
             qPrintable(m_folder));
    return true;
  }
  if (takeLock())
    return true;
  if (handOver(files))
    return false;
  qWarning("Another instance holds %s but does not answer; starting on its own.", qPrintable(m_folder));
  return true;
}

// The lock needs no trace on the disk: it only counts while its holder runs,
// so the file is neither written nor synced, and the start does not wait for
// the disk.
bool LocalInstanceChannel::takeLock()
{
  const QByteArray path = QFile::encodeName(m_folder + QStringLiteral("/instance.lock"));
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0)
    return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  m_lockFd = fd;
  return true;
}

bool LocalInstanceChannel::handOver(const QStringList &files) const
{
  const QByteArray message = EncodeHandOver(files);
  QDeadlineTimer deadline(kHandOverWaitMs);
  while (!deadline.hasExpired()) {
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(500)) {
      QThread::msleep(100);
      continue;
    }
    socket.write(message);
    QByteArray answer;
    while (!answer.endsWith('\n') && !deadline.hasExpired() && socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
      answer += socket.readAll();
    return answer == kAck;
  }
  return false;
}

void LocalInstanceChannel::listen()
{
  if (m_lockFd < 0 || m_server)
    return;
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(socketPath());
  if (!m_server->listen(socketPath())) {
    qWarning("Cannot listen on %s: %s", qPrintable(socketPath()), qPrintable(m_server->errorString()));
    return;
  }
  connect(m_server, &QLocalServer::newConnection, this, &LocalInstanceChannel::onNewConnection);
  qCDebug(lcInstance, "listening on %s", qPrintable(socketPath()));
}

void LocalInstanceChannel::onNewConnection()
{
  while (QLocalSocket *socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!peerIsSameUser(socket)) {
      socket->abort();
      continue;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    if (socket->bytesAvailable() > 0)
      onReadyRead(socket);
  }
}

void LocalInstanceChannel::onReadyRead(QLocalSocket *socket)
{
  if (!socket->canReadLine()) {
    if (socket->bytesAvailable() > kMaxMessageBytes)
      socket->abort();
    return;
  }
  QStringList files;
  const bool valid = DecodeHandOver(socket->readLine(kMaxMessageBytes), &files);
  if (!valid) {
    socket->abort();
    return;
  }
  socket->write(kAck);
  socket->flush();
  socket->disconnectFromServer();
  qCDebug(lcInstance, "received %lld file(s)", qlonglong(files.size()));
  if (files.isEmpty())
    emit reopenRequested();
  else
    emit filesReceived(files);
}
