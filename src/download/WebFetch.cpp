#include "download/WebFetch.h"

#include "download/WebHosts.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace WebFetch {
namespace {

QPointer<QNetworkAccessManager> shared;

// Its connections close while the application object still exists.
void releaseManager()
{
  delete shared.data();
}

// One manager for the application, made on the main thread at first use.
QNetworkAccessManager &manager()
{
  if (!shared) {
    shared = new QNetworkAccessManager;
    qAddPostRoutine(releaseManager);
  }
  return *shared;
}

} // namespace

bool Get(QNetworkRequest request, const Limits &limits, Answer answer)
{
  const QUrl url = request.url();
  if (!WebHosts::IsWebAddress(url))
    return false;
  request.setTransferTimeout(limits.iTimeoutMs);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply *reply = manager().get(request);
  const qint64 maxBytes = limits.iMaxBytes;
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64 total) {
    if (received > maxBytes || total > maxBytes)
      reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::finished, reply, [reply, url, maxBytes, answer = std::move(answer)] {
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No HTTP answer at all (no connection, time-out, refused certificate,
    // aborted for its size): nothing to hand on.
    if (!status.isValid() || reply->error() == QNetworkReply::OperationCanceledError)
      return;
    const QByteArray body = reply->read(maxBytes + 1);
    if (body.size() > maxBytes)
      return;
    answer(url, status.toInt(), body);
  });
  return true;
}

} // namespace WebFetch
