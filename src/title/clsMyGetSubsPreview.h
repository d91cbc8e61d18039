// The client of the service's subtitle preview page: one object per request,
// made by GetSubsPreview and released once its fetch has ended unanswered,
// or once its answer is handled. The answer is cleaned on the thread pool
// (a hostile page must not hold up the window), then, back on the main
// thread, stored in the preview cache and shown in the preview window while
// that window still shows the subtitle. Main thread only.
//
//   SubsPreviewCache::Append(id, lang);
//   clsMyGetSubsPreview::GetSubsPreview(id);
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>

struct structSubsPreview;

class clsMyGetSubsPreview : public std::enable_shared_from_this<clsMyGetSubsPreview>
{
public:
  // A page is read up to this size; the rest is never fetched, and the text
  // kept ends at the last line break within it.
  static constexpr qint64 kMaxPageBytes = 1024 * 1024;
  // A request that receives nothing for this long (milliseconds), or that
  // has not ended this long after it was sent, is given up, like one that
  // loses its connection.
  static inline int iTransferTimeoutMs = 30000;
  static inline int iDeadlineMs = 60000;

  // Sends one preview request for the subtitle file id; an empty id or one
  // that is not a number sends nothing.
  static void GetSubsPreview(const QString &subtitleId);

  // http://<service site host>/en/preview?file=<id>
  static QUrl PreviewUrl(const QString &subtitleId);

  // Requests sent and not yet handled.
  static int PendingCount();

  ~clsMyGetSubsPreview();

  // The subtitle file id this request is for.
  const QString sSubtitleID;

  // The complete (or cut) answer of the request.
  void Event_PageReceived(const QUrl &url, int status, const QByteArray &body);

private:
  explicit clsMyGetSubsPreview(const QString &subtitleId);
  // The cleaned text of the answer that was number arrival, for the entry.
  void Event_Cleaned(const std::shared_ptr<structSubsPreview> &entry, quint64 arrival, const QString &text);
  // Shows the cached text when the window shows this subtitle.
  void ShowIfOpen() const;
};
