#include "download/WebFetch.h"

#include "download/WebHosts.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace WebFetch {
namespace {

// One manager for the application, made on the main thread at first use.
QNetworkAccessManager &manager()
{
  static QPointer<QNetworkAccessManager> shared;
  if (!shared)
    shared = new QNetworkAccessManager(QCoreApplication::instance());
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
  QObject::connect(reply, &QNetworkReply::finished, reply, [reply, url, answer = std::move(answer)] {
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No HTTP answer at all (no connection, time-out, refused certificate,
    // aborted for its size): nothing to hand on.
    if (!status.isValid() || reply->error() == QNetworkReply::OperationCanceledError)
      return;
    answer(url, status.toInt(), reply->readAll());
  });
  return true;
}

} // namespace WebFetch
