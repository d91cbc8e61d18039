#include "title/clsMyGetSubsPreview.h"

#include "state/Globals.h"
#include "state/records/structSubsPreview.h"
#include "title/SubsPreviewCache.h"
#include "title/SubsPreviewCleaner.h"
#include "title/SubsPreviewEncoding.h"
#include "services/WebFetch.h"
#include "title/frmSubsPreview.h"
#include "services/WebHosts.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QHash>
#include <QNetworkRequest>
#include <QUrlQuery>
#include <QtConcurrent>

#include <memory>

namespace {

int g_pending = 0;

// Answers are numbered as they arrive. Per cache entry, the number of the
// last answer whose cleaning is under way: an answer that was overtaken
// while it was cleaned stores nothing, so the entry ends with the text of
// the answer that arrived last, as when answers were cleaned one by one.
quint64 g_arrivals = 0;
QHash<const structSubsPreview *, quint64> g_lastArrival;

} // namespace

void clsMyGetSubsPreview::GetSubsPreview(const QString &subtitleId)
{
  if (!SubsPreviewCleaner::IsNumber(subtitleId))
    return;
  QNetworkRequest request(PreviewUrl(subtitleId));
  if (!Globals::sGlbUserAgent.isEmpty())
    request.setRawHeader("User-Agent", Globals::sGlbUserAgent.toUtf8());
  // The client lives as long as its fetch.
  std::shared_ptr<clsMyGetSubsPreview> client(new clsMyGetSubsPreview(subtitleId));
  WebFetch::Get(request, {kMaxPageBytes, iTransferTimeoutMs, iDeadlineMs, true},
                [client](const QUrl &url, int status, const QByteArray &body) {
                  client->Event_PageReceived(url, status, body);
                });
}

QUrl clsMyGetSubsPreview::PreviewUrl(const QString &subtitleId)
{
  const QUrl site = WebHosts::ServiceSiteUrl();
  QUrl url;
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

clsMyGetSubsPreview::clsMyGetSubsPreview(const QString &subtitleId) : sSubtitleID(subtitleId)
{
  ++g_pending;
}

clsMyGetSubsPreview::~clsMyGetSubsPreview()
{
  --g_pending;
}

void clsMyGetSubsPreview::Event_PageReceived(const QUrl &, int status, const QByteArray &body)
{
  if (Globals::bGlbIsClosing)
    return;
  if (body.isEmpty() || status != 200) {
    if (frmSubsPreview::IsOpenOn(sSubtitleID))
      frmSubsPreview::instance()->Close();
    return;
  }
  const std::shared_ptr<structSubsPreview> entry = SubsPreviewCache::FirstEntry(sSubtitleID);
  if (!entry) {
    ShowIfOpen();
    return;
  }
  // The cleaning takes its own copies (the body is shared, not copied) and
  // reads no global state; the client lives until its result is stored.
  const quint64 arrival = ++g_arrivals;
  g_lastArrival.insert(entry.get(), arrival);
  auto *watcher = new QFutureWatcher<QString>(QCoreApplication::instance());
  QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                   [watcher, self = shared_from_this(), entry, arrival] {
                     watcher->deleteLater();
                     self->Event_Cleaned(entry, arrival, watcher->result());
                   });
  watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), &SubsPreviewCleaner::Clean, body,
                                       SubsPreviewEncoding::LanguageDefaults(entry->sLang639_1)));
}

void clsMyGetSubsPreview::Event_Cleaned(const std::shared_ptr<structSubsPreview> &entry, quint64 arrival,
                                        const QString &text)
{
  const auto last = g_lastArrival.constFind(entry.get());
  if (last == g_lastArrival.constEnd() || *last != arrival)
    return;  // a later answer for the entry is being cleaned
  g_lastArrival.erase(last);
  if (Globals::bGlbIsClosing)
    return;
  entry->sContent = text;
  ShowIfOpen();
}

void clsMyGetSubsPreview::ShowIfOpen() const
{
  if (frmSubsPreview::IsOpenOn(sSubtitleID))
    frmSubsPreview::instance()->LoadPreview(sSubtitleID);
}
