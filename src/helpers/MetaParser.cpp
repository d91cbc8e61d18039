/*
 * Reads "meta" answers into the shared metadata cache. Store cuts the answer with HelperAnswer,
 * Record maps the 27 positional fields of each record onto a structMetaData, and fetchExtras
 * starts the episode lookup and poster download for each record stored. Completed writes the debug
 * entry, stores the records and announces the last id to TitleCaches.
 */
#include "helpers/MetaParser.h"

#include "state/Globals.h"
#include "services/WebHosts.h"
#include "helpers/DebugLog.h"
#include "helpers/HelperAnswer.h"
#include "helpers/TitleFetchLinks.h"
#include "state/TitleCaches.h"

#include <QUrl>

namespace MetaParser {
namespace {

// Used for both reading and writing release dates, whatever the interface language.
constexpr const char *kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QString replaceFirst(QString text, const QString &from, const QString &to)
{
  const qsizetype at = text.indexOf(from, 0, Qt::CaseInsensitive);
  if (at >= 0)
    text.replace(at, from.size(), to);
  return text;
}

// Starts the episode lookup and the poster download of a stored record.
void fetchExtras(const structMetaData &meta)
{
  // ImdbId7 gives "0000000" for a series id without digits, so that value, like an empty one,
  // starts no episode lookup.
  if (!meta.sSeriesID.isEmpty() && meta.sSeriesID != QLatin1String("0000000"))
    TitleFetchLinks::Call(TitleFetchLinks::fnGetEpisodes, meta.sSeriesID, QString());
  const QString poster = PosterOf(meta);
  // Addresses from a helper are fetched only over http or https.
  if (Globals::dicGlbCoverArt.contains(poster) || !WebHosts::IsWebAddress(QUrl(poster)))
    return;
  TitleFetchLinks::Call(TitleFetchLinks::fnRequestPoster, poster);
  DebugLog::Append(QLatin1String(DebugLog::kRule) + QStringLiteral("\nURL Request: ") + poster + QLatin1Char('\n'));
}

} // namespace

QString ReleaseDate(const QString &text, const QDate &today)
{
  // Words are cut at single blanks: "07 Apr 1999" gives day 7, month 4 and year 1999, written "7
  // Apr 1999"; "7  Apr 1999" with two blanks leaves an empty month word and gives today.
  const QStringList words = text.split(QLatin1Char(' '));
  QDate date = today;
  bool isDay = false;
  const int day = words.value(0).toInt(&isDay);
  if (isDay) {
    bool isYear = false;
    const int year = words.value(2).toInt(&isYear);
    // A month word that is no abbreviation gives month 0, which makes the date invalid, as "31 Feb
    // 2020" is.
    const QDate given(year, MonthNumber(words.value(1)), day);
    if (isYear && given.isValid())
      date = given;
  }
  return QString::number(date.day()) + QLatin1Char(' ') + MonthAbbreviation(date.month())
         + QLatin1Char(' ') + QString::number(date.year());
}

QString MonthAbbreviation(int month)
{
  return month >= 1 && month <= 12 ? QLatin1String(kMonths[month - 1]) : QString();
}

int MonthNumber(const QString &abbreviation)
{
  for (int i = 0; i < 12; ++i) {
    if (abbreviation.compare(QLatin1String(kMonths[i]), Qt::CaseInsensitive) == 0)
      return i + 1;
  }
  return 0;
}

QString PosterAddress(QString address)
{
  address = replaceFirst(address, QStringLiteral("http://"), QStringLiteral("https://"));
  return replaceFirst(address, QStringLiteral("V1_SX300"), QStringLiteral("V1_SX500"));
}

QString PosterOf(const structMetaData &meta)
{
  if (!meta.sSeriesPosterUrlSquared.isEmpty())
    return meta.sSeriesPosterUrlSquared;
  if (!meta.sSeriesPosterUrl.isEmpty())
    return meta.sSeriesPosterUrl;
  return meta.sPosterUrl;
}

QNetworkRequest PosterRequest(const QString &address)
{
  QNetworkRequest request{QUrl(address)};
  request.setRawHeader("User-Agent", Globals::sGlbUserAgentFake.toUtf8());
  request.setRawHeader("Accept-Language", "en-US");
  request.setRawHeader("Connection", "keep-alive");
  return request;
}

std::shared_ptr<structMetaData> Record(const QStringList &f, const QString &tag, const QDate &today)
{
  // Fields are positional: field 0 is the kind, 1 the id, and so on to 26; value() gives an empty
  // text for any missing one.
  auto meta = std::make_shared<structMetaData>();
  meta->sId = f.value(1);
  meta->sTitle = f.value(2);
  meta->sEpisodeTitle = f.value(3);
  meta->sYear = f.value(4);
  meta->sRated = f.value(5);
  meta->sReleased = ReleaseDate(f.value(6), today);
  meta->sSeason = HelperAnswer::PlainNumber(f.value(7));
  meta->sEpisode = HelperAnswer::PlainNumber(f.value(8));
  meta->sRuntime = f.value(9);
  meta->sGenre = f.value(10);
  meta->sDirector = f.value(11);
  meta->sWriter = f.value(12);
  meta->sActors = f.value(13);
  meta->sPlot = f.value(14);
  meta->sLanguage = f.value(15);
  meta->sCountry = f.value(16);
  meta->sAwards = f.value(17);
  meta->sPosterUrl = PosterAddress(f.value(18));
  meta->sSeriesPosterUrl = PosterAddress(f.value(19));
  meta->sMetaScore = f.value(20);
  meta->sImdbRating = f.value(21);
  meta->sImdbVotes = f.value(22);
  meta->sImdbID = HelperAnswer::ImdbId7(f.value(23));
  meta->sSeriesID = HelperAnswer::ImdbId7(f.value(24));
  // Lower-cased so that the "episode" test below also holds for "Episode".
  meta->sType = f.value(25).toLower();
  meta->sSeriesPosterUrlSquared = f.value(26);
  meta->sTag = tag;
  meta->sImdbID_Original = meta->sImdbID;
  // An episode without its own episode title takes the main title instead.
  if (meta->sType == QLatin1String("episode") && meta->sEpisodeTitle.isEmpty() && !meta->sTitle.isEmpty())
    meta->sEpisodeTitle = meta->sTitle;
  return meta;
}

QStringList Store(const QString &output, const QString &tag)
{
  QStringList stored;
  // One date for the whole answer, so every record with an unknown release gets the same day.
  const QDate today = fnToday();
  for (const QString &line : HelperAnswer::Lines(output)) {
    const QStringList fields = HelperAnswer::Fields(line);
    if (!HelperAnswer::IsKind(fields, u"meta"))
      continue;
    // A record of the wrong size ends reading altogether; records stored before it stay stored and
    // are returned.
    if (fields.size() != kFields)
      break;
    const std::shared_ptr<structMetaData> meta = Record(fields, tag, today);
    // A record whose id is already cached replaces the earlier one, and the id is listed once per
    // record, duplicates included.
    Globals::dicGlbMetaData.insert(meta->sImdbID, meta);
    stored << meta->sImdbID;
    fetchExtras(*meta);
  }
  return stored;
}

void Completed(const QString &output, const QString &written, qint64 pid, const QString &tag)
{
  DebugLog::AnswerEntry(pid, written);
  const QStringList stored = Store(output, tag);
  // Only the last stored id is announced; an answer without records announces an empty id.
  TitleCaches::instance()->AnnounceMetaData(stored.isEmpty() ? QString() : stored.last());
}

} // namespace MetaParser
