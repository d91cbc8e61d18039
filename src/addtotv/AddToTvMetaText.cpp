/*
 * Builds the metadata text from one record: short "caption: value" lines first, then plot, actors,
 * director, writers, awards and country as blocks, each set off by an empty line. IsNA and Missing
 * decide what is left out; only season, episode and release date treat an episode differently from
 * a movie.
 */
#include "addtotv/AddToTvMetaText.h"

#include "i18n/Loc.h"
#include "state/records/structMetaData.h"
#include "title/MetaDisplayText.h"

namespace AddToTvMetaText {
namespace {

// Ignores case, so "n/a" is left out as well as "N/A".
bool IsNA(const QString &value)
{
  return value.compare(QLatin1String("N/A"), Qt::CaseInsensitive) == 0;
}

bool Missing(const QString &value)
{
  return value.isEmpty() || IsNA(value);
}

// Caption "Genre" and value "Drama" give "Genre: Drama\n", so the text ends with a line end once
// any line is written.
void Line(QString &text, const QString &caption, const QString &value)
{
  text += caption + QStringLiteral(": ") + value + QLatin1Char('\n');
}

// The caption stands on its own line after an empty one, with the value below it; a missing value
// writes nothing, not even the caption.
void Block(QString &text, const QString &caption, const QString &value)
{
  if (!Missing(value))
    text += QLatin1Char('\n') + caption + QStringLiteral(": \n") + value + QLatin1Char('\n');
}

}  // namespace

QString Text(const structMetaData &meta)
{
  QString text;
  const bool episode = MetaDisplayText::IsEpisode(meta);
  if (episode) {
    if (!IsNA(meta.sSeason))
      Line(text, Loc::kMetaSeason(), meta.sSeason);
    if (!IsNA(meta.sEpisode))
      Line(text, Loc::kMetaEpisode(), meta.sEpisode);
  }
  // An episode's release date follows the season and episode rule; any other title leaves out an
  // empty one too.
  if (episode ? !IsNA(meta.sReleased) : !Missing(meta.sReleased))
    Line(text, Loc::kMetaReleased(), meta.sReleased);
  for (const auto &[caption, value] : {std::pair{Loc::kMetaAgeRating(), meta.sRated},
                                       std::pair{Loc::kMetaDuration(), meta.sRuntime},
                                       std::pair{Loc::kMetaGenre(), meta.sGenre}})
    if (!Missing(value))
      Line(text, caption, value);
  // Rating "7.8" with votes "12,345" gives "7.8 (12,345 " plus the localized votes word and ")";
  // one missing leaves out the whole line.
  if (!Missing(meta.sImdbRating) && !Missing(meta.sImdbVotes))
    Line(text, Loc::kMetaImdbRating(),
         meta.sImdbRating + QStringLiteral(" (") + meta.sImdbVotes + QLatin1Char(' ') + Loc::kMetaImdbVotes()
           + QLatin1Char(')'));
  Block(text, Loc::kMetaPlot(), meta.sPlot);
  Block(text, Loc::kMetaActors(), meta.sActors);
  Block(text, Loc::kMetaDirector(), meta.sDirector);
  Block(text, Loc::kMetaWriters(), meta.sWriter);
  Block(text, Loc::kMetaAwards(), meta.sAwards);
  Block(text, Loc::kMetaCountry(), meta.sCountry);
  return text;
}

}  // namespace AddToTvMetaText
