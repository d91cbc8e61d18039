#include "title/clsMyGetEpisodes.h"

#include "state/Globals.h"
#include "state/records/structMetaDataEpisodes.h"
#include "services/WebFetch.h"
#include "services/WebHosts.h"
#include "helpers/TitleFetchLinks.h"
#include "state/TitleCaches.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <algorithm>

namespace {

// Decimal digits only; the empty text is not numeric.
bool isNumeric(const QString &text)
{
  if (text.isEmpty())
    return false;
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A member's value as text: strings as they are, whole numbers without a
// fraction; anything else (or a missing member) is empty.
QString text(const QJsonValue &value)
{
  if (value.isString())
    return value.toString();
  if (value.isDouble())
    return QString::number(value.toDouble(), 'g', 17);
  return QString();
}

QString withoutFirstTt(QString id)
{
  const qsizetype at = id.indexOf(QLatin1String("tt"));
  if (at >= 0)
    id.remove(at, 2);
  return id;
}

bool knownEpisode(const QString &imdb)
{
  for (const auto &episode : Globals::oGlbMetaDataEpisodes) {
    if (episode->sImdb == imdb)
      return true;
  }
  return false;
}

} // namespace

clsMyGetEpisodes::clsMyGetEpisodes(QObject *parent) : QObject(parent) {}

QHash<QString, bool> &clsMyGetEpisodes::oSeriesDone()
{
  static QHash<QString, bool> done;
  return done;
}

QUrl clsMyGetEpisodes::SeasonAddress(const QString &seriesImdb, const QString &season)
{
  return QUrl(QStringLiteral("https://") + WebHosts::OmdbHost() + QStringLiteral("/?apikey=") + WebHosts::OmdbApiKey()
              + QStringLiteral("&i=tt") + seriesImdb + QStringLiteral("&Season=") + season);
}

void clsMyGetEpisodes::GetEpisodes(const QString &seriesImdb, QString season)
{
  if (oSeriesDone().contains(seriesImdb) && season.isEmpty())
    return;
  oSeriesDone().insert(seriesImdb, true);
  if (!isNumeric(season) || season == QLatin1String("0"))
    season = QStringLiteral("1");
  if (!isNumeric(seriesImdb))
    return;

  QNetworkRequest request(SeasonAddress(seriesImdb, season));
  request.setRawHeader("Connection", "keep-alive");
  request.setRawHeader("User-Agent", Globals::sGlbUserAgentFake.toUtf8());
  // The request lives as long as its fetch: until its answer is handled, or
  // the fetch has failed.
  std::shared_ptr<clsMyGetEpisodes> lookup(new clsMyGetEpisodes);
  lookup->seriesImdb = seriesImdb;
  lookup->season = season;
  WebFetch::Get(request, WebFetch::kJsonLimits, [lookup](const QUrl &url, int status, const QByteArray &body) {
    lookup->PageReceived(url.toString(), status, body);
  });
}

void clsMyGetEpisodes::PageReceived(const QString &, qint64 httpStatus, const QByteArray &body)
{
  if (Globals::bGlbIsClosing)
    return;
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString page = utf8(body);
  if (utf8.hasError())
    page.clear();
  if (page.isEmpty() || httpStatus != 200)
    return;
  const QJsonDocument document = QJsonDocument::fromJson(page.toUtf8());
  if (!document.isObject())
    return;
  const QJsonObject answer = document.object();
  if (text(answer.value(QLatin1String("Response"))).compare(QLatin1String("True"), Qt::CaseInsensitive) != 0) {
    // The service refused the season: the list is as complete as it gets.
    TitleCaches::instance()->AnnounceEpisodes(seriesImdb);
    return;
  }
  const QJsonValue episodes = answer.value(QLatin1String("Episodes"));
  if (!episodes.isArray() || !AddEpisodes(episodes.toArray()))
    return;
  if (!answer.contains(QLatin1String("Season")) || !answer.contains(QLatin1String("totalSeasons")))
    return;
  NextSeasonOrEnd(text(answer.value(QLatin1String("Season"))), text(answer.value(QLatin1String("totalSeasons"))));
}

bool clsMyGetEpisodes::AddEpisodes(const QJsonArray &items) const
{
  for (const QJsonValue &value : items) {
    if (!value.isObject())
      return false;
    const QJsonObject item = value.toObject();
    const QString imdb = withoutFirstTt(text(item.value(QLatin1String("imdbID"))));
    if (knownEpisode(imdb))
      continue;
    auto episode = std::make_shared<structMetaDataEpisodes>();
    episode->sSeriesImdb = seriesImdb;
    episode->sImdb = imdb;
    episode->sSeason = season;
    episode->sEpisode = text(item.value(QLatin1String("Episode")));
    episode->sTitle = text(item.value(QLatin1String("Title")));
    Globals::oGlbMetaDataEpisodes.append(episode);
  }
  return true;
}

void clsMyGetEpisodes::NextSeasonOrEnd(const QString &answerSeason, const QString &totalSeasons)
{
  if (answerSeason.compare(totalSeasons, Qt::CaseInsensitive) != 0) {
    // Never beyond the last season the service names, nor past the bound:
    // a service that keeps answering cannot keep the lookup going.
    const qint64 next = season.toLongLong() + 1;
    if (isNumeric(totalSeasons) && next <= totalSeasons.toLongLong() && next <= kMaxSeasons) {
      GetEpisodes(seriesImdb, QString::number(next));
      return;
    }
  }
  TitleCaches::instance()->AnnounceEpisodes(seriesImdb);
}

void clsMyGetEpisodes::Install()
{
  TitleFetchLinks::fnGetEpisodes = [](const QString &seriesId, const QString &season) { GetEpisodes(seriesId, season); };
}
