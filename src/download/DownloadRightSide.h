// The refresh of the Download panel's right side (the panel's UpdMetaData):
// from the selected video and subtitle it fills the details pane, the two
// title lines, the metadata text and the cover state, or hides them when
// nothing is selected.
//
// The panel describes its selection in a Selection and calls
//
//   switch (oRightSide->UpdMetaData(selection)) {
//   case DownloadRightSide::Outcome::VideoMissing:   // the video is gone
//     RemoveFileDropItem(selection.sVideoPath);
//     UpdMetaData();
//   ...
//
// A title whose metadata has not arrived yet shows no metadata and no
// cover: the side never keeps another title's text or poster for it.
#pragma once

#include "title/TitleMetaSide.h"

#include <QString>

#include <memory>

class KxLabel;
class cntDownload;
class QAbstractScrollArea;
class QWidget;
class cntDownloadDetails;
struct TitleArtState;
struct structMetaData;
struct structSubList;

class DownloadRightSide
{
public:
  // The panel's controls of the right side.
  struct Controls
  {
    QWidget *panel = nullptr;          // the Download panel
    QWidget *cvsRightPanel = nullptr;  // the canvas behind the right side
    KxLabel *lblMetaData1 = nullptr;
    KxLabel *lblMetaData2 = nullptr;
    QAbstractScrollArea *txtMetaData = nullptr;  // QTextEdit or QPlainTextEdit
    cntDownloadDetails *cntDetails = nullptr;
  };

  // What is selected in the panel's two lists.
  struct Selection
  {
    bool bSubtitleSelected = false;  // the subtitles list has a selected row
    QString sReleaseText;            // its column 0 text
    bool bHasCandidateId = false;    // its column 0 tag holds a candidate id
    qint64 iCandidateId = 0;
    QString sImdbKey;                // its column 2 tag: the 7-digit IMDb id
    QString sVideoPath;              // the selected queue row's video
    QString sVideoName;              // its column 0 text
    // The candidate with that id (the first in the panel's list); null: none.
    std::shared_ptr<const structSubList> oCandidate;
  };

  enum class Outcome {
    Hidden,        // nothing selected: the side is hidden
    VideoMissing,  // the selected video is gone from disk: the caller removes it
    NoMetaData,    // the details are shown; the title's metadata is not known yet
    Shown          // details, metadata and (when cached) the cover are shown
  };

  DownloadRightSide(TitleArtState &state, const Controls &controls);

  // The selection of the Download panel's lists.
  static Selection SelectionOf(const cntDownload &panel);

  Outcome UpdMetaData(const Selection &selection);

  // Forgets the cover: no pictures, no cover shown.
  void ForgetPoster();

private:
  void HideAll();
  void ShowDetails(const Selection &selection);

  TitleArtState &m_state;
  Controls m_controls;
  TitleMetaSide m_title;
};
