#include "MetaRequest.h"

#include "ImdbId.h"
#include "ServiceContext.h"

namespace {

const QString kUnknown = QStringLiteral("N/A");

// A metadata text of the title, or of its series for an episode.
QString field(const Title &title, const Title *series, const char *key)
{
  QString value = title.fields.value(QLatin1String(key));
  if (value.isEmpty() && series)
    value = series->fields.value(QLatin1String(key));
  return value.isEmpty() ? kUnknown : value;
}

// Posters are addresses the application fetches: only http and https. A
// site-relative poster ("/posters/0900101.png", as the demo catalogue gives
// them) is on the service's site, so it follows wherever the site is. An
// unknown poster stays empty, since the application takes the first poster
// field that is not empty.
QString poster(const ServiceContext &context, QString address)
{
  if (address.startsWith(QLatin1Char('/')) && !address.startsWith(QLatin1String("//"))) {
    QString site = context.site();
    while (site.endsWith(QLatin1Char('/')))
      site.chop(1);
    address.prepend(site);
  }
  const bool web = address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
                   || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
  return web ? address : QString();
}

QString numberOrUnknown(int n)
{
  return n >= 0 ? QString::number(n) : kUnknown;
}

} // namespace

void MetaRequest::run(ServiceContext &context)
{
  if (!context.caller(true))
    return;
  const QString requested = context.request().mainArgument;
  const Title *title = context.catalogue().title(ImdbId::parse(requested));
  if (!title) {
    context.out().error(QStringLiteral("nothing found"));
    return;
  }
  const bool episode = title->kind == QLatin1String("episode");
  const Title *series = episode ? context.catalogue().title(title->seriesImdb) : nullptr;
  const Title &posterOwner = series ? *series : *title;
  QString name = title->title;
  if (name.isEmpty() && series)
    name = series->title;
  context.out().record({
    QStringLiteral("meta"), title->recordId, name.isEmpty() ? kUnknown : name,
    episode && !title->episodeTitle.isEmpty() ? title->episodeTitle : kUnknown, field(*title, series, "year"),
    field(*title, series, "rated"), field(*title, series, "released"), numberOrUnknown(title->season),
    numberOrUnknown(title->episode), field(*title, series, "runtime"), field(*title, series, "genre"),
    field(*title, series, "director"), field(*title, series, "writer"), field(*title, series, "actors"),
    field(*title, series, "plot"), field(*title, series, "language"), field(*title, series, "country"),
    field(*title, series, "awards"), poster(context, title->fields.value(QStringLiteral("poster"))),
    title->kind == QLatin1String("movie") ? QString() : poster(context, posterOwner.fields.value(QStringLiteral("poster"))),
    field(*title, series, "metascore"), field(*title, series, "rating"), field(*title, series, "votes"),
    requested, series ? ImdbId::sevenDigits(series->imdb) : kUnknown, title->kind.isEmpty() ? kUnknown : title->kind,
    title->kind == QLatin1String("movie") ? QString() : poster(context, posterOwner.fields.value(QStringLiteral("posterSquared")))});
}
