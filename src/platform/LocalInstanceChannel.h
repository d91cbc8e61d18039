// The instance channel on Linux: a lock file and a local socket in a folder
// that only the user can enter (the XDG runtime folder, or a private folder in
// the temporary folder). The running instance holds the lock for its life: a
// lock of the open file, which the system releases when the process ends,
// however it ends.
#pragma once

#include "platform/InstanceChannel.h"

class QLocalServer;
class QLocalSocket;

class LocalInstanceChannel : public InstanceChannel
{
  Q_OBJECT
public:
  // `folder` empty: the user's runtime folder.
  explicit LocalInstanceChannel(const QString &folder = QString(), QObject *parent = nullptr);
  ~LocalInstanceChannel() override;

  bool claim(const QStringList &files) override;
  void listen() override;

  QString socketPath() const;

  // The message that hands files over, and its reading: false when it is
  // malformed or names anything but absolute native paths.
  static QByteArray EncodeHandOver(const QStringList &files);
  static bool DecodeHandOver(const QByteArray &line, QStringList *files);
  static bool IsAbsoluteNativePath(const QString &path);

private:
  bool preparePrivateFolder() const;
  bool takeLock();
  bool handOver(const QStringList &files) const;
  void onNewConnection();
  void onReadyRead(QLocalSocket *socket);

  QString m_folder;
  int m_lockFd = -1;  // open and locked while this instance runs
  QLocalServer *m_server = nullptr;
};
