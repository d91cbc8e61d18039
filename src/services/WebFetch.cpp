#include "services/WebFetch.h"

#include "services/WebHosts.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <memory>

namespace WebFetch {
namespace {

QPointer<QNetworkAccessManager> shared;
// Fetches are sent and ended on the main thread only.
int underway = 0;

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

// A failure below HTTP (no connection, lost connection, time-out, aborted)
// as opposed to an answer with an error status.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
  return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

// The body read so far.
struct Transfer
{
  QByteArray body;
  bool bCut = false;
  bool bEnded = false;
};

// Reads what has arrived; past the limit the fetch is aborted, its body cut
// first when the limits keep the cut.
void readSome(QNetworkReply &reply, Transfer &transfer, const Limits &limits)
{
  if (transfer.bCut || !reply.isOpen())
    return;
  transfer.body += reply.read(limits.iMaxBytes + 1 - transfer.body.size());
  if (transfer.body.size() <= limits.iMaxBytes)
    return;
  if (limits.bKeepCut) {
    transfer.body.truncate(limits.iMaxBytes);
    const qsizetype lastLineEnd = transfer.body.lastIndexOf('\n');
    if (lastLineEnd >= 0)
      transfer.body.truncate(lastLineEnd + 1);
    transfer.bCut = true;
  }
  reply.abort();
}

} // namespace

int Underway()
{
  return underway;
}

bool Get(QNetworkRequest request, const Limits &limits, Answer answer)
{
  const QUrl url = request.url();
  if (!WebHosts::IsWebAddress(url))
    return false;
  request.setTransferTimeout(limits.iTimeoutMs);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply *reply = manager().get(request);
  ++underway;
  auto transfer = std::make_shared<Transfer>();
  if (!limits.bKeepCut) {
    // A body announced larger than the limit is not fetched at all.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limits](qint64, qint64 total) {
      if (total > limits.iMaxBytes)
        reply->abort();
    });
  }
  QObject::connect(reply, &QNetworkReply::readyRead, reply,
                   [reply, transfer, limits] { readSome(*reply, *transfer, limits); });
  // The transfer time-out starts again with every byte; the deadline does
  // not. Past it the fetch is aborted and ends like a lost connection.
  QTimer::singleShot(limits.iDeadlineMs, reply, [reply, transfer] {
    if (!transfer->bEnded)
      reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::finished, reply, [reply, url, transfer, limits, answer = std::move(answer)] {
    if (transfer->bEnded)
      return;
    transfer->bEnded = true;
    // Counted out once its answer, and whatever that starts, has run.
    const auto ended = qScopeGuard([] { --underway; });
    reply->deleteLater();
    readSome(*reply, *transfer, limits);  // what came with the end of the answer
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No HTTP answer at all, or one that did not arrive whole (lost
    // connection, time-out, refused certificate, past its size): nothing to
    // hand on, a kept cut excepted.
    if (!status.isValid())
      return;
    if (!transfer->bCut && (isTransportFailure(reply->error()) || transfer->body.size() > limits.iMaxBytes))
      return;
    answer(url, status.toInt(), transfer->body);
  });
  return true;
}

} // namespace WebFetch
