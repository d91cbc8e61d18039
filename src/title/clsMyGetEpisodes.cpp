#include "title/clsMyGetEpisodes.h"

#include "state/Globals.h"
#include "state/records/structMetaDataEpisodes.h"
#include "services/WebFetch.h"
#include "services/WebHosts.h"
#include "helpers/TitleFetchLinks.h"
#include "state/TitleCaches.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringDecoder>
#include <QtConcurrent>

#include <algorithm>
#include <atomic>
#include <deque>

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

// The episode ids of Globals::oGlbMetaDataEpisodes, the key by which a
// season's episodes merge with the list. It keeps up with the list: entries
// appended since its last use are added, and a list that was cleared or
// replaced is indexed anew. Main thread.
class KnownEpisodes
{
public:
  static KnownEpisodes &instance()
  {
    static KnownEpisodes known;
    return known;
  }

  // Whether an episode with the id is in the list; an id seen for the
  // first time counts as in the list from now on. After CatchUp.
  bool CheckIn(const QString &imdb)
  {
    const qsizetype before = m_ids.size();
    m_ids.insert(imdb);
    return m_ids.size() == before;
  }

  // The list has grown by the entries checked in, and only by them.
  void Appended()
  {
    m_indexed = Globals::oGlbMetaDataEpisodes.size();
    m_last = lastEntry();
  }

  // Brings the index up to the list.
  void CatchUp()
  {
    const auto &list = Globals::oGlbMetaDataEpisodes;
    const bool same = m_indexed <= list.size() && (m_indexed == 0 || list[m_indexed - 1] == m_last);
    if (!same) {
      m_ids.clear();
      m_indexed = 0;
    }
    for (; m_indexed < list.size(); ++m_indexed)
      m_ids.insert(list[m_indexed]->sImdb);
    m_last = lastEntry();
  }

private:
  static std::shared_ptr<structMetaDataEpisodes> lastEntry()
  {
    const auto &list = Globals::oGlbMetaDataEpisodes;
    return list.isEmpty() ? nullptr : list.last();
  }

  QSet<QString> m_ids;
  qsizetype m_indexed = 0;
  // The entry last indexed, held so that its place cannot be taken by
  // another entry unnoticed.
  std::shared_ptr<structMetaDataEpisodes> m_last;
};

// Answers being read, in the order they arrived.
struct Reading
{
  std::shared_ptr<clsMyGetEpisodes> lookup;
  clsMyGetEpisodes::SeasonAnswer answer;
  bool bRead = false;
};
std::deque<Reading> g_reading;

} // namespace

void clsMyGetEpisodes::applyReadAnswers()
{
  while (!g_reading.empty() && g_reading.front().bRead) {
    const Reading reading = std::move(g_reading.front());
    g_reading.pop_front();
    reading.lookup->Event_AnswerRead(reading.answer);
  }
}

namespace {
std::atomic<int> g_underway{0};
}

clsMyGetEpisodes::clsMyGetEpisodes(QObject *parent) : QObject(parent) { ++g_underway; }

clsMyGetEpisodes::~clsMyGetEpisodes() { --g_underway; }

int clsMyGetEpisodes::Underway() { return g_underway; }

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
  if (Globals::bGlbIsClosing || body.isEmpty() || httpStatus != 200)
    return;
  // The answer is read on the thread pool from its own copies; the request
  // lives until the result is applied. Results are applied in the order the
  // answers arrived.
  g_reading.push_back(Reading{shared_from_this(), {}, false});
  Reading *reading = &g_reading.back();
  auto *watcher = new QFutureWatcher<SeasonAnswer>(QCoreApplication::instance());
  connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, reading] {
    watcher->deleteLater();
    reading->answer = watcher->result();
    reading->bRead = true;
    applyReadAnswers();
  });
  watcher->setFuture(
    QtConcurrent::run(QThreadPool::globalInstance(), &clsMyGetEpisodes::ReadSeason, body, seriesImdb, season));
}

clsMyGetEpisodes::SeasonAnswer clsMyGetEpisodes::ReadSeason(const QByteArray &body, const QString &seriesImdb,
                                                            const QString &season)
{
  SeasonAnswer read;
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString page = utf8(body);
  if (utf8.hasError() || page.isEmpty())
    return read;
  const QJsonDocument document = QJsonDocument::fromJson(page.toUtf8());
  if (!document.isObject())
    return read;
  const QJsonObject answer = document.object();
  // An answer that does not say whether it is a season is no refusal either.
  if (!answer.contains(QLatin1String("Response")))
    return read;
  if (text(answer.value(QLatin1String("Response"))).compare(QLatin1String("True"), Qt::CaseInsensitive) != 0) {
    read.kind = SeasonAnswer::Kind::Refused;
    return read;
  }
  const QJsonValue episodes = answer.value(QLatin1String("Episodes"));
  if (!episodes.isArray())
    return read;
  read.kind = SeasonAnswer::Kind::Season;
  const QJsonArray items = episodes.toArray();
  read.episodes.reserve(items.size());
  for (const QJsonValue &value : items) {
    if (!value.isObject()) {
      read.bWhole = false;
      break;
    }
    const QJsonObject item = value.toObject();
    auto episode = std::make_shared<structMetaDataEpisodes>();
    episode->sSeriesImdb = seriesImdb;
    episode->sImdb = withoutFirstTt(text(item.value(QLatin1String("imdbID"))));
    episode->sSeason = season;
    episode->sEpisode = text(item.value(QLatin1String("Episode")));
    episode->sTitle = text(item.value(QLatin1String("Title")));
    read.episodes.append(std::move(episode));
  }
  read.bCounts = answer.contains(QLatin1String("Season")) && answer.contains(QLatin1String("totalSeasons"));
  read.sAnswerSeason = text(answer.value(QLatin1String("Season")));
  read.sTotalSeasons = text(answer.value(QLatin1String("totalSeasons")));
  return read;
}

void clsMyGetEpisodes::Event_AnswerRead(const SeasonAnswer &answer)
{
  if (Globals::bGlbIsClosing)
    return;
  switch (answer.kind) {
  case SeasonAnswer::Kind::Unreadable:
    return;
  case SeasonAnswer::Kind::Refused:
    // The service refused the season: the list is as complete as it gets.
    TitleCaches::instance()->AnnounceEpisodes(seriesImdb);
    return;
  case SeasonAnswer::Kind::Season:
    break;
  }
  AddEpisodes(answer.episodes);
  if (!answer.bWhole || !answer.bCounts)
    return;
  NextSeasonOrEnd(answer.sAnswerSeason, answer.sTotalSeasons);
}

void clsMyGetEpisodes::AddEpisodes(const QList<std::shared_ptr<structMetaDataEpisodes>> &episodes)
{
  KnownEpisodes &known = KnownEpisodes::instance();
  known.CatchUp();
  for (const auto &episode : episodes) {
    if (!known.CheckIn(episode->sImdb))
      Globals::oGlbMetaDataEpisodes.append(episode);
  }
  known.Appended();
}

void clsMyGetEpisodes::NextSeasonOrEnd(const QString &answerSeason, const QString &totalSeasons)
{
  if (answerSeason.compare(totalSeasons, Qt::CaseInsensitive) != 0) {
    // The next season, whatever the count says ("N/A" included), until the
    // service refuses one; never past the bound, so that a service that
    // keeps answering cannot keep the lookup going.
    const qint64 next = season.toLongLong() + 1;
    if (next <= kMaxSeasons) {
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
