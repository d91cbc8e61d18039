// The instance channel on Linux: a lock file and a local socket in a folder
// that only the user can enter (the XDG runtime folder, or a private folder in
// the temporary folder). The running instance holds the lock for its life.
#pragma once

#include "platform/InstanceChannel.h"

#include <QLockFile>
#include <memory>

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
  bool handOver(const QStringList &files) const;
  void onNewConnection();
  void onReadyRead(QLocalSocket *socket);

  QString m_folder;
  std::unique_ptr<QLockFile> m_lock;
  QLocalServer *m_server = nullptr;
};
