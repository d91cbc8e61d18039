/*
 * Drives the Download panel's right side from the two list selections. SelectionOf takes a
 * snapshot of the chosen subtitle and video. UpdMetaData then decides what shows and reports which
 * case applied as an Outcome. The title area (m_title) and the details pane share the right
 * canvas, and each change ends with that canvas being repainted.
 */
#include "download/DownloadRightSide.h"

#include "controls/FocusMoves.h"
#include "state/Globals.h"
#include "state/records/structMetaData.h"
#include "state/records/structSubList.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxLabel.h"
#include "title/TitleArtState.h"
#include "title/SubtitleDetailsValues.h"
#include "controls/ListBox.h"
#include "download/DownloadQueueModel.h"
#include "found/SubsFoundModel.h"
#include "download/cntDownload.h"
#include "title/cntDownloadDetails.h"
#include "controls/MethodsExtends.h"

#include <QFileInfo>
#include <QLabel>

// m_title is built over the same state and over the panel's canvas and metadata controls.
DownloadRightSide::DownloadRightSide(TitleArtState &state, const Controls &controls)
  : m_state(state), m_controls(controls),
    m_title(state, {controls.panel, controls.cvsRightPanel, controls.lblMetaData1, controls.lblMetaData2,
                    controls.txtMetaData})
{
}

DownloadRightSide::Selection DownloadRightSide::SelectionOf(const cntDownload &panel)
{
  Selection selection;
  const SubsFoundModel *subs = panel.SubsFoundRows();
  const int subRow = panel.lbxSubsFound()->ListIndex();
  // A subtitle counts as selected only when the found list has rows and the list's index is one of
  // them, so a stale index fails IsRow.
  selection.bSubtitleSelected = subs->Count() > 0 && subs->IsRow(subRow);
  if (selection.bSubtitleSelected) {
    const SubsFoundRow &row = subs->Row(subRow);
    selection.sReleaseText = row.sRelease;
    selection.bHasCandidateId = true;
    selection.iCandidateId = row.iId;
    selection.sImdbKey = row.sImdb;
    // Candidate may come back empty, in which case UpdMetaData skips ShowDetails.
    selection.oCandidate = panel.Candidate(row.iId);
  }
  const DownloadQueueModel *queue = panel.QueueRows();
  const int videoRow = panel.lbxFileDrop()->ListIndex();
  // The video is read on its own. With no queue row selected, the path stays empty, and
  // UpdMetaData then hides everything.
  if (queue->IsRow(videoRow)) {
    selection.sVideoPath = queue->Row(videoRow).sPath;
    selection.sVideoName = queue->Row(videoRow).sName;
  }
  return selection;
}

DownloadRightSide::Outcome DownloadRightSide::UpdMetaData(const Selection &selection)
{
  // Both a subtitle and a video are needed; lacking either, the whole side is cleared.
  if (!selection.bSubtitleSelected || selection.sVideoPath.isEmpty()) {
    HideAll();
    return Outcome::Hidden;
  }
  m_title.ResetColors();
  // When the video file has vanished, only the colours are refreshed. The pane and its buttons
  // keep their previous state.
  if (!QFileInfo::exists(selection.sVideoPath)) {
    m_controls.cntDetails->SetColors();
    return Outcome::VideoMissing;
  }

  cntDownloadDetails *details = m_controls.cntDetails;
  FocusMoves::SetEnabledInPlace(details->btnSaveSubtitle(), true);
  FocusMoves::SetEnabledInPlace(details->btnPlayVideo(), MethodsExtends::fiFileHasDefaultApp(selection.sVideoPath, true));
  if (selection.oCandidate)
    ShowDetails(selection);

  // value() gives a null pointer for a key that is not in the map, so an empty key also takes the
  // NoMetaData branch.
  const std::shared_ptr<structMetaData> meta = Globals::dicGlbMetaData.value(selection.sImdbKey);
  if (!meta) {
    // Nothing is known of this title yet: show none of another title's.
    m_title.ShowNoTitle();
    m_controls.cntDetails->SetColors();
    m_controls.cvsRightPanel->update();
    return Outcome::NoMetaData;
  }
  // In each branch SetColors runs only after m_title has changed, and is followed by a repaint of
  // the canvas.
  m_title.Show(*meta);
  m_controls.cntDetails->SetColors();
  m_controls.cvsRightPanel->update();
  return Outcome::Shown;
}

void DownloadRightSide::ForgetPoster()
{
  m_title.ForgetPoster();
}

void DownloadRightSide::HideAll()
{
  FocusMoves::SetEnabledInPlace(m_controls.cntDetails->btnSaveSubtitle(), false);
  // The poster and the border flag are cleared before the canvas repaint at the end, so the
  // repaint shows neither.
  m_title.ForgetPoster();
  m_state.bShowBorder = false;
  m_title.HideTitle();
  m_controls.cntDetails->hide();
  m_controls.cntDetails->SetColors();
  m_controls.cvsRightPanel->update();
}

void DownloadRightSide::ShowDetails(const Selection &selection)
{
  cntDownloadDetails *d = m_controls.cntDetails;
  const SubtitleDetailsValues::Values v =
      SubtitleDetailsValues::For(*selection.oCandidate, selection.sVideoName, selection.sReleaseText);
  // Both labels carry the video path as their folder tag, and the value label is also turned into
  // a link.
  d->lblYourVideoTxt()->kxFolderItemTag = selection.sVideoPath;
  d->lblYourVideo()->setKxText(v.sYourVideo);
  d->lblYourVideo()->kxFolderItemTag = selection.sVideoPath;
  SubtitleDetailsPane::SetLink(d->lblYourVideo(), true);
  d->ShowValues(v);
  m_controls.cvsRightPanel->update();
  d->show();
}
