// The client of the service's subtitle preview page: one object per request,
// made by GetSubsPreview and released once its answer has been handled. The
// answer is cleaned into the preview cache and shown in the preview window
// while that window still shows the subtitle. Main thread only.
//
//   SubsPreviewCache::Append(id, lang);
//   clsMyGetSubsPreview::GetSubsPreview(id);
#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

class clsMyGetSubsPreview : public QObject
{
  Q_OBJECT
public:
  // A page is read up to this size; the rest is never fetched, and the text
  // kept ends at the last line break within it.
  static constexpr qint64 kMaxPageBytes = 1024 * 1024;
  // A request that receives nothing for this long (milliseconds) is given
  // up, like one that loses its connection.
  static inline int iTransferTimeoutMs = 30000;

  // Sends one preview request for the subtitle file id; an empty id or one
  // that is not a number sends nothing.
  static void GetSubsPreview(const QString &subtitleId);

  // http://<service site host>/en/preview?file=<id>
  static QUrl PreviewUrl(const QString &subtitleId);

  // Requests sent and not yet handled.
  static int PendingCount();

  // The subtitle file id this request is for.
  const QString sSubtitleID;

  // The complete answer of the request (status 0 never comes here).
  void Event_PageReceived(const QUrl &url, int status,
                          const QList<QNetworkReply::RawHeaderPair> &headers,
                          const QByteArray &body);

private:
  explicit clsMyGetSubsPreview(const QString &subtitleId);
  ~clsMyGetSubsPreview() override;
  static QNetworkAccessManager &network();

  void reply_ReadyRead();
  void reply_Finished();

  QNetworkReply *m_reply = nullptr;
  QByteArray m_body;
  bool m_cut = false;
  bool m_finished = false;
};
