// The Search page's metadata side: the one refresh (UpdMetaData) that shows
// the id field's title and the selected result's details or hides them, the
// page's colours, the right panel's painting, and the refresh for a poster
// that has arrived.
#include "search/cntSearch.h"

#include "controls/FocusMoves.h"
#include "search/SearchIdRules.h"
#include "search/cntSearchDetails.h"

#include "state/Globals.h"
#include "state/records/structMetaData.h"
#include "controls/Canvas.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/ListBox.h"
#include "found/SubsFoundModel.h"
#include "title/SubtitleDetailsValues.h"
#include "title/TitleMetaSide.h"
#include "title/TitleSidePaint.h"
#include "util/SingleActionTimer.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The separator line runs this far above the details pane's top, as the
// page reports that top.
constexpr int kSeparatorAbove = 11;

} // namespace

QString cntSearch::MetaKey() const
{
  const QString text = m_txtIMDb->text();
  return SearchIdRules::Accepts(text) ? SearchIdRules::Id7(text) : QString();
}

void cntSearch::UpdMetaData()
{
  if (Globals::bGlbIsClosing)
    return;
  const QString key = MetaKey();
  m_title->ResetColors();
  SetColors();
  UpdPopEpisodes(QString());
  const bool known = !key.isEmpty() && Globals::dicGlbMetaData.contains(key);
  const bool selected = m_subsFound->Count() > 0 && m_subsFound->IsRow(m_lbxSubsFound->ListIndex());
  if (!known && !selected) {
    HideMetaSide();
    return;
  }
  FocusMoves::SetEnabledInPlace(m_cntDetails->btnSaveSubtitle(), true);
  ShowSelectedDetails();
  const std::shared_ptr<structMetaData> meta = Globals::dicGlbMetaData.value(key);
  if (meta)
    m_title->Show(*meta);
  else
    // The record has not arrived: no title lines or text of the title before.
    m_title->ShowNoTitle();
  SetColors();
  RepaintSides();
}

void cntSearch::HideMetaSide()
{
  FocusMoves::SetEnabledInPlace(m_cntDetails->btnSaveSubtitle(), false);
  m_title->ForgetPoster();
  bShowBorder = false;
  m_title->HideTitle();
  m_cntDetails->hide();
  SetColors();
  RepaintSides();
}

void cntSearch::ShowSelectedDetails()
{
  const int row = m_lbxSubsFound->ListIndex();
  if (m_subsFound->Count() < 1 || !m_subsFound->IsRow(row)) {
    m_cntDetails->hide();
    return;
  }
  const SubsFoundRow &shown = m_subsFound->Row(row);
  const std::shared_ptr<structSubList> result = Result(shown.iId);
  if (!result)
    return;
  m_cntDetails->ShowValues(SubtitleDetailsValues::For(*result, QString(), shown.sRelease));
  RepaintSides();
  m_cntDetails->show();
}

void cntSearch::RepaintSides()
{
  m_cvsRightPanel->update();
  m_cvsTopLeftPanel->update();
  // The thumbnail lies on the right panel and shows the poster just taken.
  m_cvsCoverArtThumb->update();
}

void cntSearch::SetColors()
{
  m_cntDetails->SetColors();
  const bool overPoster = Globals::bGlbShowFancyColors && !oCurrentPosterImageBlur.isNull();
  const QColor caption = overPoster ? Globals::cGlbColorWhite : Globals::cGlbColorBlack;
  for (QLabel *label : m_cvsTopLeftPanel->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, caption);
    label->setPalette(palette);
  }
}

void cntSearch::cvsRightPanel_Paint(QPainter &g)
{
  std::optional<int> separator;
  if (bShowBorder && !m_cntDetails->isHidden())
    separator = m_cntDetails->mapTo(this, QPoint()).y() - kSeparatorAbove;
  TitleSidePaint::PaintRightPanel(g, m_cvsRightPanel->size(), *this, separator);
}

void cntSearch::RefreshForPoster()
{
  // Once a cover shows, posters of other titles change nothing here.
  if (Globals::bGlbIsClosing || bCoverShown)
    return;
  SingleActionTimer::CancelCall(this, &cntSearch::UpdMetaData);
  SingleActionTimer::CallLater(kPosterRefreshMs, this, &cntSearch::UpdMetaData);
}
