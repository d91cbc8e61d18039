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
#include "found/SubsFoundModel.h"
#include "download/cntDownload.h"
#include "title/cntDownloadDetails.h"
#include "controls/MethodsExtends.h"

#include <QFileInfo>
#include <QLabel>

namespace {

void setLink(KxLabel *label, bool link)
{
  label->kxMouseCursor = QCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
  label->kxMouseCursorOnText = link;
  label->setKxBold(link);
}

} // namespace

DownloadRightSide::DownloadRightSide(TitleArtState &state, const Controls &controls)
  : m_controls(controls),
    m_metaSide(state, {controls.panel, controls.cvsRightPanel, controls.lblMetaData1, controls.lblMetaData2,
                       controls.txtMetaData})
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
    m_metaSide.HideMetaData();
    m_controls.cntDetails->SetColors();
    m_controls.cvsRightPanel->update();
    return Outcome::NoMetaData;
  }
  ShowMetaData(*meta);
  return Outcome::Shown;
}

void DownloadRightSide::ForgetPoster()
{
  m_metaSide.ForgetPoster();
}

void DownloadRightSide::HideAll()
{
  m_controls.cntDetails->btnSaveSubtitle()->setEnabled(false);
  m_metaSide.HideMetaData();
  m_controls.cntDetails->hide();
  m_controls.cntDetails->SetColors();
  m_controls.cvsRightPanel->update();
}

void DownloadRightSide::ResetColors()
{
  m_metaSide.ResetColors();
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
  m_metaSide.ShowMetaData(meta);
  m_controls.cntDetails->SetColors();
  m_controls.cvsRightPanel->update();
}
