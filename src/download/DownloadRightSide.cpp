#include "download/DownloadRightSide.h"

#include "state/Globals.h"
#include "state/records/structMetaData.h"
#include "state/records/structSubList.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxLabel.h"
#include "title/TitleArtState.h"
#include "title/DownloadDetailsValues.h"
#include "controls/ListBox.h"
#include "download/DownloadQueueModel.h"
#include "title/MetaDisplayText.h"
#include "found/SubsFoundModel.h"
#include "download/cntDownload.h"
#include "title/cntDownloadDetails.h"
#include "helpers/MetaParser.h"
#include "controls/MethodsExtends.h"
#include "util/structCoverArt.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// The title lines start this far right of the right panel's left edge, just
// right of the cover thumbnail, and end this far from the panel's right edge.
constexpr int kTitleInset = 166;
constexpr int kTitleRightMargin = 16;
constexpr int kTextOutdent = 5;

void setLink(KxLabel *label, bool link)
{
  label->kxMouseCursor = QCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
  label->kxMouseCursorOnText = link;
  label->setKxBold(link);
}

void setText(QAbstractScrollArea *area, const QString &text)
{
  if (auto *edit = qobject_cast<QTextEdit *>(area))
    edit->setPlainText(text);
  else if (auto *plain = qobject_cast<QPlainTextEdit *>(area))
    plain->setPlainText(text);
}

void setTextColor(QWidget *area, const QColor &color)
{
  QPalette palette = area->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Text, color);
  area->setPalette(palette);
}

} // namespace

DownloadRightSide::DownloadRightSide(TitleArtState &state, const Controls &controls)
  : m_state(state), m_controls(controls)
{
}

DownloadRightSide::Selection DownloadRightSide::SelectionOf(const cntDownload &panel)
{
  Selection selection;
  const SubsFoundModel *subs = panel.SubsFoundRows();
  const int subRow = panel.lbxSubsFound()->ListIndex();
  selection.bSubtitleSelected = subs->Count() > 0 && subs->IsRow(subRow);
  if (selection.bSubtitleSelected) {
    const SubsFoundRow &row = subs->Row(subRow);
    selection.sReleaseText = row.sRelease;
    selection.bHasCandidateId = true;
    selection.iCandidateId = row.iId;
    selection.sImdbKey = row.sImdb;
    selection.oCandidate = panel.Candidate(row.iId);
  }
  const DownloadQueueModel *queue = panel.QueueRows();
  const int videoRow = panel.lbxFileDrop()->ListIndex();
  if (queue->IsRow(videoRow)) {
    selection.sVideoPath = queue->Row(videoRow).sPath;
    selection.sVideoName = queue->Row(videoRow).sName;
  }
  return selection;
}

DownloadRightSide::Outcome DownloadRightSide::UpdMetaData(const Selection &selection)
{
  if (!selection.bSubtitleSelected || selection.sVideoPath.isEmpty()) {
    HideAll();
    return Outcome::Hidden;
  }
  ResetColors();
  if (!QFileInfo::exists(selection.sVideoPath)) {
    m_controls.cntDetails->SetColors();
    return Outcome::VideoMissing;
  }

  cntDownloadDetails *details = m_controls.cntDetails;
  details->btnSaveSubtitle()->setEnabled(true);
  details->btnPlayVideo()->setEnabled(MethodsExtends::fiFileHasDefaultApp(selection.sVideoPath, true));
  if (selection.oCandidate)
    ShowDetails(selection);

  const std::shared_ptr<structMetaData> meta = Globals::dicGlbMetaData.value(selection.sImdbKey);
  if (!meta) {
    // Nothing is known of this title yet: show none of another title's.
    for (QWidget *control : {static_cast<QWidget *>(m_controls.lblMetaData1),
                             static_cast<QWidget *>(m_controls.lblMetaData2),
                             static_cast<QWidget *>(m_controls.txtMetaData)})
      control->hide();
    ForgetPoster();
    m_state.bShowBorder = false;
    m_controls.cntDetails->SetColors();
    m_controls.cvsRightPanel->update();
    return Outcome::NoMetaData;
  }
  ShowMetaData(*meta);
  return Outcome::Shown;
}

void DownloadRightSide::ForgetPoster()
{
  m_state.oCurrentPosterImage = QImage();
  m_state.oCurrentPosterImageBlur = QImage();
  m_state.bCoverShown = false;
}

void DownloadRightSide::HideAll()
{
  m_controls.cntDetails->btnSaveSubtitle()->setEnabled(false);
  ForgetPoster();
  m_state.bShowBorder = false;
  m_controls.lblMetaData1->hide();
  m_controls.lblMetaData2->hide();
  m_controls.txtMetaData->hide();
  m_controls.cntDetails->hide();
  m_controls.cntDetails->SetColors();
  m_controls.cvsRightPanel->update();
}

void DownloadRightSide::ResetColors()
{
  m_state.cArtTextColor1 = Globals::cGlbColorBlack;
  m_state.cArtTextColor2 = Globals::cGlbColorGreyLight3;
  m_state.cArtTextColor3 = Globals::cGlbColorGreyDark1;
  m_state.cArtTextColor4 = Globals::cGlbColorGreyDark1;
  m_state.cBorderColor = Globals::cGlbColorGreyLight;
}

void DownloadRightSide::ShowDetails(const Selection &selection)
{
  cntDownloadDetails *d = m_controls.cntDetails;
  const DownloadDetailsValues::Values v =
      DownloadDetailsValues::For(*selection.oCandidate, selection.sVideoName, selection.sReleaseText);
  d->lblYourVideoTxt()->kxFolderItemTag = selection.sVideoPath;
  d->lblYourVideo()->setKxText(v.sYourVideo);
  d->lblYourVideo()->kxFolderItemTag = selection.sVideoPath;
  setLink(d->lblYourVideo(), true);
  d->lblSubtitleFound()->setKxText(v.sSubtitleFound);
  d->lblSubtitleSavedAs()->setKxText(v.sSubtitleSavedAs);
  d->lblSubtitleSavedAs()->kxFolderItemTag = v.sSavedFile;
  d->lblSubtitleSavedAsTxt()->kxFolderItemTag = v.sSavedFile;
  setLink(d->lblSubtitleSavedAs(), !v.sSavedFile.isEmpty());
  d->lblBestMatch()->setText(v.sBestMatch);
  d->lblLanguage()->setText(v.sLanguage);
  d->lblHearingImpaired()->setText(v.sHearingImpaired);
  d->lblImdbId()->setKxText(v.sImdbId);
  setLink(d->lblImdbId(), true);
  d->lblUploaderRank()->setText(v.sUploaderRank);
  d->lblDownLoads()->setText(v.sDownLoads);
  m_controls.cvsRightPanel->update();
  d->show();
}

void DownloadRightSide::ShowMetaData(const structMetaData &meta)
{
  TakeCover(meta);
  PlaceMetaControls();
  m_state.bShowBorder = true;
  m_controls.lblMetaData1->setKxText(meta.sTitle);
  m_controls.lblMetaData2->setKxText(MetaDisplayText::SecondTitleLine(meta));
  setText(m_controls.txtMetaData, MetaDisplayText::Text(meta));
  m_controls.cntDetails->SetColors();
  m_controls.cvsRightPanel->update();
}

void DownloadRightSide::TakeCover(const structMetaData &meta)
{
  const std::shared_ptr<structCoverArt> art = Globals::dicGlbCoverArt.value(MetaParser::PosterOf(meta));
  if (!art) {
    ForgetPoster();
    return;
  }
  // The same picture stays untouched, so a repeated refresh changes nothing.
  if (m_state.oCurrentPosterImage.isNull()
      || m_state.oCurrentPosterImage.cacheKey() != art->oPosterImageShadow.cacheKey()) {
    m_state.oCurrentPosterImage = art->oPosterImageShadow;
    m_state.oCurrentPosterImageBlur = art->oPosterImageBlur;
    m_state.bCoverShown = true;
  }
  if (Globals::bGlbShowFancyColors) {
    m_state.cArtTextColor1 = art->cColor1;
    m_state.cArtTextColor2 = art->cColor2;
    m_state.cArtTextColor3 = art->cColor3;
    m_state.cArtTextColor4 = art->cColor2;
    m_state.cBorderColor = art->cColor4;
  }
}

// The title lines and the text fill the width right of the thumbnail; their
// tops and heights stay.
void DownloadRightSide::PlaceMetaControls()
{
  QWidget *panel = m_controls.panel;
  const auto panelX = [panel](const QWidget *w) { return w == panel ? 0 : w->mapTo(panel, QPoint(0, 0)).x(); };
  const auto place = [&](QWidget *control, int left, int width) {
    control->setGeometry(left - panelX(control->parentWidget()), control->y(), width, control->height());
  };
  const int left = panelX(m_controls.cvsRightPanel) + kTitleInset;
  const int width = panel->width() - left - kTitleRightMargin;
  place(m_controls.lblMetaData1, left, width);
  m_controls.lblMetaData1->setKxTextColor(m_state.cArtTextColor1);
  m_controls.lblMetaData1->show();
  place(m_controls.lblMetaData2, left, width);
  m_controls.lblMetaData2->setKxTextColor(m_state.cArtTextColor2);
  m_controls.lblMetaData2->show();
  place(m_controls.txtMetaData, left - kTextOutdent, width + kTextOutdent);
  setTextColor(m_controls.txtMetaData, m_state.cArtTextColor3);
  m_controls.txtMetaData->show();
}
