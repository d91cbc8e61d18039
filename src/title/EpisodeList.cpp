// The episode popup's row texts and arrow steps.
#include "title/EpisodeList.h"

#include <QComboBox>

#include "state/Globals.h"
#include "state/records/structMetaDataEpisodes.h"
#include "util/MethodsTools.h"

namespace EpisodeList {
namespace {

QString twoDigits(const QString &number)
{
  bool ok = false;
  const qint64 value = number.trimmed().toLongLong(&ok);
  return QStringLiteral("%1").arg(ok && value > 0 ? value : 0, 2, 10, QLatin1Char('0'));
}

} // namespace

QString RowText(const structMetaDataEpisodes &episode)
{
  return QLatin1Char('S') + twoDigits(episode.sSeason) + QLatin1Char('E') + twoDigits(episode.sEpisode)
         + QStringLiteral(" - ") + MethodsTools::EllipsisIt(episode.sTitle, kTitleLength);
}

void Fill(QComboBox *popup, const QString &seriesTitle, const QString &series)
{
  popup->clear();
  popup->addItem(MethodsTools::EllipsisIt(seriesTitle, kTitleLength), series);
  popup->insertSeparator(1);
  for (const std::shared_ptr<structMetaDataEpisodes> &episode : std::as_const(Globals::oGlbMetaDataEpisodes)) {
    if (episode && episode->sSeriesImdb == series)
      popup->addItem(RowText(*episode), episode->sImdb);
  }
}

QStringList SeriesIds(const QString &series)
{
  QStringList ids;
  for (const std::shared_ptr<structMetaDataEpisodes> &episode : std::as_const(Globals::oGlbMetaDataEpisodes)) {
    if (episode && episode->sSeriesImdb == series)
      ids << episode->sImdb;
  }
  ids << series;
  return ids;
}

int Step(const QStringList &tags, int current, int step)
{
  for (int row = current + step; row >= 0 && row < tags.size(); row += step) {
    if (!tags.at(row).isEmpty())
      return row;
  }
  return current;
}

} // namespace EpisodeList
