/*
 * Builds the right side's metadata text by appending one line per field in a fixed order, with
 * every value that reads "N/A" left out. Short fields become "Caption: value" lines and long ones
 * become blocks set off by an empty line; season and episode come first, and only for episodes.
 * The rating line needs both the rating and the vote count.
 */
#include "title/MetaDisplayText.h"

#include "state/records/structMetaData.h"
#include "i18n/Loc.h"

namespace MetaDisplayText {
namespace {

bool isNA(const QString &value)
{
  // The match ignores case, so "n/a" is left out too; an empty value is not "N/A" and still prints
  // its caption.
  return value.compare(QLatin1String("N/A"), Qt::CaseInsensitive) == 0;
}

void simple(QString &text, const QString &caption, const QString &value)
{
  if (!isNA(value))
    text += caption + QStringLiteral(": ") + value + QLatin1Char('\n');
}

void block(QString &text, const QString &caption, const QString &value)
{
  // A block reads "\nCaption: \nvalue\n": an empty line before it, and the value on a line of its
  // own.
  if (!isNA(value))
    text += QLatin1Char('\n') + caption + QStringLiteral(": \n") + value + QLatin1Char('\n');
}

} // namespace

bool IsEpisode(const structMetaData &meta)
{
  return meta.sType.compare(QLatin1String("episode"), Qt::CaseInsensitive) == 0;
}

QString SecondTitleLine(const structMetaData &meta)
{
  return IsEpisode(meta) ? meta.sEpisodeTitle : meta.sYear;
}

QString Text(const structMetaData &meta)
{
  QString text;
  if (IsEpisode(meta)) {
    simple(text, Loc::kMetaSeason(), meta.sSeason);
    simple(text, Loc::kMetaEpisode(), meta.sEpisode);
  }
  simple(text, Loc::kMetaReleased(), meta.sReleased);
  simple(text, Loc::kMetaAgeRating(), meta.sRated);
  simple(text, Loc::kMetaDuration(), meta.sRuntime);
  simple(text, Loc::kMetaGenre(), meta.sGenre);
  // Rating 7.5 with 1234 votes gives "<rating caption>: 7.5 (1234 <votes caption>)"; when either
  // value is "N/A" the whole line is left out.
  if (!isNA(meta.sImdbRating) && !isNA(meta.sImdbVotes))
    text += Loc::kMetaImdbRating() + QStringLiteral(": ") + meta.sImdbRating + QStringLiteral(" (") + meta.sImdbVotes
            + QLatin1Char(' ') + Loc::kMetaImdbVotes() + QStringLiteral(")\n");
  block(text, Loc::kMetaPlot(), meta.sPlot);
  block(text, Loc::kMetaActors(), meta.sActors);
  block(text, Loc::kMetaDirector(), meta.sDirector);
  block(text, Loc::kMetaWriters(), meta.sWriter);
  block(text, Loc::kMetaAwards(), meta.sAwards);
  block(text, Loc::kMetaCountry(), meta.sCountry);
  return text;
}

} // namespace MetaDisplayText
