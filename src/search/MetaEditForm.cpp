// Loading and saving the metadata editor's pages; see the header.
#include "search/MetaEditForm.h"

#include "search/MetaFieldRules.h"

#include <tuple>

namespace MetaEditForm {
namespace {

const QString kEpisodeKind = QStringLiteral("episode");
const QString kSeriesKind = QStringLiteral("series");

bool isKind(const QString &type, const QString &kind)
{
  return type.compare(kind, Qt::CaseInsensitive) == 0;
}

MetaEditPage loadPage(const structMetaData &record, const QDate &released, bool limitActors)
{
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

// The field takes the shown text only when the user changed it.
void writeChanged(QString &field, const QString &now, const QString &loaded)
{
  if (now != loaded)
    field = now;
}

void saveReleased(structMetaData &record, const MetaEditPage &now, const MetaEditPage &loaded)
{
  const bool changed = now.sReleasedDD != loaded.sReleasedDD || now.iReleasedMM != loaded.iReleasedMM
                       || now.sReleasedYY != loaded.sReleasedYY;
  if (!changed)
    return;
  if (const auto released = MetaFieldRules::ComposeReleased(now.sReleasedDD, now.iReleasedMM, now.sReleasedYY))
    record.sReleased = *released;
}

void savePage(structMetaData &record, const MetaEditPage &now, const MetaEditPage &loaded)
{
  if (now.sTitle != loaded.sTitle)
    record.sTitle = now.sTitle;
  saveReleased(record, now, loaded);
  writeChanged(record.sGenre, now.sGenre, loaded.sGenre);
  writeChanged(record.sActors, now.sActors, loaded.sActors);
  writeChanged(record.sDirector, now.sDirector, loaded.sDirector);
  writeChanged(record.sWriter, now.sWriter, loaded.sWriter);
  writeChanged(record.sPlot, now.sPlot, loaded.sPlot);
}

void saveEpisodeFields(structMetaData &record, const MetaEditValues &now, const MetaEditValues &loaded)
{
  if (now.sEpisodeTitle != loaded.sEpisodeTitle) {
    record.sEpisodeTitle = now.sEpisodeTitle.isEmpty()
                             ? QStringLiteral("Episode #") + now.sSeason + QLatin1Char('.') + now.sEpisode
                             : now.sEpisodeTitle;
  }
  writeChanged(record.sSeason, now.sSeason, loaded.sSeason);
  writeChanged(record.sEpisode, now.sEpisode, loaded.sEpisode);
}

} // namespace

MetaEditValues Load(const structMetaData &record, const QDate &today)
{
  const QDate released = MetaFieldRules::SplitReleased(record.sReleased, today);
  MetaEditValues values;
  values.bEpisode = isKind(record.sType, kEpisodeKind);
  values.episode = loadPage(record, released, true);
  values.movie = loadPage(record, released, false);
  values.sEpisodeTitle = record.sEpisodeTitle.left(MetaFieldRules::kTextLimit);
  values.sSeason = MetaFieldRules::SeasonRule(record.sSeason);
  values.sEpisode = MetaFieldRules::EpisodeMask(record.sEpisode.isEmpty() ? QStringLiteral("0") : record.sEpisode);
  return values;
}

void Save(structMetaData &record, const MetaEditValues &now, const MetaEditValues &loaded)
{
  if (now.bEpisode != loaded.bEpisode) {
    if (now.bEpisode)
      record.sType = kEpisodeKind;
    else if (!isKind(record.sType, kSeriesKind))
      record.sType = QStringLiteral("movie");
  }
  if (now.bEpisode) {
    savePage(record, now.episode, loaded.episode);
    saveEpisodeFields(record, now, loaded);
  } else {
    savePage(record, now.movie, loaded.movie);
  }
}

bool SameAsSource(const structMetaData &copy, const structMetaData &source)
{
  const auto fields = [](const structMetaData &m) {
    return std::tie(m.sActors, m.sDirector, m.sEpisode, m.sEpisodeTitle, m.sGenre, m.sPlot, m.sPosterUrl,
                    m.sReleased, m.sSeason, m.sSeriesPosterUrl, m.sSeriesPosterUrlSquared, m.sTitle, m.sType,
                    m.sWriter, m.sYear);
  };
  return fields(copy) == fields(source);
}

} // namespace MetaEditForm
