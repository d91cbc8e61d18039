#include "title/clsMyGetHttpArt.h"

#include "state/Globals.h"
#include "services/WebFetch.h"
#include "title/clsMyThreadGetHttpArtCompleted.h"
#include "helpers/MetaParser.h"
#include "helpers/TitleFetchLinks.h"
#include "state/TitleCaches.h"

namespace clsMyGetHttpArt {

bool Send(const QString &address)
{
  // The cache key is the address as it was asked for, not as the network
  // layer normalises it.
  return WebFetch::Get(MetaParser::PosterRequest(address), WebFetch::kPosterLimits,
                       [address](const QUrl &, int status, const QByteArray &body) {
                         PageReceived(address, status, body);
                       });
}

void PageReceived(const QString &url, qint64 httpStatus, const QByteArray &content)
{
  if (Globals::bGlbIsClosing)
    return;
  auto *thread = new clsMyThreadGetHttpArtCompleted;
  thread->Url = url;
  thread->HTTPStatus = httpStatus;
  thread->Content = content;
  thread->Run();
}

void Install()
{
  TitleFetchLinks::fnRequestPoster = [](const QString &address) { Send(address); };
}

} // namespace clsMyGetHttpArt
