// The Sync page's details of the selected file: shown for a loaded file
// (with or without its video, or being analysed), hidden otherwise, with
// the subtitle's and video's names and the state of the analysis. The
// preview, the poster and the shift fill the rest once they are built.
#include "sync/cntSync.h"

#include "sync/SyncPreviewModel.h"
#include "sync/SyncQueueModel.h"

#include "state/Globals.h"
#include "util/MethodsTools.h"
#include "controls/Canvas.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "i18n/Loc.h"

#include <QFileInfo>
#include <QPushButton>

void cntSync::ClrSyncDetails()
{
  for (KxLabel *label : {m_lblSubtitle, m_lblVideo}) {
    label->setKxText(Loc::kGenNotApplicableAbbreviation());
    label->setKxBold(false);
    label->kxFolderItemTag.clear();
    label->setToolTip(QString());
  }
  m_btnSelectVideo->setText(Loc::kGenSelect() + QStringLiteral("..."));
}

void cntSync::SetColors()
{
  for (KxLabel *label : {m_lblSubtitle, m_lblVideo, m_lblAnalyzeResult})
    label->setKxTextColor(cArtTextColor1);
  for (KxLabel *label : {m_lblSubtitleTxt, m_lblVideoTxt})
    label->setKxTextColor(cArtTextColor4);
}

void cntSync::UpdSyncDetails()
{
  ClrSyncDetails();
  cArtTextColor1 = Globals::cGlbColorBlack;
  cArtTextColor4 = Globals::cGlbColorGreyDark1;
  cBorderColor = Globals::cGlbColorGreyLight;
  oCurrentPosterImageBlur = QImage();
  const std::shared_ptr<structSyncSubs> record = SelectedRecord();
  const bool shown = record
                     && (record->iStatus == SyncQueueModel::kLoaded || record->iStatus == SyncQueueModel::kLoadedWithVideo
                         || record->iStatus == SyncQueueModel::kAnalysing);
  m_cvsRightContainer->setVisible(shown);
  if (!shown)
    return;
  m_lblSubtitle->setKxText(QFileInfo(record->fiSubFile).fileName());
  m_lblSubtitle->kxFolderItemTag = record->fiSubFile;
  if (!record->fiVidFile.isEmpty()) {
    m_lblVideo->setKxText(QFileInfo(record->fiVidFile).fileName());
    m_lblVideo->kxFolderItemTag = record->fiVidFile;
  }
  m_btnCalcShift->setEnabled(!record->fiVidFile.isEmpty() && record->iStatus != SyncQueueModel::kAnalysing);
  if (record->iStatus == SyncQueueModel::kAnalysing) {
    m_lblAnalyzeResult->setKxItalic(true);
    m_lblAnalyzeResult->setKxBold(false);
    m_lblAnalyzeResult->setKxText(Loc::kSyncAnalyzingVideo() + QStringLiteral("... (")
                                  + MethodsTools::FormatByteCount(quint64(QFileInfo(record->fiVidFile).size()))
                                  + QStringLiteral(")"));
  } else {
    m_lblAnalyzeResult->setKxItalic(false);
    m_lblAnalyzeResult->setKxBold(true);
    m_lblAnalyzeResult->setKxText(record->sAutoCalculated.isEmpty() ? Loc::kGenNotApplicableAbbreviation()
                                                                     : record->sAutoCalculated);
    PresetSuggestion(record->sAutoCalculated);
  }
  SetColors();
}
