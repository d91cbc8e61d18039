// Loading and saving the metadata editor's pages; see the header.
#include "search/MetaEditForm.h"

#include "search/MetaFieldRules.h"

#include <tuple>

namespace MetaEditForm {
namespace {

const QString kEpisodeKind = QStringLiteral("episode");
const QString kSeriesKind = QStringLiteral("series");

// Kinds are compared without case, so a record typed "Episode" also chooses the episode page.
bool isKind(const QString &type, const QString &kind)
{
  return type.compare(kind, Qt::CaseInsensitive) == 0;
}

MetaEditPage loadPage(const structMetaData &record, const QDate &released, bool limitActors)
{
  // Both pages get the same title, date and texts, but only the episode page cuts the actors to
  // kTextLimit. The month row is the month minus one, so March gives row 2.
  MetaEditPage page;
  page.sTitle = record.sTitle.left(MetaFieldRules::kTextLimit);
  page.sReleasedDD = QString::number(released.day());
  page.iReleasedMM = released.month() - 1;
  page.sReleasedYY = QString::number(released.year());
  page.sGenre = record.sGenre.left(MetaFieldRules::kTextLimit);
  page.sActors = limitActors ? record.sActors.left(MetaFieldRules::kTextLimit) : record.sActors;
  page.sDirector = record.sDirector.left(MetaFieldRules::kTextLimit);
  page.sWriter = record.sWriter.left(MetaFieldRules::kTextLimit);
  page.sPlot = record.sPlot.left(MetaFieldRules::kPlotLimit);
  return page;
}

// The shown text; the record's text as it was loaded while the control still
// shows what loading set (the same text, unless the field could not show it).
QString shownOr(const QString &now, const QString &loaded, const QString &loadedFrom)
{
  // For example, a 300-character title loads as its first 255 characters. If the field still shows
  // exactly those at save time, the record keeps all 300; any edit is written as shown.
  return now == loaded ? loadedFrom : now;
}

bool sameDate(const MetaEditPage &now, const MetaEditPage &loaded)
{
  return now.sReleasedDD == loaded.sReleasedDD && now.iReleasedMM == loaded.iReleasedMM
         && now.sReleasedYY == loaded.sReleasedYY;
}

// Today's date stands in for a record that holds none; left as it is, the
// record keeps its text. A year the list cannot show (before its first) is
// the record's own, kept with an edited day or month rather than dropping
// the edit. A date without a month or a year is not composed.
void saveReleased(structMetaData &record, const MetaEditPage &now, const MetaEditPage &loaded,
                  const structMetaData &loadedFrom)
{
  // A text that names no date showed today, and if it is left alone the record keeps its text,
  // such as "N/A". A real date is always recomposed, so an untouched "05 Mar 2019" is written "5
  // Mar 2019".
  const std::optional<QDate> stored = MetaFieldRules::ReadReleased(loadedFrom.sReleased);
  if (sameDate(now, loaded) && !stored) {
    record.sReleased = loadedFrom.sReleased;
    return;
  }
  // An empty year row (a stored year before 1920) borrows the stored year: "5 Mar 1910" with the
  // day edited to 7 gives "7 Mar 1910". When ComposeReleased gives none, record.sReleased is left
  // as it is.
  const QString year = now.sReleasedYY.isEmpty() && stored ? QString::number(stored->year()) : now.sReleasedYY;
  if (const auto released = MetaFieldRules::ComposeReleased(now.sReleasedDD, now.iReleasedMM, year))
    record.sReleased = *released;
}

void saveTexts(structMetaData &record, const MetaEditPage &now, const MetaEditPage &loaded,
               const structMetaData &loadedFrom)
{
  record.sGenre = shownOr(now.sGenre, loaded.sGenre, loadedFrom.sGenre);
  record.sActors = shownOr(now.sActors, loaded.sActors, loadedFrom.sActors);
  record.sDirector = shownOr(now.sDirector, loaded.sDirector, loadedFrom.sDirector);
  record.sWriter = shownOr(now.sWriter, loaded.sWriter, loadedFrom.sWriter);
  record.sPlot = shownOr(now.sPlot, loaded.sPlot, loadedFrom.sPlot);
}

void saveEpisodePage(structMetaData &record, const MetaEditValues &now, const MetaEditValues &loaded,
                     const structMetaData &loadedFrom)
{
  record.sType = kEpisodeKind;
  record.sTitle = shownOr(now.episode.sTitle, loaded.episode.sTitle, loadedFrom.sTitle);
  // An empty episode title is built from the shown season and episode texts, so season "2" and
  // episode "5" give "Episode #2.5". A non-empty title follows the shownOr rule.
  record.sEpisodeTitle = now.sEpisodeTitle.isEmpty()
                           ? QStringLiteral("Episode #") + now.sSeason + QLatin1Char('.') + now.sEpisode
                           : shownOr(now.sEpisodeTitle, loaded.sEpisodeTitle, loadedFrom.sEpisodeTitle);
  // An empty season was shown as "1" by SeasonRule. If it is left at "1", shownOr writes the
  // record's empty text back.
  record.sSeason = shownOr(now.sSeason, loaded.sSeason, loadedFrom.sSeason);
  record.sEpisode = shownOr(now.sEpisode, loaded.sEpisode, loadedFrom.sEpisode);
  saveReleased(record, now.episode, loaded.episode, loadedFrom);
  saveTexts(record, now.episode, loaded.episode, loadedFrom);
}

void saveMoviePage(structMetaData &record, const MetaEditValues &now, const MetaEditValues &loaded,
                   const structMetaData &loadedFrom)
{
  // A series record keeps its kind on the movie page; any other kind, including episode, becomes
  // "movie".
  if (!isKind(record.sType, kSeriesKind))
    record.sType = QStringLiteral("movie");
  record.sTitle = shownOr(now.movie.sTitle, loaded.movie.sTitle, loadedFrom.sTitle);
  saveReleased(record, now.movie, loaded.movie, loadedFrom);
  saveTexts(record, now.movie, loaded.movie, loadedFrom);
}

} // namespace

MetaEditValues Load(const structMetaData &record, const QDate &today)
{
  // The date is split once and shared by both pages.
  const QDate released = MetaFieldRules::SplitReleased(record.sReleased, today);
  MetaEditValues values;
  values.bEpisode = isKind(record.sType, kEpisodeKind);
  values.episode = loadPage(record, released, true);
  values.movie = loadPage(record, released, false);
  values.sEpisodeTitle = record.sEpisodeTitle.left(MetaFieldRules::kTextLimit);
  values.sSeason = MetaFieldRules::SeasonRule(record.sSeason);
  // An empty episode is masked as "0". The mask keeps at most three leading digits, so "1234"
  // shows "123" and "x" shows an empty text.
  values.sEpisode = MetaFieldRules::EpisodeMask(record.sEpisode.isEmpty() ? QStringLiteral("0") : record.sEpisode);
  return values;
}

void Save(structMetaData &record, const MetaEditValues &now, const MetaEditValues &loaded,
          const structMetaData &loadedFrom)
{
  // Only the chosen page is written; edits on the other page are dropped.
  if (now.bEpisode)
    saveEpisodePage(record, now, loaded, loadedFrom);
  else
    saveMoviePage(record, now, loaded, loadedFrom);
}

bool SameAsSource(const structMetaData &copy, const structMetaData &source)
{
  const auto fields = [](const structMetaData &m) {
    // The fields are compared in order through QString equality. Fields outside this list, such as
    // sImdbID, do not count.
    return std::tie(m.sActors, m.sDirector, m.sEpisode, m.sEpisodeTitle, m.sGenre, m.sPlot, m.sPosterUrl,
                    m.sReleased, m.sSeason, m.sSeriesPosterUrl, m.sSeriesPosterUrlSquared, m.sTitle, m.sType,
                    m.sWriter, m.sYear);
  };
  return fields(copy) == fields(source);
}

} // namespace MetaEditForm
