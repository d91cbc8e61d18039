// The service's changing state, shared by every request process: the token
// secret, the download quota used per account and day, extra download counts
// and the uploaded subtitles. It is a JSON file beside the catalogue (or the
// file QUOROS_STATE names); changes are made under a lock file and written
// atomically, so readers never see half a file.
#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>

class StateStore
{
public:
  explicit StateStore(const QString &path);

  // QUOROS_STATE, or "quoros-state.json" in the catalogue's folder.
  static QString pathFor(const QString &catalogueFolder);

  QString path() const { return m_path; }
  QJsonObject read() const;
  // Applies change to the current state under the lock and saves it.
  bool update(const std::function<void(QJsonObject &)> &change, QString &error);

  // The secret that signs session tokens, made on first use.
  QString secret(QString &error);

  static int quotaUsedToday(const QJsonObject &state, const QString &user);
  static void useQuota(QJsonObject &state, const QString &user);
  static qint64 extraDownloads(const QJsonObject &state, const QString &fileId);
  static qint64 downloadsBy(const QJsonObject &state, const QString &user);
  static void countDownload(QJsonObject &state, const QString &fileId, const QString &user);
  static QJsonArray uploads(const QJsonObject &state);
  static int uploadsBy(const QJsonObject &state, const QString &user);
  // Stores the upload and gives it a new subtitle file id, which it returns.
  static QString addUpload(QJsonObject &state, QJsonObject upload);

private:
  QString m_path;
};
