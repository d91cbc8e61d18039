/*
 * Builds the JSON job file the converter reads. Metadata copies the title's fields and adds a
 * rating string from StarRating, which needs a vote count read by VoteCount. SubtitleEntry makes
 * one soft subtitle entry. Build joins these into the top-level object, and adds chapters and
 * optimize only when conversion info is present.
 */
#include "addtotv/ConversionJobFile.h"

#include "helpers/HelperAnswer.h"
#include "shared/WholeNumber.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace ConversionJobFile {
namespace {

// The current locale is tried first, so "12,345" reads 12345 where the comma groups digits.
// Failing that, the C locale reads plain digits. Any other text gives 0, which never passes a
// rating threshold.
qint64 VoteCount(const QString &votes)
{
  bool ok = false;
  const qint64 count = QLocale().toLongLong(votes.trimmed(), &ok);
  if (ok)
    return count;
  const qint64 plain = QLocale::c().toLongLong(votes.trimmed(), &ok);  // no grouping at all
  return ok ? plain : 0;
}

} // namespace

bool IsEpisode(const structMetaData &meta)
{
  return meta.sType.compare(QLatin1String("Episode"), Qt::CaseInsensitive) == 0;
}

QString StarRating(const structMetaData &meta)
{
  if (meta.sImdbRating.compare(QLatin1String("N/A"), Qt::CaseInsensitive) == 0)
    return {};
  // A movie with 500 votes gets no rating but one with 501 does; an episode needs 51.
  const qint64 threshold = IsEpisode(meta) ? 50 : 500;
  if (VoteCount(meta.sImdbVotes) <= threshold)
    return {};
  const double rating = HelperAnswer::LeadingNumber(meta.sImdbRating);
  // A hair above the product, so that a rating such as 6.4 does not fall to
  // 63. A rating no whole number holds is malformed and reads as 0.
  return QString::number(WholeNumber(rating * 10 + 1e-9).value_or(0));
}

QJsonObject Metadata(const structMetaData &meta, const QString &artworkPath)
{
  QJsonObject object{
    {QStringLiteral("actors"), meta.sActors},        {QStringLiteral("director"), meta.sDirector},
    {QStringLiteral("episode"), meta.sEpisode},      {QStringLiteral("episodetitle"), meta.sEpisodeTitle},
    {QStringLiteral("genre"), meta.sGenre},          {QStringLiteral("plot"), meta.sPlot},
    {QStringLiteral("rated"), meta.sRated},          {QStringLiteral("released"), meta.sReleased},
    {QStringLiteral("season"), meta.sSeason},        {QStringLiteral("title"), meta.sTitle},
    {QStringLiteral("type"), meta.sType},            {QStringLiteral("writer"), meta.sWriter},
    {QStringLiteral("starrating"), StarRating(meta)},
  };
  if (!artworkPath.isEmpty())
    object.insert(QStringLiteral("artworkpath"), artworkPath);
  return object;
}

QJsonObject SubtitleEntry(const std::optional<QString> &language639_2T, const QString &srtPath)
{
  QJsonObject entry{{QStringLiteral("burntype"), QStringLiteral("soft")}, {QStringLiteral("sfname"), srtPath}};
  if (language639_2T)
    entry.insert(QStringLiteral("language"), *language639_2T);
  return entry;
}

qint64 ChapterSeconds(const QString &minutes)
{
  // Beyond a day a chapter mark means nothing, and a number past qint64's
  // range must not be converted to it.
  constexpr double kMaxSeconds = 24 * 60 * 60;
  const double seconds = HelperAnswer::LeadingNumber(minutes) * 60;
  // For example, "90" gives 5400 and "2000" is clamped to 86400. An infinite product gives 0.
  return std::isfinite(seconds) ? qint64(std::trunc(std::clamp(seconds, -kMaxSeconds, kMaxSeconds))) : 0;
}

QJsonObject Build(const Top &top)
{
  // Without metadata the key still appears, holding JSON null.
  QJsonObject root{
    {QStringLiteral("metadata"), top.oMetadata ? QJsonValue(*top.oMetadata) : QJsonValue(QJsonValue::Null)},
    {QStringLiteral("subfiles"), top.oSubfiles},
    {QStringLiteral("convtype"), top.sConvType},
    {QStringLiteral("inputfile"), top.sInputFile},
    {QStringLiteral("outputfile"), top.sOutputFile},
  };
  if (top.oConversionInfo) {
    // Entry 2 is the chapter minutes and entry 3 the optimise flag. QStringList::value gives an
    // empty string past the end, so a short list yields 0 chapter seconds and optimize true: only
    // the exact text "0" turns it off.
    root.insert(QStringLiteral("chapters"), ChapterSeconds(top.oConversionInfo->value(2)));
    root.insert(QStringLiteral("optimize"), top.oConversionInfo->value(3) != QLatin1String("0"));
  }
  return root;
}

} // namespace ConversionJobFile
