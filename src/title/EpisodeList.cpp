// The episode popup's row texts and arrow steps.
#include "title/EpisodeList.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>

#include <algorithm>

#include "controls/CaptionedCombo.h"
#include "helpers/HelperAnswer.h"
#include "state/Globals.h"
#include "state/records/structMetaDataEpisodes.h"
#include "util/MethodsTools.h"

namespace EpisodeList {
namespace {

// The text's leading number with at least two digits: "5a" reads 05, a
// text that starts with no number ("N/A", "") 00.
QString twoDigits(const QString &number)
{
  // Clamping to ±1e15 keeps qRound64 inside the qint64 range for any leading number. "5a" reads 5
  // and becomes "05"; "N/A" reads 0 and becomes "00".
  const qint64 value = qRound64(std::clamp(HelperAnswer::LeadingNumber(number), -1e15, 1e15));
  // Only the magnitude is padded and the sign is put in front afterwards, so -3 reads "-03".
  const QString digits = QStringLiteral("%1").arg(qAbs(value), 2, 10, QLatin1Char('0'));
  return value < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace

QString RowText(const structMetaDataEpisodes &episode)
{
  // Season "1", episode "2", title "Pilot" give "S01E02 - Pilot"; titles longer than kTitleLength
  // end in "...".
  return QLatin1Char('S') + twoDigits(episode.sSeason) + QLatin1Char('E') + twoDigits(episode.sEpisode)
         + QStringLiteral(" - ") + MethodsTools::EllipsisIt(episode.sTitle, kTitleLength);
}

void Fill(QComboBox *popup, const QString &seriesTitle, const QString &series,
          const std::function<bool(const QString &tag)> &isChosen)
{
  // The series row always comes first with the series id as its tag; the separator sits in row 1.
  QList<CaptionedCombo::Row> rows{{MethodsTools::EllipsisIt(seriesTitle, kTitleLength), series},
                                  CaptionedCombo::Separator()};
  // Null entries in the global list are skipped, and so are episodes of other series.
  for (const std::shared_ptr<structMetaDataEpisodes> &episode : std::as_const(Globals::oGlbMetaDataEpisodes)) {
    if (episode && episode->sSeriesImdb == series)
      rows << CaptionedCombo::Row{RowText(*episode), episode->sImdb};
  }
  int chosen = -1;
  // Only the first row whose tag isChosen accepts is chosen; the loop stops there. The separator
  // hands isChosen its tag read as text.
  for (int row = 0; row < rows.size() && chosen < 0; ++row) {
    if (isChosen(rows.at(row).vTag.toString()))
      chosen = row;
  }
  // A chosen value of -1 passes "no row chosen".
  CaptionedCombo::SetRows(popup, rows, chosen);
}

void WidenOpenedList(QComboBox *popup)
{
  QAbstractItemView *list = popup->view();
  // sizeHintForColumn gives the widest row of the shown column; an empty popup skips the query and
  // counts as 0.
  const int rows = popup->count() > 0 ? list->sizeHintForColumn(popup->modelColumn()) : 0;
  const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  // Rows 300 wide with a 16-pixel scroll bar and a 1-pixel frame give a minimum of 318; with no
  // rows the minimum goes back to 0.
  list->setMinimumWidth(rows > 0 ? rows + scrollBar + 2 * list->frameWidth() : 0);
}

QStringList SeriesIds(const QString &series)
{
  QStringList ids;
  for (const std::shared_ptr<structMetaDataEpisodes> &episode : std::as_const(Globals::oGlbMetaDataEpisodes)) {
    if (episode && episode->sSeriesImdb == series)
      ids << episode->sImdb;
  }
  // The series id comes last, after its episodes in list order.
  ids << series;
  return ids;
}

int Step(const QStringList &tags, int current, int step)
{
  // With tags ["tt1", "", "tt2"], current 0 and step +1, row 1 is skipped for its empty tag and
  // row 2 is returned; step -1 from row 0 leaves the list at once and returns 0.
  for (int row = current + step; row >= 0 && row < tags.size(); row += step) {
    if (!tags.at(row).isEmpty())
      return row;
  }
  return current;
}

} // namespace EpisodeList
