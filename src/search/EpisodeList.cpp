// The episode popup's row texts and arrow steps.
#include "search/EpisodeList.h"

#include "state/records/structMetaDataEpisodes.h"
#include "util/MethodsTools.h"

namespace EpisodeList {
namespace {

// Pads a positive whole number to at least two digits, and turns anything else into "00": " 7 "
// gives "07", "123" stays "123", and "x" or "-3" gives "00".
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

int Step(const QStringList &tags, int current, int step)
{
  // Starts at the row next to current and stops at either end of the list. With tags ["a","","b"],
  // current 0 and step +1, row 1 is skipped and 2 is returned.
  for (int row = current + step; row >= 0 && row < tags.size(); row += step) {
    if (!tags.at(row).isEmpty())
      return row;
  }
  return current;
}

} // namespace EpisodeList
