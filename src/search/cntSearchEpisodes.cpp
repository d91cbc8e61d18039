// The Search page's episode popup: the series of the title shown with its
// known episodes, the arrows that step through them, and the metadata of
// every episode asked for ahead when the user reaches for the popup.
#include "search/cntSearch.h"

#include "controls/CaptionedCombo.h"
#include "controls/FocusMoves.h"
#include "title/TitleSuggestionList.h"

#include "title/EpisodeList.h"
#include "controls/Canvas.h"
#include "search/SearchIdRules.h"

#include "state/Globals.h"
#include "state/TitleCaches.h"
#include "state/records/structMetaData.h"
#include "state/records/structMetaDataEpisodes.h"
#include "pages/PageHost.h"
#include "util/MethodsTools.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace {

// The series of a record; empty for a title that belongs to none.
QString seriesOf(const structMetaData &meta)
{
  // A record whose sSeriesID equals this literal maps to an empty string. Callers read that as "no
  // series" and clear the popup or skip preloading.
  return meta.sSeriesID == QLatin1String("0000000") ? QString() : meta.sSeriesID;
}

// Tags compare in the 7-digit form, as the caches keep ids.
bool sameId(const QString &a, const QString &b)
{
  // An empty id on either side never matches, not even another empty one. Both ids go through Id7
  // first, so two spellings of one id compare equal.
  return !a.isEmpty() && !b.isEmpty() && SearchIdRules::Id7(a) == SearchIdRules::Id7(b);
}

} // namespace

void cntSearch::ConnectEpisodes()
{
  connect(m_popEpisodes, &QComboBox::currentIndexChanged, this, &cntSearch::popEpisodes_Change);
  const QList<QToolButton *> arrows = m_arrEpisodes->findChildren<QToolButton *>();
  for (QToolButton *arrow : arrows) {
    // An up arrow steps -1; any other arrow type steps +1.
    const int step = arrow->arrowType() == Qt::UpArrow ? -1 : 1;
    connect(arrow, &QToolButton::clicked, this, [this, step] { arrEpisodes_Step(step); });
  }
  m_popEpisodes->installEventFilter(this);
  m_arrEpisodes->installEventFilter(this);
  // The stored series id is passed on, so the rebuild test in UpdPopEpisodes passes for that
  // series even when the popup already holds the current title.
  connect(TitleCaches::instance(), &TitleCaches::EpisodesStored, this, [this](const QString &seriesId) {
    // A finished series list rebuilds the popup while this page shows.
    if (!Globals::bGlbIsClosing && (!Host() || Host()->ShownPage() == PageId::Search))
      UpdPopEpisodes(seriesId);
  });
}

void cntSearch::UpdPopEpisodes(const QString &seriesImdb)
{
  const QString id = MetaKey();
  const std::shared_ptr<structMetaData> meta = Globals::dicGlbMetaData.value(id);
  // With no accepted id, or no cached record for it, the popup keeps its rows and enabled state.
  if (id.isEmpty() || !meta)
    return;
  const QString series = seriesOf(*meta);
  if (series.isEmpty()) {
    // The flag makes popEpisodes_Change ignore the index changes that refilling causes, so they
    // never write a tag into the id field.
    bPopEpisodesIsFilling = true;
    CaptionedCombo::SetRows(m_popEpisodes, {}, -1);
    bPopEpisodesIsFilling = false;
    EpisodeList::WidenOpenedList(m_popEpisodes);
    FocusMoves::SetEnabledInPlace(m_popEpisodes, false);
    FocusMoves::SetEnabledInPlace(m_arrEpisodes, false);
    return;
  }
  // Rows are rebuilt when the caller names this series, when the popup is empty, or when the first
  // row's tag is not the current id. UpdMetaData passes an empty string, so only the last two
  // apply there.
  const bool rebuild = seriesImdb == series || m_popEpisodes->count() == 0
                       || !sameId(m_popEpisodes->itemData(0).toString(), id);
  if (!rebuild)
    return;
  bPopEpisodesIsFilling = true;
  // The predicate lets Fill find the current title's tag by comparing it with sameId.
  EpisodeList::Fill(m_popEpisodes, meta->sTitle, series, [&id](const QString &tag) { return sameId(tag, id); });
  bPopEpisodesIsFilling = false;
  EpisodeList::WidenOpenedList(m_popEpisodes);
  // Only three or more rows enable the popup and arrows. With fewer rows, the enabled state is
  // left as it was.
  if (m_popEpisodes->count() >= 3) {
    FocusMoves::SetEnabledInPlace(m_popEpisodes, true);
    FocusMoves::SetEnabledInPlace(m_arrEpisodes, true);
  }
}

void cntSearch::PreloadEpisodes()
{
  if (!m_popEpisodes->isEnabled())
    return;
  const std::shared_ptr<structMetaData> meta = Globals::dicGlbMetaData.value(MetaKey());
  const QString series = meta ? seriesOf(*meta) : QString();
  if (series.isEmpty())
    return;
  for (const QString &id : EpisodeList::SeriesIds(series)) {
    // Ids that are already cached, already queued, the no-series literal or not all digits are
    // skipped, so each id is queued at most once.
    if (Globals::dicGlbMetaData.contains(id) || dicMetaRequestsQ.contains(id) || id == QLatin1String("0000000")
        || !SearchIdRules::IsDigits(id))
      continue;
    dicMetaRequestsQ.insert(id, false);
    // Starting an active QTimer restarts it, so each newly queued id delays the next ProcFileDrop
    // tick that drains the queue.
    tmrProcessGetInfo()->start();
  }
}

void cntSearch::popEpisodes_Change()
{
  const int row = m_popEpisodes->currentIndex();
  // Nothing is written while the popup is being refilled or when its index is -1 after clearing.
  if (bPopEpisodesIsFilling || row < 0)
    return;
  const QString tag = m_popEpisodes->itemData(row).toString();
  if (!tag.isEmpty())
    m_txtIMDb->setText(tag);
}

// The suggestion list closes first. Step picks the next row from all tags; if that row differs,
// setCurrentIndex fires popEpisodes_Change, which writes its tag into the id field.
void cntSearch::arrEpisodes_Step(int step)
{
  CloseSuggestions();
  const int current = m_popEpisodes->currentIndex();
  if (current < 0)
    return;
  QStringList tags;
  for (int row = 0; row < m_popEpisodes->count(); ++row)
    tags << m_popEpisodes->itemData(row).toString();
  const int next = EpisodeList::Step(tags, current, step);
  if (next != current)
    m_popEpisodes->setCurrentIndex(next);
}

void cntSearch::CloseSuggestions()
{
  m_suggest->bKeepLbxIMDbSearchOpen = false;
  m_suggest->ShowList(false);
}

// When the user reaches for the popup, the suggestion list closes and the metadata of the series'
// episodes is queued, so those rows can be filled in before they are picked.
void cntSearch::popEpisodes_Reach()
{
  CloseSuggestions();
  PreloadEpisodes();
}
