/*
 * Fetches the service's preview page for one subtitle file, keeps at most kMaxPageBytes of it,
 * cleans it into the preview cache and refreshes the preview window. Each client is a child of the
 * application object and counts itself in g_pending from construction to destruction.
 * reply_ReadyRead gathers the body, and reply_Finished reads the rest, schedules deletion and
 * hands the page on.
 */
#include "download/clsMyGetSubsPreview.h"

#include "app/Globals.h"
#include "app/records/structSubsPreview.h"
#include "download/SubsPreviewCache.h"
#include "download/SubsPreviewCleaner.h"
#include "download/frmSubsPreview.h"
#include "mainwindow/LoginIndicator.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrlQuery>

namespace {
// The number of clients alive. The constructor raises it, the destructor lowers it, and
// PendingCount reports it.
int g_pending = 0;

// A failure below HTTP (no connection, lost connection, time-out) as
// opposed to an answer with an error status.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
  // This relies on the order of Qt's NetworkError codes: the connection-level codes come before
  // ContentAccessDenied, where the HTTP-level errors begin.
  return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}
} // namespace

void clsMyGetSubsPreview::GetSubsPreview(const QString &subtitleId)
{
  if (!SubsPreviewCleaner::IsNumber(subtitleId))
    return;
  auto *client = new clsMyGetSubsPreview(subtitleId);
  QNetworkRequest request(PreviewUrl(subtitleId));
  if (!Globals::sGlbUserAgent.isEmpty())
    request.setRawHeader("User-Agent", Globals::sGlbUserAgent.toUtf8());
  request.setTransferTimeout(iTransferTimeoutMs);
  client->m_reply = network().get(request);
  connect(client->m_reply, &QNetworkReply::readyRead, client, &clsMyGetSubsPreview::reply_ReadyRead);
  connect(client->m_reply, &QNetworkReply::finished, client, &clsMyGetSubsPreview::reply_Finished);
}

QUrl clsMyGetSubsPreview::PreviewUrl(const QString &subtitleId)
{
  const QUrl site = LoginIndicator::ServiceSiteUrl();
  QUrl url;
  // The request always uses plain http and takes only the host and port from the service site's
  // address.
  url.setScheme(QStringLiteral("http"));
  url.setHost(site.host());
  url.setPort(site.port());
  url.setPath(QStringLiteral("/en/preview"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("file"), subtitleId);
  url.setQuery(query);
  return url;
}

int clsMyGetSubsPreview::PendingCount()
{
  return g_pending;
}

clsMyGetSubsPreview::clsMyGetSubsPreview(const QString &subtitleId)
  : QObject(QCoreApplication::instance()), sSubtitleID(subtitleId)
{
  ++g_pending;
}

clsMyGetSubsPreview::~clsMyGetSubsPreview()
{
  --g_pending;
}

QNetworkAccessManager &clsMyGetSubsPreview::network()
{
  static QNetworkAccessManager *manager = new QNetworkAccessManager(QCoreApplication::instance());
  return *manager;
}

void clsMyGetSubsPreview::reply_ReadyRead()
{
  if (m_cut || !m_reply->isOpen())
    return;
  // At most one byte past the limit is read, which is enough to see an overflow. For example, with
  // 1,048,000 bytes held, at most 577 more are read.
  m_body += m_reply->read(kMaxPageBytes + 1 - m_body.size());
  if (m_body.size() <= kMaxPageBytes)
    return;
  m_body.truncate(kMaxPageBytes);
  const qsizetype lastLineEnd = m_body.lastIndexOf('\n');
  // The text is kept up to and including its last line break. A page with no line break keeps all
  // kMaxPageBytes.
  if (lastLineEnd >= 0)
    m_body.truncate(lastLineEnd + 1);
  m_cut = true;
  m_reply->abort();
}

void clsMyGetSubsPreview::reply_Finished()
{
  if (m_finished)
    return;
  m_finished = true;
  m_reply->deleteLater();
  deleteLater();
  reply_ReadyRead();  // what came with the end of the answer
  const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // A page that was cut is still handed on, despite the error the abort leaves. Otherwise a
  // missing HTTP status or a transport failure drops the answer.
  if (!status.isValid() || (!m_cut && isTransportFailure(m_reply->error())))
    return;
  Event_PageReceived(m_reply->url(), status.toInt(), m_reply->rawHeaderPairs(), m_body);
}

void clsMyGetSubsPreview::Event_PageReceived(const QUrl &, int status,
                                             const QList<QNetworkReply::RawHeaderPair> &,
                                             const QByteArray &body)
{
  if (Globals::bGlbIsClosing)
    return;
  // An empty page or a non-200 status closes the window, but only while that window shows this
  // subtitle.
  if (body.isEmpty() || status != 200) {
    if (frmSubsPreview::IsOpenOn(sSubtitleID))
      frmSubsPreview::instance()->Close();
    return;
  }
  if (const auto entry = SubsPreviewCache::FirstEntry(sSubtitleID))
    entry->sContent = SubsPreviewCleaner::Clean(body, entry->sLang639_1);
  if (frmSubsPreview::IsOpenOn(sSubtitleID))
    frmSubsPreview::instance()->LoadPreview(sSubtitleID);
}
