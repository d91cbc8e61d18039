#include "title/clsMyGetSubsPreview.h"

#include "state/Globals.h"
#include "state/records/structSubsPreview.h"
#include "title/SubsPreviewCache.h"
#include "title/SubsPreviewCleaner.h"
#include "services/WebFetch.h"
#include "title/frmSubsPreview.h"
#include "services/WebHosts.h"

#include <QNetworkRequest>
#include <QUrlQuery>

#include <memory>

namespace {
int g_pending = 0;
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
  WebFetch::Get(request, {kMaxPageBytes, iTransferTimeoutMs, true},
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
  if (const auto entry = SubsPreviewCache::FirstEntry(sSubtitleID))
    entry->sContent = SubsPreviewCleaner::Clean(body, entry->sLang639_1);
  if (frmSubsPreview::IsOpenOn(sSubtitleID))
    frmSubsPreview::instance()->LoadPreview(sSubtitleID);
}
