// The details pane of the Download panel: the selected video and subtitle as
// nine rows of caption and value (video file, then the eight rows of the
// subtitle found that every details pane has) with the buttons "Save
// Subtitle" and "Play Video". The values, links and buttons are filled by
// the panel's refresh (DownloadRightSide); the pane itself handles the
// links, the tooltips and the buttons.
//
//   auto *details = new cntDownloadDetails(cvsRightPanel);
//   details->SetArtState(&artState);          // colours for SetColors
//   connect(details, &cntDownloadDetails::SaveSubtitle, panel, &cntDownload::ShellLaunchGet);
#pragma once

#include "title/SubtitleDetailsPane.h"

class cntDownloadDetails : public SubtitleDetailsPane
{
  Q_OBJECT

public:
  static constexpr int kDesignWidth = 534;
  static constexpr int kDesignHeight = 192;

  explicit cntDownloadDetails(QWidget *parent = nullptr);

  // The shared rows and the video row.
  void SetColors() override;

  KxAutoSizeButton *btnPlayVideo() const { return m_btnPlayVideo; }
  KxLabel *lblYourVideo() const { return m_lblYourVideo; }
  KxLabel *lblYourVideoTxt() const { return m_lblYourVideoTxt; }

private:
  void CreateControls();
  void OpenControls();

  // The video opens with its player in front only when the user wants it.
  void lblYourVideo_MouseDown();
  void btnPlayVideo_Action();

  KxAutoSizeButton *m_btnPlayVideo = nullptr;
  KxLabel *m_lblYourVideo = nullptr;
  KxLabel *m_lblYourVideoTxt = nullptr;
};
